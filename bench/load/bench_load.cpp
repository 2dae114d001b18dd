// Many centers at once against one server: each simulated center is a process of
// its own (a copy of this program) with its own connection as the client's user,
// signed in as its own center, repeating a director's actions for a bounded time
// through the code the windows use for them (EntryActions and the competition data; no
// widgets):
//   bench_load SERVER_PORT CENTERS SECONDS [TEMPLATE_FOLDER] [THINK_MS]
// The server is the private one of tools/fb-server (port in STATE_DIR/port); the
// databases are copies of the test templates; the client user and password, and
// SYSDBA's password, are those tools/fb-server makes ($QUELVO_CLIENT_USER,
// $QUELVO_SERVER_CLIENT_PASSWORD, $QUELVO_SERVER_SYSDBA_PASSWORD). Every fifth
// center runs two workstations that enter the same athletes (the discount race).
// THINK_MS (1000) is a workstation's mean pause between two actions.
//
// It prints the actions per second, the median and 95th percentile of each kind of
// action, the errors by kind, how often the discount rule's fees were not yet right
// right after a workstation's own rule, and then checks the data through the
// owner's connection; it exits with 1 when the check fails.
#include "PrivateServerBench.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "services/EntryActions.h"
#include "services/EntryFees.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using BenchSupport::copyTree;
using BenchSupport::env;

namespace {

// The summary table prints the actions in this order and looks up their times by these strings, so
// they must match the names run() picks.
const QStringList kActions = {u"add"_s, u"batch"_s, u"team"_s, u"edit"_s, u"withdraw"_s};
constexpr int kSinglePool = 8;   // athletes a center enters one by one (some twice and more)
constexpr int kEarlierPool = 20; // athletes of an earlier competition, for its batches
// A batch takes this many consecutive rows of the earlier athletes, wrapping at the end.
constexpr int kBatchSize = 10;

// Names of a center's athletes: the single-entry pool and the earlier athletes.
QString singleName(int center, int k)
{
    // For center 3 and k = 5 this gives "선수3-5".
    return u"선수%1-%2"_s.arg(center).arg(k);
}
QString singleResidentNumber(int center, int k)
{
    // The number is "15", then the center padded to 6 digits, then k padded to 5. Center 3 with k
    // = 5 gives "1500000300005". Numbers stay distinct while the center is below 1,000,000 and k
    // below 100,000.
    return u"15%1%2"_s.arg(center, 6, 10, QChar(u'0')).arg(k, 5, 10, QChar(u'0'));
}
QString earlierName(int center, int k)
{
    return u"이전선수%1-%2"_s.arg(center).arg(k);
}
QString earlierResidentNumber(int center, int k)
{
    // This follows the same layout with prefix "14", so an earlier athlete's number never equals a
    // single-pool athlete's number.
    return u"14%1%2"_s.arg(center, 6, 10, QChar(u'0')).arg(k, 5, 10, QChar(u'0'));
}

// The returned string is the key under which errors are counted, for example "add/list: " followed
// by the kind. When the error has no exception name, its first message line is squeezed and cut to
// 48 characters, with the first client code in front when there is one.
QString errorKind(const QString& action, const DbError& e)
{
    // The database exception's name, or the client library's first code and the
    // first words of its message.
    QString what = e.exceptionName();
    if (what.isEmpty()) {
        what = e.message().section(u'\n', 0, 0).simplified().left(48);
        if (!e.codes().isEmpty())
            what = u"%1 %2"_s.arg(e.codes().constFirst()).arg(what);
    }
    return action + u": "_s + what;
}

// ---------------------------------------------------------------- a workstation

struct Category
{
    // The ID of the event the category belongs to.
    int event = 0;
    int id = 0;
    int method = 0; // C_METHODE of the event: 1 counts the fee per person
};

// Describes one entry this workstation believes it stored. runLoad compares each against the
// server's rows by center and key.
struct Believed
{
    QString guid;
    QString name;
    QString jumin;
    int event = 0;
    int category = 0;
    QString kind; // single, batch, team
    // The member rows saved for a team entry so far. The check compares this count with the rows
    // the server holds.
    int members = 0;
    // Set once a recount has run for the team, and cleared when its members are removed during a
    // withdrawal.
    bool recounted = false;
};

class Workstation
{
public:
    // The fees and the actions share the competition data's connection. The three watch callbacks
    // report a step starting, a step done and an entry stored, in that order.
    Workstation(CompetitionData& dm, int center, quint32 seed, int thinkMs)
        : m_dm(dm), m_fees(dm.connection(), dm.session()), m_actions(dm), m_center(center), m_random(seed),
          m_thinkMs(thinkMs)
    {
        // The account follows the actions' steps: the one running names a failure,
        // and what a step stored stays believed made when a later one fails.
        m_actions.setWatch({[this](EntryActions::Step step) { m_step = EntryActions::stepName(step); },
                            [this](EntryActions::Step step) {
                                // m_done is set only by edit() and withdraw() and is reset after
                                // every action, so at other times a finished step does nothing
                                // here.
                                if (m_done)
                                    m_done(step);
                            },
                            [this](const NewEntry& entry) {
                                // The kind comes from m_storing, which each action sets before
                                // calling EntryActions. Each new record starts with no members and
                                // no recount.
                                m_own.append({entry.A_GUID, entry.A_NAME, entry.A_JUMIN, entry.JONGMOK_ID,
                                              entry.CATEGORY_ID, m_storing, 0, false});
                            }});
    }

    // Individual categories (SINGLE_GROUP 1) and team categories are kept apart, and categories
    // with weight classes are skipped. Both lists must be non-empty, because run() picks from both
    // of them. The discount is read once here for checkRule.
    void readCatalog()
    {
        const int compet = m_dm.session().activeCompetitionId;
        const RowSet events = m_dm.eventsOfCompetition(compet);
        for (int e = 0; e < events.rowCount(); ++e) {
            const int event = int(events.integer(e, u"ID"_s));
            const int group = int(events.integer(e, u"SINGLE_GROUP"_s));
            const int method = int(events.integer(e, u"C_METHODE"_s));
            const RowSet kinds = m_dm.categoriesOfEvent(event);
            for (int k = 0; k < kinds.rowCount(); ++k) {
                const Category c{event, int(kinds.integer(k, u"ID"_s)), method};
                if (m_dm.hasWeightClasses(c.id))
                    continue; // entered without a weight class
                (group == 1 ? m_individual : m_teams).append(c);
            }
        }
        if (m_individual.isEmpty() || m_teams.isEmpty())
            throw DbError(u"the competition offers no category for the load"_s);
        // Read once per workstation. Every later rule check compares against this value.
        m_discount = m_fees.DiscountRate();
    }

    // Actions repeat until the given seconds have passed, so the last one may run past the limit.
    void run(int seconds)
    {
        QElapsedTimer total;
        total.start();
        while (total.elapsed() < qint64(seconds) * 1000) {
            // The roll maps 0–44 to add (45%), 45–49 to batch, 50–59 to team, 60–79 to edit and
            // 80–99 to withdraw. A roll of 72, for example, picks edit.
            const int roll = int(m_random.bounded(100));
            // This counts singles and teams alike, as anything but a batch. Without one, the roll
            // is ignored and add is chosen.
            const bool haveSingles = std::any_of(m_own.cbegin(), m_own.cend(),
                                                 [](const Believed& b) { return b.kind != u"batch"_s; });
            QString action;
            if (roll < 45 || !haveSingles)
                action = u"add"_s;
            else if (roll < 50)
                action = u"batch"_s;
            else if (roll < 60)
                action = u"team"_s;
            else if (roll < 80)
                action = u"edit"_s;
            else
                action = u"withdraw"_s;
            QElapsedTimer t;
            t.start();
            try {
                if (action == u"add"_s)
                    addSingle();
                else if (action == u"batch"_s)
                    addBatch();
                else if (action == u"team"_s)
                    addTeam();
                else if (action == u"edit"_s)
                    edit();
                else
                    withdraw();
                // Only actions that succeed are timed. The untimed rule check inside the action is
                // subtracted: 42 ms with a 6 ms check records 36 ms.
                m_times[action].append(double(t.nsecsElapsed()) / 1e6 - m_checkMs);
            } catch (const DbError& e) {
                // The key joins the action and the step that was running, so a failed list read
                // after a team shows as "team/list: …".
                ++m_errors[errorKind(action + u'/' + m_step, e)];
            }
            // The lambdas set by edit() and withdraw() hold references to locals of those calls,
            // so they are dropped before the next action can reach them.
            m_done = nullptr;
            m_checkMs = 0;
            // The pause is think/2 plus a uniform 0 to think milliseconds. With 1000 ms that is
            // 500 to 1500 ms, 1000 on average.
            if (m_thinkMs > 0)
                QThread::msleep(ulong(m_thinkMs / 2 + int(m_random.bounded(m_thinkMs + 1))));
        }
    }

    // Builds the account runLoad reads: times per action, error counts, the entries believed made,
    // the keys withdrawn, the keys retaken, and the rule-check races with their athletes.
    QJsonObject results() const
    {
        QJsonObject o;
        QJsonObject times;
        for (auto it = m_times.cbegin(); it != m_times.cend(); ++it) {
            QJsonArray a;
            for (const double ms : it.value())
                a.append(ms);
            times.insert(it.key(), a);
        }
        o.insert(u"times"_s, times);
        QJsonObject errors;
        for (auto it = m_errors.cbegin(); it != m_errors.cend(); ++it)
            errors.insert(it.key(), it.value());
        o.insert(u"errors"_s, errors);
        QJsonArray entries;
        for (const Believed& b : m_own) {
            entries.append(QJsonObject{{u"guid"_s, b.guid},
                                       {u"name"_s, b.name},
                                       {u"jumin"_s, b.jumin},
                                       {u"category"_s, b.category},
                                       {u"kind"_s, b.kind},
                                       {u"members"_s, b.members},
                                       {u"recounted"_s, b.recounted}});
        }
        o.insert(u"entries"_s, entries);
        o.insert(u"withdrawn"_s, QJsonArray::fromStringList(m_withdrawn));
        o.insert(u"keysRetaken"_s, m_actions.keysRetaken());
        o.insert(u"raceSeen"_s, m_raceSeen);
        o.insert(u"raceAthletes"_s,
                 QJsonArray::fromStringList(QStringList(m_raceAthletes.cbegin(), m_raceAthletes.cend())));
        return o;
    }

private:
    NewEntry newEntry(const Category& c) const
    {
        // The fourth argument is one past the number of rows the list held when last read.
        return m_actions.newEntry(c.event, c.id, 0, m_listRows + 1);
    }

    // The list read again, as the window does after every action.
    void readList()
    {
        // The step is named first, so a failed read is counted under the list step.
        m_step = u"list"_s;
        // The read refreshes the row count that newEntry uses and the key-to-ID map that listedId
        // and addTeam use.
        const RowSet rows = m_dm.entriesOfCenter(m_dm.session().activeCompetitionId, m_dm.session().centerId);
        m_listRows = rows.rowCount();
        m_ids.clear();
        for (int r = 0; r < rows.rowCount(); ++r)
            m_ids.insert(rows.text(r, u"A_GUID"_s), int(rows.integer(r, u"ID"_s)));
    }

    // After the discount rule (untimed): whether its fees are right at once.
    void checkRule(const QString& name, const QString& jumin)
    {
        // An entry without a resident number, such as a team entry made here, is not checked.
        m_step = u"rule check"_s;
        if (jumin.isEmpty())
            return;
        QElapsedTimer t;
        t.start();
        const RowSet rows = m_dm.connection().statement(
            u"select a.att_price, k.att_price as full_fee from applied_athlete a "
            "join applied_kind k on k.id = a.category_id join applied_jongmok j on j.id = a.jongmok_id "
            "where a.compet_id = :c and a.director_id = :d and a.a_name = :n and a.a_jumin = :j "
            "and j.single_group = 1"_s,
            {{u"c"_s, m_dm.session().activeCompetitionId},
             {u"d"_s, m_dm.session().directorId},
             {u"n"_s, name},
             {u"j"_s, jumin}});
        // The discount is expected only when the athlete has more than one individual entry and
        // the rate is positive. With two rows, a full fee of 30000 and a discount of 10000, each
        // row should cost 20000, and a row still at 30000 counts as a race seen.
        const double discount = rows.rowCount() > 1 && m_discount > 0 ? m_discount : 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.number(r, u"ATT_PRICE"_s) != rows.number(r, u"FULL_FEE"_s) - discount) {
                // An athlete counts once per check, however many of its rows are off, and is
                // remembered as name|number.
                ++m_raceSeen;
                m_raceAthletes.insert(name + u'|' + jumin);
                break;
            }
        }
        // The time is added up so that run() can take it off the action's time.
        m_checkMs += double(t.nsecsElapsed()) / 1e6;
    }

    // Picks uniformly. The list must not be empty, which readCatalog ensures for both lists.
    const Category& anyOf(const QList<Category>& list) { return list.at(int(m_random.bounded(list.size()))); }

    // The entry dialog's save (EntryWindow::SaveNewEntry): a pool athlete, some twice.
    void addSingle()
    {
        // With only eight athletes per center, the same one is drawn again often, which gives it a
        // second individual entry.
        const int k = int(m_random.bounded(kSinglePool));
        NewEntry entry = newEntry(anyOf(m_individual));
        entry.A_NAME = singleName(m_center, k);
        entry.A_JUMIN = singleResidentNumber(m_center, k);
        entry.A_YEAR = 3;
        // This must be set before AddEntry, whose stored-entry callback reads it.
        m_storing = u"single"_s;
        m_actions.AddEntry(entry);
        checkRule(entry.A_NAME, entry.A_JUMIN);
        readList();
    }

    // The batch dialog's save (EntryWindow::SaveBatch): ten earlier athletes, no discount.
    void addBatch()
    {
        m_step = u"earlier"_s;
        const RowSet earlier = m_dm.earlierAthletes(m_dm.session().centerId);
        // With no earlier athletes, the batch is counted as an error instead of being built from
        // nothing.
        if (earlier.rowCount() == 0)
            throw DbError(u"no earlier athletes"_s);
        const Category& c = anyOf(m_individual);
        QList<BatchAthlete> athletes;
        // Ten rows are taken from a random start, wrapping. With 20 rows and a start of 15, that
        // is rows 15 to 19, then 0 to 4. With fewer than ten rows, some athletes appear twice in
        // one batch.
        const int first = int(m_random.bounded(earlier.rowCount()));
        for (int n = 0; n < kBatchSize; ++n) {
            const int r = (first + n) % earlier.rowCount();
            athletes.append({earlier.text(r, u"A_NAME"_s), earlier.text(r, u"A_JUMIN"_s), 3});
        }
        m_storing = u"batch"_s;
        m_actions.AddBatch(newEntry(c), athletes);
        readList();
    }

    // A team entry from the entry dialog, then its members typed into the member
    // list: each row saved, the entry recounted, the lists read again.
    void addTeam()
    {
        const Category& c = anyOf(m_teams);
        NewEntry entry = newEntry(c);
        // The counter makes team names distinct within a center: "팀3-1", "팀3-2" and so on.
        entry.A_NAME = u"팀%1-%2"_s.arg(m_center).arg(++m_teamsMade);
        m_storing = u"team"_s;
        const QString key = m_actions.AddEntry(entry);
        // The stored-entry callback has just appended this team's record. Later steps update that
        // record in place.
        Believed& team = m_own.last();
        checkRule(entry.A_NAME, entry.A_JUMIN);
        readList();
        // The key AddEntry returned is looked up in the fresh list. A key the list does not hold
        // is reported as an error.
        const int id = m_ids.value(key);
        if (id == 0)
            throw DbError(u"the new team entry is not in the list"_s);
        m_dm.membersOfEntry(key);
        // Each team gets 2 to 4 members.
        const int members = 2 + int(m_random.bounded(3));
        for (int i = 1; i <= members; ++i) {
            TeamMember member;
            member.ATHLETE_GUID = key;
            member.A_NAME = u"팀원%1"_s.arg(i);
            // Member i gets "160101300" followed by i in 4 digits: i = 1 gives "1601013000001".
            // The numbers differ within a team but repeat across teams.
            member.A_JUMIN = u"160101300%1"_s.arg(i, 4, 10, QChar(u'0'));
            member.A_YEAR = 3;
            member.ATHLETE_ID = i;
            member.COMPET_ID = m_dm.session().activeCompetitionId;
            m_actions.SaveMember(member, std::nullopt);
            // The account is updated right after each step, so a later failure leaves it showing
            // what was already stored.
            team.members = i;
            m_actions.RecountTeam({id, c.event, c.id, key}, i);
            team.recounted = true;
            readList();
            m_dm.membersOfEntry(key);
        }
    }

    // Batch entries are never picked. Edits take singles only, withdrawals take singles or teams,
    // and a null result means there is no candidate.
    Believed* pickOwn(bool singlesOnly)
    {
        QList<int> candidates;
        for (int i = 0; i < m_own.size(); ++i) {
            const QString& kind = m_own.at(i).kind;
            if (kind == u"single"_s || (!singlesOnly && kind == u"team"_s))
                candidates.append(i);
        }
        if (candidates.isEmpty())
            return nullptr;
        return &m_own[candidates.at(int(m_random.bounded(candidates.size())))];
    }

    // The ID the entry list gives one of this workstation's entries (the list is
    // read first if it has not been).
    int listedId(const Believed& entry)
    {
        // An empty map means the list has not been read yet, or it held nothing. Either way it is
        // read now.
        if (m_ids.isEmpty())
            readList();
        const int id = m_ids.value(entry.guid);
        if (id == 0)
            throw DbError(u"the entry is not in the list"_s);
        return id;
    }

    // The entry dialog's edit (EntryWindow::SaveEditedEntry): another category, same athlete.
    void edit()
    {
        Believed* b = pickOwn(true);
        if (!b)
            return addSingle();
        const int id = listedId(*b);
        const Category& c = anyOf(m_individual);
        // The category changes in the account only once the Update step has finished, so a failure
        // before then leaves the old category believed.
        m_done = [&](EntryActions::Step step) {
            if (step == EntryActions::Step::Update) {
                b->category = c.id;
                b->event = c.event;
            }
        };
        // The athlete's name and number are passed unchanged alongside the new event and category.
        m_actions.EditEntry({id, c.event, c.id, 0, b->name, b->jumin, 3, b->name, b->jumin});
        checkRule(b->name, b->jumin);
        readList();
    }

    // The withdrawal (btnAthleteDelClick): members, the entry, the discount rule.
    void withdraw()
    {
        Believed* b = pickOwn(false);
        if (!b)
            return addSingle();
        const int id = listedId(*b);
        // A copy is kept because the Delete step removes the record that b points to, and the rule
        // check and the callback still need its values afterwards.
        const Believed gone = *b;
        m_done = [&](EntryActions::Step step) {
            if (step == EntryActions::Step::Members) {
                // Should the entry's delete fail, its members are gone without a recount.
                b->members = 0;
                b->recounted = false;
            } else if (step == EntryActions::Step::Delete) {
                // Withdrawn keys are reported so the data check can confirm they are gone.
                m_withdrawn.append(gone.guid);
                m_own.removeIf([&](const Believed& e) { return e.guid == gone.guid; });
            }
        };
        m_actions.Withdraw({id, gone.guid, gone.name, gone.jumin});
        checkRule(gone.name, gone.jumin);
        readList();
    }

    CompetitionData& m_dm;
    EntryFees m_fees; // the competition's discount, for the rule check
    EntryActions m_actions;
    // Set by each action before it stores entries, and read by the stored-entry callback.
    QString m_storing;                              // the kind of entry the action running makes
    std::function<void(EntryActions::Step)> m_done; // the action running's account of a step done
    int m_center;
    QRandomGenerator m_random;
    int m_thinkMs;
    QList<Category> m_individual;
    QList<Category> m_teams;
    QList<Believed> m_own;
    QStringList m_withdrawn;
    // Maps each key to its ID, as of the last list read.
    QHash<QString, int> m_ids;
    // The row count of the last list read. newEntry uses it for the next position.
    int m_listRows = 0;
    int m_teamsMade = 0;
    QMap<QString, QList<double>> m_times;
    QMap<QString, int> m_errors;
    int m_raceSeen = 0;
    QSet<QString> m_raceAthletes;
    double m_checkMs = 0; // the untimed fee check inside the last action
    double m_discount = 0;
    QString m_step; // the step of the action running, for the error account
};

// --workstation PORT DB_PATH EMAIL PASSWORD CENTER SECONDS THINK_MS SEED OUT_FILE
int runWorkstation(const QStringList& args)
{
    // Argument 0 is the program and argument 1 is the flag. Arguments 2 to 10 follow the usage
    // shown above.
    const int port = args.at(2).toInt();
    CenterSession session;
    session.serverAddress = u"127.0.0.1"_s;
    session.databasePath = args.at(3);
    session.loginEmail = args.at(4);
    session.loginPassword = args.at(5);
    // The center and the director share one ID here, the center's registered ID.
    session.centerId = session.directorId = args.at(6).toInt();
    const int seconds = args.at(7).toInt();
    const int think = args.at(8).toInt();
    const quint32 seed = args.at(9).toUInt();
    const QString out = args.at(10);

    Settings settings;
    settings.address = session.serverAddress;
    settings.port = port;
    settings.user = env("QUELVO_CLIENT_USER", u"QUELVO_CLIENT"_s);
    settings.password = env("QUELVO_SERVER_CLIENT_PASSWORD", u"test-client"_s);

    CompetitionData dm(session);
    QString error;
    // The competition data's sign-in check: with many centers signing in at once the
    // server's password hashes take turns, and a director would simply try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Up to five attempts, a second apart. A success clears the error, and the last failure is
        // what gets reported.
        try {
            dm.open(settings);
            error.clear();
            break;
        } catch (const DbError& e) {
            error = e.message();
        }
        QThread::msleep(1000);
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "center %d: %s\n", session.centerId, qPrintable(error));
        return 1;
    }
    Workstation ws(dm, session.centerId, seed, think);
    try {
        // The active competition is set before readCatalog, which lists that competition's events.
        session.activeCompetitionId = dm.activeCompetition();
        ws.readCatalog();
    } catch (const DbError& e) {
        std::fprintf(stderr, "center %d: %s\n", session.centerId, qPrintable(e.message()));
        return 1;
    }
    // The workstation prints "ready" and flushes it, so the parent sees it at once. It then blocks
    // until the parent writes a line, which starts all workstations together. End of input ends it
    // with 1.
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    ws.run(seconds);
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // The center is added because runLoad keys everything by center.
    QJsonObject result = ws.results();
    result.insert(u"center"_s, session.centerId);
    file.write(QJsonDocument(result).toJson(QJsonDocument::Compact));
    return 0;
}

// ---------------------------------------------------------------- the run

double percentile(QList<double> values, double p)
{
    // Takes the nearest rank, ceil(p·n)−1, after sorting. With n = 20 and p = 0.95 that is index
    // 18, the 19th smallest. With p = 1.0 it is the largest value. An empty list gives 0.
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype rank = qsizetype(std::ceil(p * double(values.size()))) - 1;
    return values.at(std::clamp<qsizetype>(rank, 0, values.size() - 1));
}

// Every failure is counted, but only the first 20 are printed.
struct Check
{
    int failures = 0;
    void fail(const QString& what)
    {
        if (++failures <= 20)
            std::printf("  FAIL %s\n", qPrintable(what));
    }
};

int runLoad(const QStringList& args)
{
    // An argument that is not a number reads as 0 and leads to the usage message below.
    const int serverPort = args.at(1).toInt();
    const int centers = args.at(2).toInt();
    const int seconds = args.at(3).toInt();
    // An absent or empty folder argument falls back to the built-in templates folder.
    const QString templates =
        args.size() > 4 && !args.at(4).isEmpty() ? args.at(4) : QString::fromUtf8(QUELVO_BENCH_TEMPLATES);
    const int think = args.size() > 5 ? args.at(5).toInt() : 1000;
    if (serverPort <= 0 || centers <= 0 || seconds <= 0) {
        std::fprintf(stderr, "usage: bench_load SERVER_PORT CENTERS SECONDS [TEMPLATE_FOLDER] [THINK_MS]\n");
        return 2;
    }
    // The databases are copies in a temporary folder, so a run never changes the templates.
    QTemporaryDir dir;
    if (!copyTree(templates, dir.path())) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(templates));
        return 1;
    }
    Settings settings;
    // An empty root means no private server answered on that port.
    settings.databaseRoot = BenchSupport::serverDatabaseRoot(serverPort, dir.path());
    if (settings.databaseRoot.isEmpty()) {
        std::fprintf(stderr, "no private server of tools/fb-server on port %d\n", serverPort);
        return 1;
    }
    const QString dbPath = settings.competitionDatabasePath(u"gyeonggi"_s);
    const QString clientUser = env("QUELVO_CLIENT_USER", u"QUELVO_CLIENT"_s);
    const QString clientPassword = env("QUELVO_SERVER_CLIENT_PASSWORD", u"test-client"_s);

    // The owner connection, as SYSDBA, lifts the limits, adds the earlier athletes and reads the
    // data check.
    Connection owner(u"owner"_s);
    QList<int> centerIds;
    QStringList emails, passwords;
    try {
        owner.open({u"127.0.0.1"_s, serverPort, dbPath, u"SYSDBA"_s,
                    env("QUELVO_SERVER_SYSDBA_PASSWORD", u"test-sysdba"_s)});
        // Every workstation here comes from one loopback address: the server's limits
        // per client address would stand for a hundred centers behind one router.
        owner.statement(u"update sign_in_limits set hashes_per_minute = 1000000, client_failures = 1000000, "
                        "registrations_per_hour = 1000000, email_lookups_per_hour = 1000000"_s);
        // The centers register as the registration window does, then get athletes
        // of the earlier competition for their batches.
        Connection registration(u"registration"_s);
        // Centers register through the client user, the same user the workstations sign in with.
        registration.open({u"127.0.0.1"_s, serverPort, dbPath, clientUser, clientPassword});
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < centers; ++i) {
            emails.append(u"load%1@bench.test"_s.arg(i + 1));
            passwords.append(u"load-%1-pass"_s.arg(i + 1));
            registration.executeProcedure(u"REGISTED_CENTER_INS"_s,
                                          {{u"C_NAME"_s, u"관장%1"_s.arg(i + 1)},
                                           {u"CENTER_NAME"_s, u"부하시험%1태권도장"_s.arg(i + 1)},
                                           {u"C_AREA"_s, u"경기도"_s},
                                           {u"MOBILE"_s, u"010-0000-0000"_s},
                                           {u"TEL"_s, u""_s},
                                           {u"EMAIL"_s, emails.last()},
                                           {u"REG_DATE"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s)},
                                           {u"APPROVED"_s, 1},
                                           {u"LOGIN_PASS"_s, passwords.last()}});
            // The new center's ID is read back by its mail address, the address registration used.
            const int id = int(owner
                                   .statement(u"select id from registed_center where email = :E"_s,
                                              {{u"E"_s, emails.last()}})
                                   .integer(u"ID"_s));
            centerIds.append(id);
            // Each center gets 20 athletes in competition 1 with keys 20250900000000000 + id·1000
            // + k. Center 7, k = 3 gives 20250900000007003, distinct while k stays below 1000.
            for (int k = 0; k < kEarlierPool; ++k) {
                owner.statement(
                    u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, "
                    "a_name, a_jumin, a_year, reg_date, a_payed, a_idx, school_id, director_id, "
                    "att_price, a_guid, athlete_cnt) values (1, 2, 3, 0, :N, :J, 3, '2025-09-20', 1, "
                    ":K, :C, :C, 30000, :G, 1)"_s,
                    {{u"N"_s, earlierName(id, k)},
                     {u"J"_s, earlierResidentNumber(id, k)},
                     {u"K"_s, k + 1},
                     {u"C"_s, id},
                     {u"G"_s, QString::number(20250900000000000LL + qint64(id) * 1000 + k)}});
            }
        }
        std::printf("%d centers registered (with %d earlier athletes each) in %.1f s\n", centers,
                    kEarlierPool, double(t.elapsed()) / 1000);
    } catch (const DbError& e) {
        std::fprintf(stderr, "preparing: %s\n", qPrintable(e.message()));
        return 1;
    }

    // The workstations: one process each, two for every fifth center.
    struct Child
    {
        std::unique_ptr<QProcess> process;
        int center = 0;
        QString out;
    };
    std::vector<Child> children;
    for (int i = 0; i < centers; ++i) {
        // Centers 0, 5, 10 and so on get two workstations. Twelve centers give three doubles, so
        // 15 processes.
        const int workstations = i % 5 == 0 ? 2 : 1;
        for (int w = 0; w < workstations; ++w) {
            Child c;
            c.center = centerIds.at(i);
            c.out = dir.path() + u"/result-%1-%2.json"_s.arg(c.center).arg(w);
            c.process = std::make_unique<QProcess>();
            // The children's error output reaches this process's error output, while their
            // standard output stays readable for the ready line.
            c.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The seed center·7919 + w gives the two workstations of one center different random
            // streams.
            c.process->start(QCoreApplication::applicationFilePath(),
                             {u"--workstation"_s, QString::number(serverPort), dbPath, emails.at(i),
                              passwords.at(i), QString::number(c.center), QString::number(seconds),
                              QString::number(think), QString::number(quint32(c.center * 7919 + w)), c.out});
            children.push_back(std::move(c));
        }
    }
    QElapsedTimer t;
    t.start();
    // One timer covers all children, so the wait for ready lines is bounded by 300 s in total. A
    // child that has exited is not waited for.
    int ready = 0;
    for (Child& c : children) {
        while (!c.process->canReadLine() && c.process->state() != QProcess::NotRunning &&
               t.elapsed() < 300000)
            c.process->waitForReadyRead(1000);
        if (c.process->canReadLine() && c.process->readLine().startsWith("ready"))
            ++ready;
    }
    std::printf("%d workstations of %d centers signed in and ready in %.1f s\n", ready, centers,
                double(t.elapsed()) / 1000);
    std::fflush(stdout);
    t.restart();
    // "go" is written to every child, counted ready or not. Children that already exited do not
    // read it.
    for (Child& c : children)
        c.process->write("go\n");
    for (Child& c : children) {
        c.process->waitForBytesWritten(5000);
    }
    // Each wait gets what remains of seconds + 300 s since "go", and never less than 0.
    for (Child& c : children)
        c.process->waitForFinished(qMax(0, int((seconds + 300) * 1000 - t.elapsed())));
    const double wall = double(t.elapsed()) / 1000;

    // The workstations' accounts together.
    QMap<QString, QList<double>> times;
    QMap<QString, int> errors;
    QList<QJsonObject> results;
    int keysRetaken = 0, raceSeen = 0, missing = 0;
    QSet<QString> raceAthletes; // "center|name|jumin"
    for (Child& c : children) {
        QFile file(c.out);
        // A child that failed, or left no result file, counts as missing, and its account is left
        // out.
        if (c.process->exitCode() != 0 || !file.open(QIODevice::ReadOnly)) {
            ++missing;
            continue;
        }
        const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
        results.append(o);
        const QJsonObject ts = o.value(u"times"_s).toObject();
        for (auto it = ts.begin(); it != ts.end(); ++it)
            for (const QJsonValue v : it.value().toArray())
                times[it.key()].append(v.toDouble());
        const QJsonObject es = o.value(u"errors"_s).toObject();
        for (auto it = es.begin(); it != es.end(); ++it)
            errors[it.key()] += it.value().toInt();
        keysRetaken += o.value(u"keysRetaken"_s).toInt();
        raceSeen += o.value(u"raceSeen"_s).toInt();
        for (const QJsonValue v : o.value(u"raceAthletes"_s).toArray())
            raceAthletes.insert(QString::number(o.value(u"center"_s).toInt()) + u'|' + v.toString());
    }
    int actions = 0;
    for (const QList<double>& list : std::as_const(times))
        actions += int(list.size());
    std::printf("\n%d centers, %zu workstations, %d s (think time %d ms on average), server port %d\n",
                centers, children.size(), seconds, think, serverPort);
    // The rate divides by the configured seconds, not by the measured wall time.
    std::printf("actions: %d in %.1f s, %.1f per second\n", actions, wall, double(actions) / seconds);
    std::printf("  %-10s %8s %10s %10s %10s\n", "action", "count", "median", "95th", "max");
    for (const QString& kind : kActions) {
        const QList<double>& list = times.value(kind);
        std::printf("  %-10s %8lld %7.1f ms %7.1f ms %7.1f ms\n", qPrintable(kind),
                    static_cast<long long>(list.size()), percentile(list, 0.5), percentile(list, 0.95),
                    percentile(list, 1.0));
    }
    int errorCount = 0;
    for (const int n : std::as_const(errors))
        errorCount += n;
    std::printf("errors: %d\n", errorCount);
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        std::printf("  %-50s %d\n", qPrintable(it.key()), it.value());
    std::printf("keys the center's other workstation took, stamped again: %d\n", keysRetaken);
    std::printf(
        "discount rule: fees not yet right right after a workstation's own rule: %d times, %lld athletes\n",
        raceSeen, static_cast<long long>(raceAthletes.size()));
    if (missing > 0)
        std::printf("workstations without an account (did not sign in or failed): %d\n", missing);

    // The data check, through the owner's connection.
    std::printf("\ndata check:\n");
    Check check;
    // A missing account fails the check as well.
    if (missing > 0)
        check.fail(u"%1 workstations gave no account"_s.arg(missing));
    try {
        // Only competition 2 is read, and only entries whose center ID is at least the lowest
        // registered here. Each row carries its full fee, its kind, its method and the count of
        // its member rows.
        const RowSet rows = owner.statement(
            u"select a.id, a.a_guid, a.school_id, a.a_name, a.a_jumin, a.category_id, a.jongmok_id, "
            u"a.att_price, "
            "a.athlete_cnt, k.att_price as full_fee, j.single_group, j.c_methode, "
            "(select count(*) from applied_athlete_team t where t.athlete_guid = a.a_guid) as member_rows "
            "from applied_athlete a join applied_kind k on k.id = a.category_id "
            "join applied_jongmok j on j.id = a.jongmok_id where a.compet_id = 2 and a.school_id >= :F"_s,
            {{u"F"_s, *std::min_element(centerIds.cbegin(), centerIds.cend())}});
        // The competition's discount is what a second individual entry should save.
        const double discount = owner.statement(u"select discount_price from competitions where id = 2"_s)
                                    .number(u"DISCOUNT_PRICE"_s);
        // An entry's key is its center's own (two centers may use one): center|key.
        QHash<QString, int> stored; // center|guid -> row
        QHash<QString, int> perGuid;
        QHash<QString, int> individualCount; // center|name|jumin
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString guid =
                u"%1|%2"_s.arg(rows.integer(r, u"SCHOOL_ID"_s)).arg(rows.text(r, u"A_GUID"_s));
            // perGuid counts duplicates, and stored keeps the row of each key, the last one when
            // keys repeat.
            ++perGuid[guid];
            stored.insert(guid, r);
            // Individual entries are counted per center and athlete. A count above 1 means the
            // discount applies.
            if (rows.integer(r, u"SINGLE_GROUP"_s) == 1)
                ++individualCount[u"%1|%2|%3"_s.arg(rows.integer(r, u"SCHOOL_ID"_s))
                                      .arg(rows.text(r, u"A_NAME"_s), rows.text(r, u"A_JUMIN"_s))];
        }
        // Neither a center's key nor the server's own key (the table's) of two entries.
        const qint64 shared =
            owner
                .statement(u"select count(*) as n from (select school_id, a_guid from applied_athlete "
                           "group by school_id, a_guid having count(*) > 1)"_s)
                .integer(u"N"_s) +
            owner
                .statement(u"select count(*) as n from (select a_guid from applied_athlete_data "
                           "group by a_guid having count(*) > 1)"_s)
                .integer(u"N"_s);
        // Duplicate keys are summed over both tables, and any at all fail the check.
        if (shared != 0)
            check.fail(u"%1 keys are shared by two entries or more"_s.arg(shared));

        QSet<QString> believed;
        int believedCount = 0, teams = 0, fees = 0, raceRight = 0;
        QSet<QString> raceChecked;
        for (const QJsonObject& o : std::as_const(results)) {
            const int center = o.value(u"center"_s).toInt();
            for (const QJsonValue v : o.value(u"withdrawn"_s).toArray()) {
                if (stored.contains(u"%1|%2"_s.arg(center).arg(v.toString())))
                    check.fail(u"withdrawn entry %1 is still there"_s.arg(v.toString()));
            }
            for (const QJsonValue v : o.value(u"entries"_s).toArray()) {
                const QJsonObject e = v.toObject();
                const QString guid = u"%1|%2"_s.arg(center).arg(e.value(u"guid"_s).toString());
                ++believedCount;
                // The same key believed by two accounts fails the check. This can only happen
                // between the two workstations of one center.
                if (believed.contains(guid))
                    check.fail(u"two workstations believe they made %1"_s.arg(guid));
                believed.insert(guid);
                // A believed entry must be stored exactly once. Otherwise its fields and fee are
                // not checked.
                if (perGuid.value(guid) != 1) {
                    check.fail(u"entry %1 of center %2 is there %3 times"_s.arg(guid).arg(center).arg(
                        perGuid.value(guid)));
                    continue;
                }
                const int r = stored.value(guid);
                // The stored name, category and center must match the account. Edits that finished
                // their Update step changed the category in the account too.
                if (rows.text(r, u"A_NAME"_s) != e.value(u"name"_s).toString() ||
                    rows.integer(r, u"CATEGORY_ID"_s) != e.value(u"category"_s).toInt() ||
                    rows.integer(r, u"SCHOOL_ID"_s) != center)
                    check.fail(u"entry %1 is not as its workstation made it"_s.arg(guid));
                const double full = rows.number(r, u"FULL_FEE"_s);
                const double fee = rows.number(r, u"ATT_PRICE"_s);
                const QString kind = e.value(u"kind"_s).toString();
                // The full fee is the default, and batches keep it.
                double expected = full;
                if (kind == u"team"_s) {
                    // The server counts a team's members at each change of them: its head
                    // count and fee follow its member rows whatever the workstation's own
                    // recount did (one made and left without members counts 1 at the fee).
                    ++teams;
                    const qint64 members = rows.integer(r, u"MEMBER_ROWS"_s);
                    const qint64 count = rows.integer(r, u"ATHLETE_CNT"_s);
                    // Member rows must match the members saved. The head count must equal the
                    // member rows when there are any, and be 0 or 1 when there are none.
                    if (members != e.value(u"members"_s).toInt() ||
                        (members > 0 ? count != members : count != 1 && count != 0))
                        check.fail(u"team %1: head count %2, member rows %3, members saved %4"_s.arg(guid)
                                       .arg(count)
                                       .arg(members)
                                       .arg(e.value(u"members"_s).toInt()));
                    // For a per-person event the fee is multiplied by the head count: three
                    // members at 30000 give 90000.
                    if (rows.integer(r, u"C_METHODE"_s) == 1 && count != 1)
                        expected = full * double(count);
                } else if (kind == u"single"_s) {
                    const QString athlete =
                        u"%1|%2|%3"_s.arg(center).arg(rows.text(r, u"A_NAME"_s), rows.text(r, u"A_JUMIN"_s));
                    // A single athlete with more than one individual entry at the center should
                    // cost the full fee less the discount.
                    if (individualCount.value(athlete) > 1)
                        expected = full - discount;
                    // Each race athlete is judged once, on the first of its entries reached here.
                    if (raceAthletes.contains(athlete) && !raceChecked.contains(athlete)) {
                        raceChecked.insert(athlete);
                        raceRight += fee == expected ? 1 : 0;
                    }
                }
                // A batch keeps its category's full fee.
                ++fees;
                if (fee != expected)
                    check.fail(
                        u"entry %1 (%2) costs %3, the rules say %4"_s.arg(guid, kind).arg(fee).arg(expected));
            }
        }
        // Stored rows must equal the believed entries across all accounts.
        if (rows.rowCount() != believedCount)
            check.fail(
                u"the simulated centers hold %1 entries, their workstations made %2"_s.arg(rows.rowCount())
                    .arg(believedCount));
        std::printf("  entries: %lld stored, %d believed made (each once: %s)\n",
                    static_cast<long long>(rows.rowCount()), believedCount,
                    rows.rowCount() == believedCount ? "yes" : "no");
        std::printf("  shared keys: %lld; team entries checked: %d; fees checked: %d\n",
                    static_cast<long long>(shared), teams, fees);
        std::printf(
            "  athletes seen with fees not yet right after their own rule, right at the end: %d of %lld\n",
            raceRight, static_cast<long long>(raceChecked.size()));
    } catch (const DbError& e) {
        check.fail(u"the check could not read: %1"_s.arg(e.message()));
    }
    std::printf("data check: %s (%d failures)\n", check.failures == 0 ? "passed" : "FAILED", check.failures);
    // The exit code is 1 when any check failed.
    return check.failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The workstation mode needs the flag plus nine values, eleven arguments counting the program.
    if (args.size() >= 11 && args.at(1) == u"--workstation"_s)
        return runWorkstation(args);
    // The server port, the centers and the seconds are required. Anything shorter exits with 2.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: bench_load SERVER_PORT CENTERS SECONDS [TEMPLATE_FOLDER] [THINK_MS]\n");
        return 2;
    }
    return runLoad(args);
}
