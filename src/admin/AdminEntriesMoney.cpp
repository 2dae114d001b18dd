// The entries page's money: entries and whole centers marked paid or unpaid after a
// confirmation that names them, and a bank statement's deposits matched to centers.
#include "admin/AdminEntriesPage.h"

#include "admin/DepositImportDialog.h"
#include "core/NumberFormat.h"
#include "services/AssociationSession.h"
#include "services/BankStatement.h"
#include "services/DepositMatch.h"
#include "services/EntryLedger.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"
#include "ui_AdminEntriesPage.h"

#include <QFile>
#include <QFileDialog>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// A confirmation names at most this many entries or centers, then how many more.
constexpr int kNamedInConfirmation = 10;

// Gives the state word that every confirmation and notice in this file fills in, for marking paid
// as well as unpaid.
QString paidWord(bool paid)
{
    return paid ? u"완납"_s : u"미납"_s;
}

// "lines\n(외 3건)": the first lines and how many are left out.
QString listed(const QStringList& lines, const QString& unit)
{
    // With 13 lines, the first 10 are kept and one more line counts the other 3, followed by the
    // unit (entries or centers). With 10 lines or fewer, the lines come back joined and nothing is
    // appended.
    QStringList shown = lines.mid(0, kNamedInConfirmation);
    if (lines.size() > kNamedInConfirmation)
        shown << u"(외 %1%2)"_s.arg(lines.size() - kNamedInConfirmation).arg(unit);
    return shown.join(u'\n');
}

} // namespace

void AdminEntriesPage::btnEntriesPaidClick()
{
    markSelectedEntries(true);
}

void AdminEntriesPage::btnEntriesUnpaidClick()
{
    markSelectedEntries(false);
}

// Collects the ids, the confirmation lines and the money involved from the selected grid rows,
// asks once, stores the change on the server and then mirrors it into the loaded list. Rows are
// read by their index in m_entries, so m_facts must stay aligned with m_entries row for row.
void AdminEntriesPage::markSelectedEntries(bool paid)
{
    QList<int> ids;
    QStringList lines;
    double amount = 0;
    const QList<int> selected = ui->gridEntries->selectedRows();
    for (const int r : selected) {
        // A paid entry that still owes (its discount ended) is marked paid again:
        // what it owed goes into its fee.
        const double owed = m_entries.number(r, u"EXTRA_DUE"_s);
        // A row already in the wanted state is skipped only when it owes nothing more. A paid row
        // that still owes stays in, so marking it paid again folds the extra into its fee.
        if (m_facts.at(r).paid == paid && owed == 0)
            continue;
        ids << int(m_entries.integer(r, u"ID"_s));
        // A paid row marked paid again counts only its extra: it owes 5,000, so it adds 5,000. An
        // unpaid row with a 30,000 fee and nothing owed adds 30,000 when marked paid.
        amount += owed + (paid && m_facts.at(r).paid ? 0 : m_entries.number(r, u"ATT_PRICE"_s));
        lines << u"%1 · %2 · %3 · %4"_s.arg(
            m_entries.text(r, u"CENTER_NAME"_s), m_entries.text(r, u"A_NAME"_s),
            m_entries.text(r, u"JONGMOK_NAME"_s), formatWon(m_entries.number(r, u"ATT_PRICE"_s) + owed));
    }
    // The empty selection is tested after the loop, which does nothing for it, so the two notices
    // can tell "nothing selected" apart from "all already in that state".
    if (selected.isEmpty()) {
        Messages::information(this, u"%1으로 바꿀 참가신청을 목록에서 선택하세요."_s.arg(paidWord(paid)));
        return;
    }
    if (ids.isEmpty()) {
        Messages::information(this, u"선택한 참가신청은 모두 이미 %1입니다."_s.arg(paidWord(paid)));
        return;
    }
    if (!Messages::confirm(
            this, u"참가신청 %1건(참가비 %2)을 %3으로 바꿉니다.\n\n%4\n\n계속할까요?"_s.arg(ids.size())
                      .arg(formatWon(amount), paidWord(paid), listed(lines, u"건"_s))))
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        // The local list is changed only after the server call returns, so the grid does not show
        // a paid state that was never stored.
        EntryLedger(m_session.competition, m_competitionId).setEntriesPaid(ids, paid);
        const QSet<int> marked(ids.begin(), ids.end());
        // Rows are matched by entry ID, not by selection index, because takePaidState walks every
        // row of m_entries.
        takePaidState([&](int r) { return marked.contains(int(m_entries.integer(r, u"ID"_s))); }, paid);
    });
}

int AdminEntriesPage::centerIdOfFocus() const
{
    return int(ui->gridCenterSums->integer(u"CENTER_ID"_s));
}

void AdminEntriesPage::btnCenterPaidClick()
{
    markFocusedCenter(true);
}

void AdminEntriesPage::btnCenterUnpaidClick()
{
    markFocusedCenter(false);
}

void AdminEntriesPage::markFocusedCenter(bool paid)
{
    const int center = centerIdOfFocus();
    // A center id of 0 is taken to mean that no center row is focused in the sums grid.
    if (center == 0) {
        Messages::information(this, u"도장별 합계에서 도장을 고르세요."_s);
        return;
    }
    int count = 0;
    double amount = 0;
    for (int r = 0; r < m_entries.rowCount(); ++r) {
        const double owed = m_entries.number(r, u"EXTRA_DUE"_s);
        // Counts this center's rows whose state differs, plus paid rows that still owe, which
        // makes this the mirror of the skip rule in markSelectedEntries.
        if (m_facts.at(r).center == center && (m_facts.at(r).paid != paid || owed > 0)) {
            ++count;
            // Example: a paid row owing 5,000 adds 5,000 when marking paid. An unpaid row with a
            // 30,000 fee adds 30,000.
            amount += owed + (m_facts.at(r).paid == paid ? 0 : m_entries.number(r, u"ATT_PRICE"_s));
        }
    }
    const QString name = ui->gridCenterSums->text(u"CENTER_NAME"_s);
    if (count == 0) {
        Messages::information(this, u"%1의 참가신청은 모두 이미 %2입니다."_s.arg(name, paidWord(paid)));
        return;
    }
    const QString question =
        paid
            ? u"%1(관장 %2)의 참가신청 %3건을 모두 완납으로 바꿉니다. 미납 %4이(가) 납부한 것으로 됩니다.\n\n계속할까요?"_s
            : u"%1(관장 %2)의 참가신청 %3건을 모두 미납으로 바꿉니다. 납부한 %4이(가) 미납이 됩니다.\n\n계속할까요?"_s;
    if (!Messages::confirm(
            this,
            question.arg(name, ui->gridCenterSums->text(u"C_NAME"_s)).arg(count).arg(formatWon(amount))))
        return;
    guarded(this, [&] {
        const auto cursor = waitCursor();
        // The whole center is sent, so the server decides which entries change. The local mirror
        // below then flips every row of that center.
        EntryLedger(m_session.competition, m_competitionId).setCentersPaid({center}, paid);
        takePaidState([&](int r) { return m_facts.at(r).center == center; }, paid);
    });
}

void AdminEntriesPage::btnImportDepositsClick()
{
    const QString path = QFileDialog::getOpenFileName(this, u"입금 내역 가져오기"_s, QString(),
                                                      u"은행 입금 내역 (*.csv *.txt);;모든 파일 (*)"_s);
    // An empty path means the file dialog was cancelled, so nothing is read.
    if (!path.isEmpty())
        importDeposits(path);
}

bool AdminEntriesPage::importDeposits(const QString& path)
{
    QFile file(path);
    // Each failure below shows its own box and returns false, the result that saveDeposits-style
    // callers and tests check.
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::error(this, u"입금 내역 파일을 읽을 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(path)));
        return false;
    }
    QList<Deposit> deposits;
    try {
        // The whole file is parsed at once. Parse failures arrive as BankStatementError, whose
        // message is shown as it is.
        deposits = BankStatement::read(file.readAll());
    } catch (const BankStatementError& e) {
        Messages::error(this, e.message());
        return false;
    }
    if (deposits.isEmpty()) {
        Messages::information(this, u"입금 내역에 입금이 없습니다."_s);
        return false;
    }
    const EntryLedger ledger(m_session.competition, m_competitionId);
    QList<CenterDue> due;
    // What the centers owe is read through guarded. If that read fails, the import ends there and
    // returns false.
    if (!guarded(this, [&] { due = CenterDue::fromRows(ledger.centersDue()); }))
        return false;
    const QList<DepositProposal> proposals = DepositMatch::propose(deposits, due);

    DepositImportDialog dialog(deposits, proposals, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Each chosen index is used to read both deposits and proposals, so the two lists must line up
    // position by position.
    const QList<int> chosen = dialog.chosen();
    QStringList lines;
    for (const int i : chosen)
        lines << u"%1 · 입금 %2 (%3, %4)"_s.arg(proposals.at(i).centerName,
                                                formatWon(double(deposits.at(i).amount)),
                                                deposits.at(i).depositor, deposits.at(i).dateText);
    // Choosing nothing returns false without asking anything.
    if (chosen.isEmpty() ||
        !Messages::confirm(this, u"다음 도장 %1곳의 참가신청을 모두 완납으로 바꿉니다.\n\n%2\n\n계속할까요?"_s
                                     .arg(chosen.size())
                                     .arg(listed(lines, u"곳"_s))))
        return false;
    return guarded(this, [&] {
        const auto cursor = waitCursor();
        // What a center owes may have changed since the statement was matched (an
        // entry added meanwhile): only centers that still owe the deposit's amount.
        QHash<int, qint64> owing;
        // What the centers owe is read again just before writing, because the dialog may have
        // stayed open while entries changed.
        for (const CenterDue& c : CenterDue::fromRows(ledger.centersDue()))
            owing.insert(c.centerId, c.unpaid);
        QList<int> centers;
        QStringList changed;
        for (const int i : chosen) {
            // An exact match is needed. A deposit of 90,000 against 90,000 owed marks the center
            // paid. If a new entry raised the debt to 120,000, the center goes to the changed list
            // and stays unpaid.
            if (owing.value(proposals.at(i).centerId) == deposits.at(i).amount)
                centers << proposals.at(i).centerId;
            else
                changed << proposals.at(i).centerName;
        }
        // The count of entries the server changed is used only in the closing message.
        const int entries = ledger.setCentersPaid(centers, true);
        const QSet<qint64> marked(centers.begin(), centers.end());
        // Only the centers actually sent are flipped locally. Centers skipped as changed keep
        // their unpaid rows.
        takePaidState([&](int r) { return marked.contains(m_facts.at(r).center); }, true);
        QString done = u"도장 %1곳, 참가신청 %2건을 완납으로 바꿨습니다."_s.arg(centers.size()).arg(entries);
        if (!changed.isEmpty())
            done += u"\n\n미납 합계가 그사이 바뀌어 처리하지 않은 도장: %1"_s.arg(changed.join(u", "_s));
        Messages::information(this, done);
    });
}
