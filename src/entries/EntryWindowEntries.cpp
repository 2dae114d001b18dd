// The entry window's writes: an entry added, edited or withdrawn, and a batch of
// earlier athletes, each through the entry actions and followed by the list read again.
#include "entries/EntryWindow.h"

#include "entries/BatchEntryDialog.h"
#include "entries/EntryDialog.h"
#include "entries/PaidEntries.h"
#include "services/CompetitionData.h"
#include "services/EntryActions.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui_EntryWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Batches longer than this show a progress window with the count.
constexpr int kBatchWithProgress = 20;

} // namespace

void EntryWindow::btnRefreshClick()
{
    guarded(this, [&] { readEntryList(); });
}

void EntryWindow::btnAthleteAddClick()
{
    // Destroyed on leaving, whatever the result.
    EntryDialog dialog(m_data, this);
    dialog.setHintContext(m_competitionDate, ui->gridAthlete->rows());
    if (dialog.exec() != QDialog::Accepted)
        return;
    guarded(this, [&] { SaveNewEntry(dialog); });
}

NewEntry EntryWindow::newEntry(const EntryChoice& choice) const
{
    return m_actions->newEntry(choice.JONGMOK_ID, choice.CATEGORY_ID, choice.WEIGHT_ID,
                               ui->gridAthlete->rows().rowCount() + 1);
}

void EntryWindow::SaveNewEntry(const EntryDialog& dialog)
{
    NewEntry entry = newEntry(dialog);
    entry.A_NAME = dialog.athleteName();
    entry.A_JUMIN = dialog.residentNumber();
    entry.A_YEAR = dialog.schoolYear();
    const QString key = m_actions->AddEntry(entry);
    showAllEntries();
    readEntryList(u"A_GUID"_s, key);
}

void EntryWindow::btnAthleteEditClick()
{
    DataGrid* grid = ui->gridAthlete;
    if (grid->focusedRow() < 0)
        return;
    EntryDialog dialog(m_data, this);
    dialog.fillForEditing(int(grid->integer(u"JONGMOK_ID"_s)), grid->displayText(u"JONGMOK_ID"_s),
                          int(grid->integer(u"CATEGORY_ID"_s)), grid->displayText(u"CATEGORY_ID"_s),
                          int(grid->integer(u"A_WEIGHT"_s)), grid->displayText(u"A_WEIGHT"_s),
                          grid->text(u"A_NAME"_s), grid->text(u"A_JUMIN"_s), int(grid->integer(u"A_YEAR"_s)));
    const int id = int(grid->integer(u"ID"_s));
    dialog.setHintContext(m_competitionDate, grid->rows(), id);
    dialog.setCategoryFacts(int(grid->integer(u"SEX_KIND"_s)), int(grid->integer(u"SCHOOL_KIND"_s)),
                            grid->text(u"K_NAME"_s));
    // A paid entry is the association's: shown as it is, with the reason.
    if (grid->integer(u"A_PAYED"_s) == 1)
        dialog.setReadOnly(PaidEntries::fixed());
    const QString formerName = grid->text(u"A_NAME"_s);
    const QString formerNumber = grid->text(u"A_JUMIN"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.isReadOnly())
        return;
    guarded(this, [&] { SaveEditedEntry(dialog, id, formerName, formerNumber); });
}

void EntryWindow::SaveEditedEntry(const EntryDialog& dialog, int id, const QString& formerName,
                                  const QString& formerNumber)
{
    // A pair or team entry keeps its members' count and fee: the event picked again
    // in the dialog decides, else the entry's own.
    const int singleGroup =
        dialog.SINGLE_GROUP > 0 ? dialog.SINGLE_GROUP : int(ui->gridAthlete->integer(u"SINGLE_GROUP"_s));
    const int members = singleGroup > 1 ? ui->gridTeam->savedRowCount() : 0;
    m_actions->EditEntry({id, dialog.JONGMOK_ID, dialog.CATEGORY_ID, dialog.WEIGHT_ID, dialog.athleteName(),
                          dialog.residentNumber(), dialog.schoolYear(), formerName, formerNumber, members});
    readEntryList(u"ID"_s, id);
}

void EntryWindow::btnAthleteDelClick()
{
    DataGrid* grid = ui->gridAthlete;
    if (grid->focusedRow() < 0)
        return;
    if (grid->integer(u"A_PAYED"_s) == 1) {
        Messages::information(this, paidEntryStays());
        return;
    }
    // The entry named first, so that the wrong row is seen before it is gone.
    QString named = u"%1 · %2 · %3"_s.arg(grid->text(u"A_NAME"_s), grid->displayText(u"JONGMOK_ID"_s),
                                          grid->displayText(u"CATEGORY_ID"_s));
    if (!grid->displayText(u"A_WEIGHT"_s).isEmpty())
        named += u" · "_s + grid->displayText(u"A_WEIGHT"_s);
    if (!Messages::confirmOkCancel(this, u"자료삭제"_s,
                                   named +
                                       u"\n\n선택한 자료를 삭제합니다. \n삭제한 자료는 되살릴 수 없습니다.\n"
                                       "삭제전에 반드시 확인하세요."_s))
        return;
    // A member still being typed goes with its entry, unsaved.
    if (ui->gridTeam->hasPendingRow())
        ui->gridTeam->revertRow();
    const int position = grid->focusedRow();
    const WithdrawnEntry entry{int(grid->integer(u"ID"_s)), grid->text(u"A_GUID"_s), grid->text(u"A_NAME"_s),
                               grid->text(u"A_JUMIN"_s)};
    guarded(this, [&] {
        m_actions->Withdraw(entry);
        readEntryList();
        // Back to the remembered position, or the last row when the list got shorter.
        if (grid->rowCount() > 0 && !grid->focusRow(position))
            grid->focusLast();
    });
}

void EntryWindow::btnAddSelectClick()
{
    // One batch at a time: the progress window keeps the event loop turning.
    if (m_batchRunning)
        return;
    BatchEntryDialog dialog(m_data, this);
    dialog.setCompetitionDate(m_competitionDate);
    if (!guarded(this, [&] { dialog.load(); }) || dialog.exec() != QDialog::Accepted)
        return;
    const QScopedValueRollback running(m_batchRunning, true);
    guarded(this, [&] { SaveBatch(dialog, dialog.athletes()); });
}

void EntryWindow::SaveBatch(const EntryChoice& choice, const QList<BatchAthlete>& athletes)
{
    // A long batch shows how far it is; the wait cursor in any case.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    std::unique_ptr<QProgressDialog> progress;
    if (athletes.size() > kBatchWithProgress) {
        progress = std::make_unique<QProgressDialog>(u"선수를 등록하는 중입니다..."_s, QString(), 0,
                                                     int(athletes.size()), this);
        progress->setWindowTitle(u"선택추가"_s);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    QElapsedTimer sinceUpdate;
    sinceUpdate.start();
    // The list is not read again during the batch: its entries share one number.
    m_actions->AddBatch(newEntry(choice), athletes, [&](qsizetype stored) {
        // A few updates a second are enough for the eye and cost the batch nothing.
        if (progress && (sinceUpdate.elapsed() >= 100 || stored == athletes.size())) {
            progress->setValue(int(stored));
            progress->setLabelText(
                u"선수를 등록하는 중입니다... (%1 / %2)"_s.arg(stored).arg(athletes.size()));
            sinceUpdate.restart();
        }
    });
    showAllEntries();
    readEntryList();
    ui->gridAthlete->focusLast();
}
