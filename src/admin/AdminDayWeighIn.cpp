// The competition-day page's weigh-in tab: the kyorugi athletes with their class's
// limits, a weight or an absence recorded for the focused one, and the lists.
#include "admin/AdminDayPage.h"

#include "core/Csv.h"
#include "services/CompetitionDay.h"
#include "ui/BracketRows.h"
#include "ui/DataGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui/PdfFile.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Texts for an attempt's RESULT code: 1 passed, 2 over the limit, 3 absent; attemptText handles
// code 0 itself.
const QHash<qint64, QString> kResults = {{1, u"통과"_s}, {2, u"초과"_s}, {3, u"불참"_s}};
// Texts for OUT_STATE: 0 is empty, 1 out at weigh-in, 2 absent; used for the grid's result column
// and the CSV's last field.
const QHash<qint64, QString> kOut = {{0, QString()}, {1, u"계체 탈락"_s}, {2, u"불참"_s}};

// Builds one attempt's cell from RESULTn and ATTEMPTn. It is empty for code 0 and the absent text
// alone for code 3; otherwise it is the recorded weight and its result, e.g. "31.85 통과".
QString attemptText(const RowSet& rows, int r, int attempt)
{
    const QString n = QString::number(attempt);
    const qint64 result = rows.integer(r, u"RESULT"_s + n);
    if (result == 0)
        return QString();
    QString text =
        result == 3 ? kResults.value(3) : rows.text(r, u"ATTEMPT"_s + n) + u" "_s + kResults.value(result);
    return text;
}

QString cell(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

// Lays out the center filter and the list buttons above the athletes' grid, with the weight field
// and the record and absent buttons below it, then connects them.
void AdminDayPage::buildWeighInTab()
{
    auto* tab = new QWidget(m_tabs);
    auto* layout = new QVBoxLayout(tab);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(u"도장"_s, tab));
    m_weighCenter = new QComboBox(tab);
    m_weighCenter->setObjectName(u"cbWeighCenter"_s);
    filterRow->addWidget(m_weighCenter, 1);
    auto* pdfClass = new QPushButton(u"체급별 명단 PDF"_s, tab);
    pdfClass->setObjectName(u"btnWeighInPdf"_s);
    auto* pdfCenter = new QPushButton(u"도장별 명단 PDF"_s, tab);
    pdfCenter->setObjectName(u"btnWeighInCenterPdf"_s);
    auto* print = new QPushButton(u"명단 인쇄"_s, tab);
    print->setObjectName(u"btnWeighInPrint"_s);
    auto* csv = new QPushButton(u"명단 CSV"_s, tab);
    csv->setObjectName(u"btnWeighInCsv"_s);
    filterRow->addWidget(pdfClass);
    filterRow->addWidget(pdfCenter);
    filterRow->addWidget(print);
    filterRow->addWidget(csv);
    layout->addLayout(filterRow);

    m_weighGrid = new DataGrid(tab);
    m_weighGrid->setObjectName(u"gridWeighIn"_s);
    // ENTRY_ID stays hidden; recording, absence and refocusing after a reread all take it from the
    // focused row.
    m_weighGrid->setColumns({
        GridColumn::hiddenField(u"ENTRY_ID"_s),
        GridColumn::text(u"CLASS"_s, u"체급"_s).widthShare(200),
        GridColumn::text(u"W_DESC"_s, u"한계"_s).widthShare(70),
        GridColumn::text(u"CENTER_NAME"_s, u"도장"_s).widthShare(140),
        GridColumn::text(u"A_NAME"_s, u"선수"_s).widthShare(90),
        GridColumn::text(u"FIRST"_s, u"1차 계체"_s).widthShare(90),
        GridColumn::text(u"SECOND"_s, u"2차 계체"_s).widthShare(90),
        GridColumn::text(u"WHEN"_s, u"기록 시각·기록자"_s).widthShare(150),
        GridColumn::fixedTexts(u"OUT_STATE"_s, u"결과"_s, kOut).widthShare(70),
    });
    layout->addWidget(m_weighGrid, 1);

    auto* recordRow = new QHBoxLayout;
    recordRow->addWidget(new QLabel(u"체중(kg, 소수 둘째 자리까지)"_s, tab));
    m_weight = new QLineEdit(tab);
    m_weight->setObjectName(u"edWeight"_s);
    m_weight->setPlaceholderText(u"예: 31.85"_s);
    m_weight->setMaximumWidth(120);
    recordRow->addWidget(m_weight);
    auto* record = new QPushButton(u"계체 기록"_s, tab);
    record->setObjectName(u"btnWeighIn"_s);
    auto* absent = new QPushButton(u"불참"_s, tab);
    absent->setObjectName(u"btnAbsent"_s);
    recordRow->addWidget(record);
    recordRow->addWidget(absent);
    recordRow->addStretch();
    layout->addLayout(recordRow);
    m_tabs->addTab(tab, u"계체"_s);

    // The item data is the center name; the first item's empty data sets an empty RowFilter, and
    // any other name keeps only rows whose CENTER_NAME is equal to it.
    connect(m_weighCenter, &QComboBox::currentIndexChanged, this, [this] {
        const QString center = m_weighCenter->currentData().toString();
        m_weighGrid->setRowFilter(center.isEmpty()
                                      ? GridModel::RowFilter()
                                      : GridModel::RowFilter([center](const RowSet& rows, int r) {
                                            return rows.text(r, u"CENTER_NAME"_s) == center;
                                        }));
    });
    connect(record, &QPushButton::clicked, this, &AdminDayPage::btnWeighInClick);
    // Pressing Enter in the weight field records, like the button.
    connect(m_weight, &QLineEdit::returnPressed, this, &AdminDayPage::btnWeighInClick);
    connect(absent, &QPushButton::clicked, this, &AdminDayPage::btnAbsentClick);
    connect(pdfClass, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, u"계체 명단 저장"_s, u"계체명단.pdf"_s, u"PDF 파일 (*.pdf)"_s);
        if (!path.isEmpty())
            saveWeighInPdf(path, false);
    });
    connect(pdfCenter, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, u"도장별 계체 명단 저장"_s,
                                                          u"계체명단_도장별.pdf"_s, u"PDF 파일 (*.pdf)"_s);
        if (!path.isEmpty())
            saveWeighInPdf(path, true);
    });
    // Printing uses the per-class list, not the per-center one.
    connect(print, &QPushButton::clicked, this, [this] { printHtml([this] { return weighInHtml(false); }); });
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, u"계체 명단 저장"_s, u"계체명단.csv"_s, u"CSV 파일 (*.csv)"_s);
        if (!path.isEmpty())
            saveWeighInCsv(path);
    });
}

// Copies each weigh-in row and appends four derived columns: the class title, both attempts'
// texts, and the time and recorder of the last attempt. Then it refills the grid and the center
// box, keeping the focused entry and the chosen center.
void AdminDayPage::readWeighIns()
{
    const RowSet read = m_day->weighIns();
    QStringList columns = read.columns();
    // The appended names must follow the order of the four values appended to each row below.
    columns << u"CLASS"_s << u"FIRST"_s << u"SECOND"_s << u"WHEN"_s;
    QList<QList<QVariant>> rows;
    QStringList centers;
    for (int r = 0; r < read.rowCount(); ++r) {
        QList<QVariant> row;
        for (int c = 0; c < read.columnCount(); ++c)
            row.append(read.value(r, c));
        row.append(::divisionTitle(read.text(r, u"EVENT_NAME"_s), read.text(r, u"CATEGORY_NAME"_s),
                                   read.text(r, u"WEIGHT_NAME"_s), QString()));
        row.append(attemptText(read, r, 1));
        row.append(attemptText(read, r, 2));
        // The second attempt counts as the last once RESULT2 is nonzero; e.g. RESULT1 2 and
        // RESULT2 1 show AT2 and BY2.
        const int last = read.integer(r, u"RESULT2"_s) ? 2 : 1;
        const QString at = read.text(r, u"AT"_s + QString::number(last));
        // The time is cut to its first 16 characters and followed by " · " and the recorder of the
        // same attempt; no time leaves the cell empty.
        row.append(at.isEmpty() ? QString()
                                : at.left(16) + u" · "_s + read.text(r, u"BY"_s + QString::number(last)));
        rows.append(row);
        // Each center is listed once; the list is sorted before filling the box.
        if (!centers.contains(read.text(r, u"CENTER_NAME"_s)))
            centers << read.text(r, u"CENTER_NAME"_s);
    }
    // The focused ENTRY_ID is taken before setRows replaces the rows; 0 for an empty grid means
    // there is nothing to refocus.
    const qint64 focus = m_weighGrid->rowCount() ? m_weighGrid->integer(u"ENTRY_ID"_s) : 0;
    m_weighIns = RowSet(columns, rows);
    m_weighGrid->setRows(m_weighIns);
    const QString chosen = m_weighCenter->currentData().toString();
    {
        const QSignalBlocker block(m_weighCenter);
        m_weighCenter->clear();
        m_weighCenter->addItem(u"전체"_s, QString());
        centers.sort();
        for (const QString& c : std::as_const(centers))
            m_weighCenter->addItem(c, c);
        // findData gives −1 when the chosen center is no longer listed, and max turns that into 0,
        // the "전체" item.
        m_weighCenter->setCurrentIndex(std::max(0, m_weighCenter->findData(chosen)));
    }
    if (focus)
        m_weighGrid->locate(u"ENTRY_ID"_s, focus);
}

void AdminDayPage::btnWeighInClick()
{
    // Needs a focused athlete; an empty weight is stopped here with a hint and focus on the field.
    if (!m_day || m_weighGrid->focusedRow() < 0)
        return;
    const QString weight = m_weight->text().trimmed();
    if (weight.isEmpty()) {
        Messages::error(this, u"체중을 kg으로 적으세요(예: 31.85)."_s);
        m_weight->setFocus();
        return;
    }
    guarded(this, [&] {
        // The weight text goes to weighIn as typed, with false for absence; the field is cleared
        // and the list reread only after weighIn has returned.
        m_day->weighIn(m_weighGrid->integer(u"ENTRY_ID"_s), weight, false);
        m_weight->clear();
        readWeighIns();
    });
}

void AdminDayPage::btnAbsentClick()
{
    if (!m_day || m_weighGrid->focusedRow() < 0)
        return;
    // Nothing is recorded unless the confirmation naming the athlete is accepted.
    if (!Messages::confirm(
            this,
            u"%1 선수를 계체 불참으로 기록합니다. 추첨에서 빠지고, 이미 추첨했으면 기권패가 됩니다. 기록할까요?"_s
                .arg(m_weighGrid->text(u"A_NAME"_s))))
        return;
    guarded(this, [&] {
        // An absence is recorded through the same weighIn call with no weight and true.
        m_day->weighIn(m_weighGrid->integer(u"ENTRY_ID"_s), QString(), true);
        readWeighIns();
    });
}

// Rereads the list and groups its rows by class with its limit, or by center, then writes one
// table per group in the order the groups first appear, each row ending with an empty signature
// cell.
QString AdminDayPage::weighInHtml(bool byCenter)
{
    readWeighIns();
    // One table per weight class (or center), in the list's order.
    QMap<QString, QList<int>> groups;
    // QMap keeps its keys sorted, so this list keeps the order in which groups first appear in the
    // list.
    QStringList order;
    for (int r = 0; r < m_weighIns.rowCount(); ++r) {
        // The class key joins CLASS and W_DESC, so one title with two different limits makes two
        // groups.
        const QString key =
            byCenter ? m_weighIns.text(r, u"CENTER_NAME"_s)
                     : m_weighIns.text(r, u"CLASS"_s) + u" ("_s + m_weighIns.text(r, u"W_DESC"_s) + u")"_s;
        if (!groups.contains(key))
            order << key;
        groups[key].append(r);
    }
    QString html = u"<html><body style='font-family:NanumBarunGothic'>"_s;
    html += u"<h2>%1 계체 명단%2</h2>"_s.arg(cell(m_competitionName), byCenter ? u" (도장별)"_s : QString());
    for (const QString& key : std::as_const(order)) {
        html +=
            u"<h3>%1</h3><table border='1' cellspacing='0' cellpadding='3' width='100%'>"_s.arg(cell(key));
        html +=
            byCenter
                ? u"<tr><th>체급</th><th>한계</th><th>선수</th><th>1차</th><th>2차</th><th>서명</th></tr>"_s
                : u"<tr><th>도장</th><th>선수</th><th>1차</th><th>2차</th><th>서명</th></tr>"_s;
        for (int r : groups.value(key)) {
            html += u"<tr>"_s;
            if (byCenter)
                html += u"<td>%1</td><td>%2</td>"_s.arg(cell(m_weighIns.text(r, u"CLASS"_s)),
                                                        cell(m_weighIns.text(r, u"W_DESC"_s)));
            else
                html += u"<td>%1</td>"_s.arg(cell(m_weighIns.text(r, u"CENTER_NAME"_s)));
            // The last cell is left blank at 15% of the width for a signature.
            html += u"<td>%1</td><td>%2</td><td>%3</td><td width='15%'></td></tr>"_s.arg(
                cell(m_weighIns.text(r, u"A_NAME"_s)), cell(m_weighIns.text(r, u"FIRST"_s)),
                cell(m_weighIns.text(r, u"SECOND"_s)));
        }
        html += u"</table>"_s;
    }
    html += u"</body></html>"_s;
    return html;
}

// Returns true only when the PDF was written; otherwise an error names the path.
bool AdminDayPage::saveWeighInPdf(const QString& path, bool byCenter)
{
    bool saved = false;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        QTextDocument document;
        document.setHtml(weighInHtml(byCenter));
        saved = saveDocumentAsPdf(document, path, u"계체 명단"_s);
        if (!saved)
            Messages::error(this, u"계체 명단 파일을 쓸 수 없습니다: %1"_s.arg(path));
    });
    return saved;
}

// Rereads the list and writes all of its rows, whatever center the grid is filtered to: a header,
// then one CRLF-ended record per row, as UTF-8 with a byte-order mark.
bool AdminDayPage::saveWeighInCsv(const QString& path)
{
    bool saved = false;
    guarded(this, [&] {
        readWeighIns();
        const QStringList header = {u"종목·학년부·체급"_s, u"한계"_s,     u"도장"_s, u"선수"_s,
                                    u"1차 계체"_s,         u"2차 계체"_s, u"결과"_s};
        QString text = Csv::record(header) + u"\r\n"_s;
        for (int r = 0; r < m_weighIns.rowCount(); ++r) {
            QStringList fields = {m_weighIns.text(r, u"CLASS"_s),
                                  m_weighIns.text(r, u"W_DESC"_s),
                                  m_weighIns.text(r, u"CENTER_NAME"_s),
                                  m_weighIns.text(r, u"A_NAME"_s),
                                  m_weighIns.text(r, u"FIRST"_s),
                                  m_weighIns.text(r, u"SECOND"_s),
                                  kOut.value(m_weighIns.integer(r, u"OUT_STATE"_s))};
            text += Csv::record(fields) + u"\r\n"_s;
        }
        // The byte-order mark lets spreadsheet programs recognise the file as UTF-8.
        const QByteArray data = Csv::utf8Bom() + text.toUtf8();
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
        // write leaves any earlier file as it was.
        saved = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
        if (!saved)
            Messages::error(this, u"계체 명단 파일을 쓸 수 없습니다: %1"_s.arg(path));
    });
    return saved;
}
