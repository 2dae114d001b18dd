#include "entries/MemberListController.h"

#include "core/EntryDoubts.h"
#include "core/TypedText.h"
#include "db/AfterCalls.h"
#include "entries/PaidEntries.h"
#include "services/CompetitionData.h"
#include "ui/DataGrid.h"
#include "ui/EditGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

MemberListController::MemberListController(CompetitionData& competitionData, EntryActions& actions,
                                           Widgets widgets, ReadEntryList readEntryList, QWidget* window)
    : QObject(window), m_data(competitionData), m_actions(actions), m_widgets(widgets),
      m_readEntryList(std::move(readEntryList)), m_window(window)
{
    EditGrid* members = m_widgets.members;
    connect(members, &EditGrid::rowAppended, this, &MemberListController::q_athlete_teamNewRecord);
    connect(members, &EditGrid::rowDeleted, this, &MemberListController::q_athlete_teamAfterDelete);
    members->setPostHandler([this](int row) { return saveMember(row); });
    members->setDeleteHandler([this](int row) { return deleteMember(row); }, u"선수를 삭제하시겠습니까?"_s);
}

void MemberListController::entryFocused(int row)
{
    const DataGrid* entries = m_widgets.entries;
    EditGrid* members = m_widgets.members;
    const int entryId = row >= 0 ? int(entries->integer(u"ID"_s)) : 0;
    // A member still being typed belongs to the entry the member list was opened for.
    if (members->hasPendingRow()) {
        if (entryId == m_memberEntry.id)
            return; // still that entry: the member stays as typed
        if (!saveMemberBeforeLeaving(entryId))
            return; // refused: the entry list goes back to the member's entry
        if (m_memberEntry.id == entryId)
            return; // saved, and the list read again has opened the members of this entry
    }
    const bool teamEntry = row >= 0 && entries->integer(u"SINGLE_GROUP"_s) >= 2;
    m_widgets.panel->setEnabled(teamEntry);
    // A paid entry's members are the association's: listed, not edited.
    const bool paid = teamEntry && entries->integer(u"A_PAYED"_s) == 1;
    members->setEnabled(!paid);
    m_widgets.controls->setEnabled(!paid);
    m_widgets.fixed->setText(paid ? PaidEntries::fixed() : QString());
    m_widgets.fixed->setVisible(paid);
    m_memberEntry = {};
    if (row < 0) {
        members->setRows(RowSet());
        return;
    }
    m_memberEntry = {entryId, int(entries->integer(u"JONGMOK_ID"_s)), int(entries->integer(u"CATEGORY_ID"_s)),
                     entries->text(u"A_GUID"_s)};
    if (!guarded(m_window, [&] { members->setRows(m_data.membersOfEntry(m_memberEntry.guid)); }))
        members->setRows(RowSet());
}

void MemberListController::q_athlete_teamNewRecord(int row)
{
    EditGrid* members = m_widgets.members;
    members->setValue(row, u"ATHLETE_GUID"_s, m_memberEntry.guid);
    // Never renumbered, and never repeated: after a deletion the next number still
    // follows the highest one listed.
    members->setValue(row, u"ATHLETE_ID"_s, nextMemberNumber());
    members->setValue(row, u"COMPET_ID"_s, m_data.session().activeCompetitionId);
}

bool MemberListController::saveMember(int row)
{
    const EditGrid* members = m_widgets.members;
    TeamMember member;
    member.ATHLETE_GUID = members->text(row, u"ATHLETE_GUID"_s);
    const QString typedName = members->text(row, u"A_NAME"_s);
    member.A_NAME = composedName(typedName);
    member.A_JUMIN = members->text(row, u"A_JUMIN"_s);
    member.A_YEAR = int(members->integer(row, u"A_YEAR"_s));
    member.ATHLETE_ID = int(members->integer(row, u"ATHLETE_ID"_s));
    member.COMPET_ID = int(members->integer(row, u"COMPET_ID"_s));
    const std::optional<int> id =
        members->isNewRow(row) ? std::nullopt : std::optional<int>(int(members->integer(row, u"ID"_s)));
    // A refused row stays as typed and nothing is recounted. The name is checked
    // here, as the entry dialog does, before anything is written.
    if (const QString fault = nameFault(u"이름"_s, typedName, 50); !fault.isEmpty()) {
        Messages::information(m_window, fault);
        return false;
    }
    // A number that cannot be one is asked about (No keeps the row as typed).
    if (!member.A_JUMIN.isEmpty()) {
        const QStringList problems = EntryDoubts::residentNumberProblems(member.A_JUMIN);
        if (!problems.isEmpty() &&
            !Messages::confirm(m_window, EntryDoubts::question({u"%1 · 주민번호 %2: %3"_s.arg(
                                             member.A_NAME, member.A_JUMIN, problems.join(u", "_s))})))
            return false;
    }
    if (!guarded(m_window, [&] { m_actions.SaveMember(member, id); }))
        return false;
    q_athlete_teamAfterPost();
    return true;
}

void MemberListController::q_athlete_teamAfterPost()
{
    const TeamEntry entry = m_memberEntry;
    // The saved row counts too (the grid marks it saved only after this).
    const int members = m_widgets.members->rowCount();
    // The entry list comes back on the member's entry, or goes on to the one the
    // user chose meanwhile; its focus opens the member list again, so that the
    // saved row carries its ID.
    const int focus = m_memberListMovesTo.value_or(entry.id);
    if (!guarded(m_window, [&] {
            m_actions.RecountTeam(entry, members);
            m_readEntryList(focus);
        })) {
        guarded(m_window, [&] { m_widgets.members->setRows(m_data.membersOfEntry(entry.guid)); });
        return;
    }
    if (m_memberListMovesTo || !m_widgets.panel->isEnabled())
        return;
    // Ready for the next member.
    m_widgets.members->setFocus();
    m_widgets.members->appendRow();
}

bool MemberListController::saveMemberBeforeLeaving(int entryId)
{
    {
        const QScopedValueRollback<std::optional<int>> movingTo(m_memberListMovesTo, entryId);
        if (m_widgets.members->postRow())
            return true;
    }
    // The refused row stays as typed: once the move that left its entry is done, the
    // entry list goes back to that entry. An entry gone meanwhile takes its typed
    // member with it (the error was shown), and the list turns to the focused entry.
    postAfterCalls(this, [this, owner = m_memberEntry.id] {
        if (m_widgets.entries->locate(u"ID"_s, owner)) {
            m_widgets.members->setFocus();
            return;
        }
        m_widgets.members->setRows(RowSet());
        entryFocused(m_widgets.entries->focusedRow());
    });
    return false;
}

bool MemberListController::deleteMember(int row)
{
    const int id = int(m_widgets.members->integer(row, u"ID"_s));
    return guarded(m_window, [&] { m_actions.DeleteMember(id); });
}

void MemberListController::q_athlete_teamAfterDelete()
{
    const TeamEntry entry = m_memberEntry;
    guarded(m_window, [&] {
        m_actions.RecountTeam(entry, m_widgets.members->savedRowCount());
        m_readEntryList(entry.id);
    });
    m_widgets.members->setFocus();
}

int MemberListController::nextMemberNumber() const
{
    const EditGrid* members = m_widgets.members;
    qint64 highest = 0;
    for (int r = 0; r < members->rowCount(); ++r)
        highest = std::max(highest, members->integer(r, u"ATHLETE_ID"_s));
    return int(highest + 1);
}

void MemberListController::addEarlierMembers(const TeamEntry& entry,
                                             const QList<std::pair<QString, QString>>& athletes)
{
    EditGrid* members = m_widgets.members;
    guarded(m_window, [&] {
        for (const auto& [name, number] : athletes) {
            m_actions.AddEarlierMember(entry.guid, name, number, nextMemberNumber());
            // The next athlete takes the next number.
            members->setRows(m_data.membersOfEntry(entry.guid));
        }
        // Counted at once, as a member typed in is.
        m_actions.RecountTeam(entry, members->savedRowCount());
        m_readEntryList(entry.id);
    });
}
