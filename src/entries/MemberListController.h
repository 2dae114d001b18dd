#pragma once

#include "services/EntryActions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class DataGrid;
class EditGrid;
class QLabel;
class QWidget;
class CompetitionData;

// The member list of the entry window's pair and team entries: it follows the
// entry focused in the entry list, saves a typed member row as the cursor leaves
// it (also when the entry list's focus moves on meanwhile), recounts the entry's
// head count and fee after every save and delete, and keeps an empty row waiting
// for the next member. The members of an entry the association has marked paid are
// shown read-only, with the reason. Its writes go through EntryActions; a failure
// is shown in the error box of the window.
class MemberListController : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        DataGrid* entries; // the entry list
        EditGrid* members; // the member list
        QWidget* panel;    // the member area, enabled for pair and team entries
        QWidget* controls; // the member area's buttons
        QLabel* fixed;     // why the members of a paid entry stay as they are
    };
    // Reads the entry list again and focuses the entry with that ID; throws DbError.
    using ReadEntryList = std::function<void(int focusId)>;

    MemberListController(CompetitionData& competitionData, EntryActions& actions, Widgets widgets,
                         ReadEntryList readEntryList, QWidget* window);

    // The entry the member list was opened for (empty when none).
    const TeamEntry& entry() const { return m_memberEntry; }

    // The entry list's focus moved to `row` (-1: none): a member still being typed
    // is saved first, then the list shows the members of the focused entry.
    void entryFocused(int row);
    // Adds athletes of earlier competitions (name, resident number) to `entry`,
    // each under the next member number, the member list read again after each.
    // No recount: the head count and fee wait for the next change in the list.
    void addEarlierMembers(const TeamEntry& entry, const QList<std::pair<QString, QString>>& athletes);

public slots:
    // A new row appended to the member list: its entry, number and competition.
    void q_athlete_teamNewRecord(int row);
    // A row saved: the recount, the entry list read again, the next empty row.
    void q_athlete_teamAfterPost();
    // A row deleted: the recount and the entry list read again.
    void q_athlete_teamAfterDelete();

private:
    // The member list's post and delete (false keeps the row), and the save of a
    // typed member before the list turns to the entry `entryId`.
    bool saveMember(int row);
    bool deleteMember(int row);
    bool saveMemberBeforeLeaving(int entryId);
    // The number a new member takes: one above the highest listed.
    int nextMemberNumber() const;

    CompetitionData& m_data;
    EntryActions& m_actions;
    Widgets m_widgets;
    ReadEntryList m_readEntryList;
    QWidget* m_window;
    // The entry the member list was opened for, and, while a typed member is saved
    // on the way to another entry, that entry's ID.
    TeamEntry m_memberEntry;
    std::optional<int> m_memberListMovesTo;
};
