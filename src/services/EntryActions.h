#pragma once

#include "services/CompetitionData.h"
#include "services/EntryFees.h"
#include "services/NewEntries.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One athlete of a batch, as the batch dialog lists them (typed or taken from
// earlier athletes).
struct BatchAthlete
{
    QString s_name;
    QString c_jumin;
    int c_year = 0;
};

// What an edit of an entry writes: the entry `id` with its event, category, weight
// class and athlete as the entry dialog leaves them, and the athlete it named
// before (whose discount may change too).
struct EditedEntry
{
    int id = 0;
    int JONGMOK_ID = 0;
    int CATEGORY_ID = 0;
    int A_WEIGHT = 0;
    QString A_NAME;
    QString A_JUMIN;
    int A_YEAR = 0;
    QString formerName;
    QString formerNumber;
    // The member rows of a pair or team entry (0 for an individual one): its head
    // count and fee are written for them with the edit, as a member change counts them.
    int teamMembers = 0;
};

// The entry a withdrawal takes away: its ID, its key (which its members carry) and
// its athlete (whose discount is worked out again).
struct WithdrawnEntry
{
    int id = 0;
    QString A_GUID;
    QString A_NAME;
    QString A_JUMIN;
};

// A pair or team entry whose member list is open: what its recount needs.
struct TeamEntry
{
    int id = 0;
    int eventId = 0;
    int categoryId = 0;
    QString guid;
};

// The writes of the entry list: a new entry, an edit, a batch, a withdrawal and the
// member list's saves, each as the statements of the competition data and the fee rules
// in a fixed order. Plain values in; the caller reads its own dialogs and reads the
// list again afterwards. Every call throws DbError at the first failure, what ran
// before it staying written. The competition data's session names the center and
// the competition, as for the fee rules.
class EntryActions
{
public:
    // The steps of the actions, each one call of the competition data or the fee rules.
    enum class Step
    {
        Fee,     // the category's fee read
        Insert,  // an entry inserted (stamped again when its key was taken)
        Update,  // an edited entry written back
        Rule,    // the discount rule for one athlete
        Members, // the members of an entry deleted with it
        Delete,  // an entry deleted
        Member,  // one member row written or deleted
        Recount, // a pair or team entry's fee and head count from its members
    };

    // Told as an action goes, for a caller that keeps an account of it (the load
    // tool): before each step, after each, and after each entry inserted with the
    // key it was stored under, so that what stayed is known when a later step fails.
    struct Watch
    {
        std::function<void(Step)> starting;
        std::function<void(Step)> done;
        std::function<void(const NewEntry&)> stored;
    };

    // A step's name in an account or a log ("fee", "members deleted"...).
    static QString stepName(Step step);

    explicit EntryActions(CompetitionData& competitionData);

    void setWatch(Watch watch) { m_watch = std::move(watch); }

    // A new entry's values that do not depend on the athlete or the moment: event,
    // category, weight class and running number as given, the signed-in center and
    // the active competition, unpaid, head count 1.
    NewEntry newEntry(int eventId, int categoryId, int weightId, int runningNumber) const;

    // Writes a new entry (athlete and place as in `entry`): its key and date stamped
    // from the clock, its category's fee, the insert (stamped again when another
    // workstation took the key, see NewEntries), then the discount rule for its
    // athlete. Returns the key the entry was stored under.
    QString AddEntry(NewEntry entry);

    // Writes back an edited entry: the new category's fee and head count 1 (a pair
    // or team entry with members: its members counted and their fee), the
    // discount rule for the athlete it now names and, when the name or number
    // changed, for the one it named before.
    void EditEntry(const EditedEntry& edit);

    // Enters every athlete into the place `entry` gives: one key each (the stamp
    // plus the athlete's position, the rest of the range moved on past a key another
    // workstation took), one shared date and running number, each with the
    // category's fee read again and no discount. `inserted` hears the count stored
    // so far after each insert. A failing insert stops the batch there, the entries
    // before it staying.
    void AddBatch(NewEntry entry, const QList<BatchAthlete>& athletes,
                  const std::function<void(qsizetype stored)>& inserted = {});

    // Withdraws an entry: its members first (individual entries have none), the
    // entry, then the discount rule for its athlete.
    void Withdraw(const WithdrawnEntry& entry);

    // The member list: a typed row written (an insert without `id`, else the update
    // of the row read with that ID), a row deleted, and the recount of the entry
    // from the members it now has.
    void SaveMember(const TeamMember& member, std::optional<int> id);
    void DeleteMember(int id);
    void RecountTeam(const TeamEntry& entry, int memberCount);
    // One athlete of an earlier competition added to an entry's members under the
    // member number given (APPLIED_ATHLETE_TEAM_INS), without a recount.
    void AddEarlierMember(const QString& entryGuid, const QString& name, const QString& number,
                          int memberNumber);

    // Keys refused as taken and stamped again so far (the load tool's account).
    int keysRetaken() const { return m_entries.keysRetaken(); }

private:
    // Runs one step between the watch's calls.
    template <typename Work> void step(Step which, Work&& work);
    void discountRule(const QString& name, const QString& number);

    CompetitionData& m_data;
    EntryFees m_fees;
    NewEntries m_entries;
    Watch m_watch;
};
