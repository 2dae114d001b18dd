// The entry window's entry sheet: printed through the system's print dialog, or
// saved as PDF or CSV.
#include "entries/EntryWindow.h"

#include "core/Clock.h"
#include "entries/EntrySheet.h"
#include "services/CompetitionData.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui_EntryWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <memory>

using namespace Qt::StringLiterals;

// Gathers the sheet's contents at the moment of the call: the session's names and phone, today's
// date from Clock, the bank text as the label now shows it, every row the entry list holds and the
// members of the active competition. The print, PDF and CSV paths each call it anew, so a sheet
// shows the list as it stands then.
EntrySheet EntryWindow::entrySheet()
{
    const DataGrid* grid = ui->gridAthlete;
    EntrySheet sheet;
    sheet.association = m_session.associationName;
    sheet.competition = m_competitionName;
    sheet.center = m_session.centerName;
    sheet.director = m_session.directorName;
    sheet.phone = m_session.centerPhone;
    sheet.date = Clock::now().date();
    sheet.bankInfo = ui->lblBankInfo->text();
    sheet.entries = grid->rows();
    // The lambda keeps only the grid pointer, so the sheet's shown texts are asked of the grid's
    // model when the sheet is written, through the lookups the grid holds at that time; the sheet
    // is meant for use while the window lives.
    sheet.shown = [grid](int row, const QString& field) { return grid->model()->displayTextOf(row, field); };
    sheet.members = m_data.membersOfCompetition(m_session.activeCompetitionId);
    return sheet;
}

bool EntryWindow::SaveEntrySheetPdf(const QString& path)
{
    return entrySheet().savePdf(path);
}

bool EntryWindow::SaveEntrySheetCsv(const QString& path)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only on commit(). A failed open or
    // write returns false before commit(), so a file already at path stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(entrySheet().csv()) >= 0 && file.commit();
}

void EntryWindow::btnPrintClick()
{
    QMenu menu(this);
    menu.addAction(u"인쇄..."_s, this, &EntryWindow::PrintEntrySheet);
    menu.addAction(u"PDF로 저장..."_s, this, &EntryWindow::SaveEntrySheetPdfAs);
    menu.addAction(u"엑셀용 CSV로 저장..."_s, this, &EntryWindow::SaveEntrySheetCsvAs);
    // The menu opens at the button's bottom-left corner, mapped to screen coordinates. exec()
    // blocks until an action is chosen or the menu is closed, and the chosen slot runs from there.
    menu.exec(ui->btnPrint->mapToGlobal(QPoint(0, ui->btnPrint->height())));
}

void EntryWindow::PrintEntrySheet()
{
    guarded(this, [this] {
        // The document must live as long as the preview. paintRequested can come more than once
        // (on opening, on a page set-up change, on printing), and each time the lambda prints the
        // same document again to the printer it is given.
        const std::unique_ptr<QTextDocument> document = entrySheet().document();
        QPrinter printer(QPrinter::HighResolution);
        // The sheet as it will come out; the preview's own button prints it.
        QPrintPreviewDialog preview(&printer, this);
        preview.setWindowTitle(u"참가신청서 미리보기"_s);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [&document](QPrinter* target) { document->print(target); });
        preview.exec();
    });
}

void EntryWindow::SaveEntrySheetPdfAs()
{
    saveEntrySheetAs(u"pdf"_s);
}

void EntryWindow::SaveEntrySheetCsvAs()
{
    // Unlike the screen and the printout, the file holds every number whole.
    if (!Messages::confirm(this, u"CSV 파일에는 주민번호가 가려지지 않고 모두 저장됩니다. "
                                 u"파일을 다른 사람이 보지 않도록 관리하세요. 저장하시겠습니까?"_s))
        return;
    saveEntrySheetAs(u"csv"_s);
}

void EntryWindow::saveEntrySheetAs(const QString& kind)
{
    // kind serves both as the file suffix and as the choice of writer; any text other than "pdf"
    // goes the CSV way.
    const bool pdf = kind == u"pdf"_s;
    // In the user's documents folder to begin with (made when it is missing).
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    QFileDialog dialog(this, pdf ? u"PDF로 저장"_s : u"CSV로 저장"_s,
                       QDir(documents).filePath(u"참가신청서."_s + kind),
                       pdf ? u"PDF 문서 (*.pdf)"_s : u"CSV 파일 (*.csv)"_s);
    dialog.setObjectName(u"dlgSaveEntrySheet"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kind);
    // A cancelled dialog, or one that returns no file, writes nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    guarded(this, [&] {
        // A false from the writer shows the error box with the path in native separators; an
        // exception thrown while writing is left to guarded instead.
        if (!(pdf ? SaveEntrySheetPdf(path) : SaveEntrySheetCsv(path)))
            Messages::error(this, u"파일을 저장할 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(path)));
        else
            Messages::information(this,
                                  u"참가신청서를 저장했습니다: %1"_s.arg(QDir::toNativeSeparators(path)));
    });
}
