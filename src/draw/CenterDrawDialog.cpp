/*
 * Shows the center's rows of the draw for the session's active competition in a grid, with the
 * bracket of the focused row's division below it. refresh rebuilds m_rows from the rows
 * CenterDraw::draw returns and adds two computed columns, TITLE and OPPONENT. Every later step
 * reads m_rows: showBracket and bracketSheet take a division's title, court and format from it,
 * and print walks it for the list page and one bracket sheet per distinct division. savePdf runs
 * print on a QPdfWriter over a QSaveFile, so a failed write never replaces an earlier file at the
 * path.
 */
#include "draw/CenterDrawDialog.h"

#include "services/CenterDraw.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "ui/BracketRows.h"
#include "ui/BracketView.h"
#include "ui/DataGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAbstractTextDocumentLayout>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CenterDrawDialog::CenterDrawDialog(CompetitionData& competitionData, const QString& competitionName,
                                   QWidget* parent)
    : QDialog(parent), m_data(competitionData), m_competitionName(competitionName)
{
    setObjectName(u"CenterDrawDialog"_s);
    setWindowTitle(u"대진표 - %1"_s.arg(competitionName));
    resize(1000, 680);
    auto* layout = new QVBoxLayout(this);
    m_note = new QLabel(this);
    m_note->setObjectName(u"lblDrawNote"_s);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    auto* split = new QSplitter(Qt::Vertical, this);
    m_grid = new DataGrid(split);
    m_grid->setObjectName(u"gridCenterDraw"_s);
    // DIVISION_ID has a hidden column because showBracket reads it from the focused row; FORMAT
    // and the name parts get no column but stay in m_rows for bracketSheet.
    m_grid->setColumns({
        GridColumn::hiddenField(u"DIVISION_ID"_s),
        GridColumn::text(u"TITLE"_s, u"구분"_s).widthShare(230),
        GridColumn::text(u"A_NAME"_s, u"선수(팀)"_s).widthShare(100),
        GridColumn::number(u"FIRST_MATCH_NO"_s, u"첫 경기"_s).widthShare(55),
        GridColumn::text(u"COURT_NAME"_s, u"경기장"_s).widthShare(70),
        GridColumn::text(u"EST_START"_s, u"예정 시각"_s).widthShare(110),
        GridColumn::text(u"OPPONENT"_s, u"상대·순서"_s).widthShare(170),
    });
    m_bracket = new BracketView(split);
    m_bracket->setObjectName(u"bracketView"_s);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);
    auto* buttons = new QHBoxLayout;
    auto* refreshButton = new QPushButton(u"새로고침"_s, this);
    refreshButton->setObjectName(u"btnDrawRefresh"_s);
    auto* printButton = new QPushButton(u"인쇄"_s, this);
    printButton->setObjectName(u"btnDrawPrint"_s);
    auto* pdfButton = new QPushButton(u"PDF 저장"_s, this);
    pdfButton->setObjectName(u"btnDrawPdf"_s);
    auto* closeButton = new QPushButton(u"닫기"_s, this);
    closeButton->setObjectName(u"btnDrawClose"_s);
    buttons->addWidget(refreshButton);
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    // Any change of the focused row, including to none, redraws the bracket below.
    connect(m_grid, &DataGrid::focusedRowChanged, this, [this](int) { showBracket(); });
    connect(refreshButton, &QPushButton::clicked, this, &CenterDrawDialog::refresh);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(pdfButton, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, u"대진표 저장"_s, u"대진표.pdf"_s, u"PDF 파일 (*.pdf)"_s);
        if (!path.isEmpty())
            savePdf(path);
    });
    connect(printButton, &QPushButton::clicked, this, [this] {
        // Landscape is set here so that the print dialog opens with it; print sets it again for
        // any device it is given.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            print(printer);
    });
    // The dialog opens with the current draw, read the same way a later 새로고침 reads it.
    refresh();
}

CenterDrawDialog::~CenterDrawDialog() = default;

void CenterDrawDialog::refresh()
{
    // Everything before the assignment to m_rows builds only locals, so a throw during the read
    // leaves m_rows and the grid as they were.
    guarded(this, [&] {
        const auto cursor = waitCursor();
        const RowSet read = CenterDraw(m_data).draw(m_data.session().activeCompetitionId);
        QStringList columns = read.columns();
        // The two computed columns come after all the read ones, in the same order in which each
        // row below appends its values.
        columns << u"TITLE"_s << u"OPPONENT"_s;
        QList<QList<QVariant>> rows;
        for (int r = 0; r < read.rowCount(); ++r) {
            QList<QVariant> row;
            for (int c = 0; c < read.columnCount(); ++c)
                row.append(read.value(r, c));
            row.append(divisionTitle(read.text(r, u"EVENT_NAME"_s), read.text(r, u"CATEGORY_NAME"_s),
                                     read.text(r, u"WEIGHT_NAME"_s), read.text(r, u"W_DESC"_s)));
            QString opponent;
            // The first case that holds wins: a positive DRAW_ORDER (3 gives "시연 순서 3번"), then a
            // nonzero BYE, then a named opponent with its center in parentheses; otherwise the
            // cell stays empty.
            if (read.integer(r, u"DRAW_ORDER"_s) > 0)
                opponent = u"시연 순서 %1번"_s.arg(read.integer(r, u"DRAW_ORDER"_s));
            else if (read.integer(r, u"BYE"_s))
                opponent = u"부전승"_s;
            else if (!read.text(r, u"OPPONENT_NAME"_s).isEmpty())
                opponent =
                    read.text(r, u"OPPONENT_NAME"_s) + u" ("_s + read.text(r, u"OPPONENT_CENTER"_s) + u")"_s;
            row.append(opponent);
            rows.append(row);
        }
        m_rows = RowSet(columns, rows);
        m_grid->setRows(m_rows);
        // The count is of rows, not of distinct athletes.
        m_note->setText(
            m_rows.isEmpty()
                ? u"공개된 대진이 아직 없습니다. 협회가 대진을 공개하면 여기에서 볼 수 있습니다."_s
                : u"우리 도장 선수 %1명(팀)의 대진입니다. 예정 시각은 경기 진행에 따라 달라질 수 있습니다."_s
                      .arg(m_rows.rowCount()));
        // The grid's rows were replaced, so the bracket follows whatever row is focused now, or is
        // cleared.
        showBracket();
    });
}

BracketSheetData CenterDrawDialog::bracketSheet(qint64 divisionId)
{
    CenterDraw draw(m_data);
    QString title, court;
    // When divisionId has no row in m_rows, title and court stay empty and format stays 1.
    int format = 1;
    // Every row is checked, so when a division has several rows the last one's title, court and
    // format are kept.
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        if (m_rows.integer(r, u"DIVISION_ID"_s) == divisionId) {
            title = m_rows.text(r, u"TITLE"_s);
            court = m_rows.text(r, u"COURT_NAME"_s);
            format = int(m_rows.integer(r, u"FORMAT"_s));
        }
    }
    // Both reads go to the server on each call; nothing of the bracket is cached in the dialog.
    const RowSet positions = draw.bracket(divisionId);
    const RowSet matches = draw.bracketMatches(divisionId);
    return bracketSheetFromRows(positions, matches, title, m_competitionName, court, format);
}

void CenterDrawDialog::showBracket()
{
    // With no focused row, as after a refresh that found no published draw, the view is emptied
    // instead of keeping the last bracket.
    if (m_grid->focusedRow() < 0) {
        m_bracket->clear();
        return;
    }
    guarded(this, [&] { m_bracket->setSheet(bracketSheet(m_grid->integer(u"DIVISION_ID"_s))); });
}

std::unique_ptr<QTextDocument> CenterDrawDialog::listDocument() const
{
    // Every text from the session and the rows is HTML-escaped before it goes into the markup.
    QString html = u"<html><body style='font-family:NanumGothic'><h2>%1 대진표 - %2</h2>"_s.arg(
        m_competitionName.toHtmlEscaped(), m_data.session().centerName.toHtmlEscaped());
    html +=
        u"<table border='1' cellspacing='0' cellpadding='3' width='100%'><tr><th>구분</th><th>선수(팀)</th>"
        u"<th>첫 경기</th><th>경기장</th><th>예정 시각</th><th>상대</th></tr>"_s;
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        // A first match number of 0 prints as an empty cell, not as "0".
        html += u"<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>"_s.arg(
            m_rows.text(r, u"TITLE"_s).toHtmlEscaped(), m_rows.text(r, u"A_NAME"_s).toHtmlEscaped(),
            m_rows.integer(r, u"FIRST_MATCH_NO"_s) ? QString::number(m_rows.integer(r, u"FIRST_MATCH_NO"_s))
                                                   : QString(),
            m_rows.text(r, u"COURT_NAME"_s).toHtmlEscaped(), m_rows.text(r, u"EST_START"_s).toHtmlEscaped(),
            m_rows.text(r, u"OPPONENT"_s).toHtmlEscaped());
    }
    html += u"</table></body></html>"_s;
    // The caller owns the document; print gives it its paint device and page size before drawing
    // it.
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}

void CenterDrawDialog::print(QPagedPaintDevice& device)
{
    guarded(this, [&] {
        const auto cursor = waitCursor();
        QList<BracketSheetData> sheets;
        QList<qint64> divisions;
        // Divisions are taken once each, in the order of their first row, so two of the center's
        // athletes in one division give one bracket; all sheets are read before the painter
        // starts.
        for (int r = 0; r < m_rows.rowCount(); ++r) {
            const qint64 id = m_rows.integer(r, u"DIVISION_ID"_s);
            if (!divisions.contains(id)) {
                divisions << id;
                sheets << bracketSheet(id);
            }
        }
        // Set before the QPainter begins on the device and before the page rectangle is taken from
        // its layout.
        device.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&device);
        // The paintable rectangle of the page in device pixels, moved to the origin; the list and
        // every bracket page are drawn into it.
        const QRectF page(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
        // The list on the first page, laid out for the device itself.
        const std::unique_ptr<QTextDocument> document = listDocument();
        document->documentLayout()->setPaintDevice(&device);
        document->setPageSize(page.size());
        document->drawContents(&painter, page);
        // Then each division's bracket, on a page (or two) of its own.
        for (const BracketSheetData& sheet : std::as_const(sheets)) {
            for (int part = 0; part < BracketSheet::pageCount(sheet); ++part) {
                // A new page comes before each bracket page, so no blank page follows the last
                // bracket.
                device.newPage();
                BracketSheet::paint(painter, page, sheet, part);
            }
        }
    });
}

bool CenterDrawDialog::savePdf(const QString& path)
{
    // QSaveFile writes to a temporary file and puts it at path only on commit.
    QSaveFile file(path);
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved) {
        {
            QPdfWriter writer(&file);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setTitle(u"대진표"_s);
            print(writer);
        }
        // saved now also tells whether the finished file could be put in place.
        saved = file.commit();
    }
    // An open failure and a failed commit both end in this one message naming the path.
    if (!saved)
        Messages::error(this, u"대진표 파일을 쓸 수 없습니다: %1"_s.arg(path));
    return saved;
}
