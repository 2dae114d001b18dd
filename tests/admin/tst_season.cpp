// A season of the association from start to end, on the demo databases through the
// embedded engine: the console makes a competition with the earlier one's
// catalogue, opens it; two centers enter through the client's own code (the data
// module signed in as each, EntryActions); the console reads the bank's statement,
// marks the centers paid, closes the competition and hands the entries over to the
// draw. The exported rows are checked against the tables.
#include "AdminFixture.h"
#include "admin/AdminEntriesPage.h"
#include "admin/DepositImportDialog.h"
#include "db/DbError.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "services/EntryActions.h"
#include "support/DialogDriver.h"
#include "support/Failures.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStringEncoder>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

constexpr int kEarlier = 2; // the demo's competition taking entries, whose catalogue is copied

// A signed-in center of the client: the session and its competition data.
struct Center
{
    int id;
    QString email;
    QString password;
};

} // namespace

class TestSeason : public QObject
{
    Q_OBJECT

    // Who is signed in, as the sign-in window would leave it.
    CenterSession session;

    // The place of an entry in the new competition's catalogue, found as the entry
    // dialog's pickers find it: the event by kind, form and group, the category by
    // name and sex, the weight class by name.
    struct Place
    {
        int event = 0, category = 0, weight = 0;
    };
    static Place place(CompetitionData& dm, int competition, int jongmok, int singleGroup, int joKind,
                       const QString& category, int sex, const QString& weight = {})
    {
        Place p;
        const RowSet events = dm.eventsOfCompetition(competition);
        for (int r = 0; r < events.rowCount(); ++r) {
            if (events.integer(r, u"JONGMOK"_s) == jongmok &&
                events.integer(r, u"SINGLE_GROUP"_s) == singleGroup &&
                events.integer(r, u"JO_KIND"_s) == joKind)
                p.event = int(events.integer(r, u"ID"_s));
        }
        const RowSet categories = dm.categoriesOfEvent(p.event);
        for (int r = 0; r < categories.rowCount(); ++r) {
            if (categories.text(r, u"K_NAME"_s) == category && categories.integer(r, u"SEX_KIND"_s) == sex)
                p.category = int(categories.integer(r, u"ID"_s));
        }
        const RowSet weights = dm.weightClassesOfCategory(p.category);
        for (int r = 0; r < weights.rowCount(); ++r) {
            if (weights.text(r, u"W_NAME"_s) == weight)
                p.weight = int(weights.integer(r, u"ID"_s));
        }
        return p;
    }

    // Signs the center in as the client does and runs `enter` with its entry actions.
    void asCenter(const AdminFixture& f, const Center& center,
                  const std::function<void(CompetitionData&, EntryActions&)>& enter)
    {
        session = CenterSession();
        session.databasePath = f.session->settings.competitionDatabasePath(u"gyeonggi"_s);
        session.centerId = session.directorId = center.id;
        session.loginEmail = center.email;
        session.loginPassword = center.password;
        CompetitionData dm(session);
        QVERIFY_THROWS_NO_EXCEPTION(dm.open(f.session->settings));
        session.activeCompetitionId = dm.activeCompetition();
        EntryActions actions(dm);
        enter(dm, actions);
    }

    static void add(EntryActions& actions, const Place& at, const QString& name, const QString& number,
                    int year, int running)
    {
        NewEntry entry = actions.newEntry(at.event, at.category, at.weight, running);
        entry.A_NAME = name;
        entry.A_JUMIN = number;
        entry.A_YEAR = year;
        actions.AddEntry(entry);
    }

private slots:
    void cleanup() { session = CenterSession(); }

    void season()
    {
        AdminFixture f;
        QVERIFY(f.dbs.isValid());
        QVERIFY(f.signedIn());
        Connection& console = f.competition;

        // The console: a new competition with the earlier one's catalogue, opened
        // once the earlier one has stopped taking entries.
        const int competition =
            int(console
                    .selectProcedure(u"ADM_COMPETITION_SAVE"_s,
                                     {{u"ID"_s, 0},
                                      {u"C_NAME"_s, u"제17회 경기도협회장기 태권도대회"_s},
                                      {u"S_DATE"_s, u"2027-10-16"_s},
                                      {u"E_DATE"_s, u"2027-10-17"_s},
                                      {u"C_PLACE"_s, u"수원실내체육관"_s},
                                      {u"REG_SDATE"_s, u"2027-09-01"_s},
                                      {u"REG_EDATE"_s, u"2027-10-01"_s},
                                      {u"OPEN_DATE"_s, u"2027-10-16 09:00"_s},
                                      {u"BANK_INFO"_s, u"농협 351-1234-5678-93"_s},
                                      {u"NOTICE_MSG"_s, u"제17회 대회 참가신청 안내"_s},
                                      {u"DISCOUNT_PRICE"_s, 10000.0}})
                    .integer(u"SAVED_ID"_s));
        QVERIFY(competition > kEarlier);
        console.executeProcedure(u"ADM_COMPETITION_COPY_CATALOG"_s,
                                 {{u"FROM_ID"_s, kEarlier}, {u"TO_ID"_s, competition}});
        console.executeProcedure(u"ADM_COMPETITION_SET_STATE"_s, {{u"ID"_s, kEarlier}, {u"IS_ACTIVE"_s, 1}});
        console.executeProcedure(u"ADM_COMPETITION_SET_STATE"_s,
                                 {{u"ID"_s, competition}, {u"IS_ACTIVE"_s, 2}});

        // Two centers enter through the client's own code: an athlete in two
        // individual events (the discount), a team with its members; the second
        // center two athletes.
        asCenter(f, {1, u"suwon.hanul@demo.kr"_s, u"hanul2026"_s},
                 [&](CompetitionData& dm, EntryActions& actions) {
                     QCOMPARE(session.activeCompetitionId, competition);
                     const Place sparring = place(dm, competition, 1, 1, 0, u"저학년"_s, 1, u"플라이급"_s);
                     const Place forms = place(dm, competition, 2, 1, 1, u"3-4학년"_s, 1);
                     const Place team = place(dm, competition, 2, 3, 0, u"초등부"_s, 1);
                     QVERIFY(sparring.weight > 0 && forms.category > 0 && team.category > 0);
                     add(actions, sparring, u"김도윤"_s, u"1503123012345"_s, 4, 1);
                     add(actions, forms, u"김도윤"_s, u"1503123012345"_s, 4, 2);
                     add(actions, team, u"한울 품새팀"_s, QString(), 0, 3);
                     const RowSet list = dm.entriesOfCenter(competition, 1);
                     const int teamId = int(list.integer(list.rowCount() - 1, u"ID"_s));
                     const QString teamKey = list.text(list.rowCount() - 1, u"A_GUID"_s);
                     const QList<std::pair<QString, QString>> members{{u"김도윤"_s, u"1503123012345"_s},
                                                                      {u"이하준"_s, u"1507083123456"_s},
                                                                      {u"최지우"_s, u"1604154345678"_s}};
                     for (int m = 0; m < members.size(); ++m)
                         actions.SaveMember(
                             {teamKey, members.at(m).first, members.at(m).second, 4, m + 1, competition},
                             std::nullopt);
                     actions.RecountTeam({teamId, team.event, team.category, teamKey}, int(members.size()));
                 });
        asCenter(f, {2, u"yongin.jeil@demo.kr"_s, u"jeil2026"_s},
                 [&](CompetitionData& dm, EntryActions& actions) {
                     const Place sparring = place(dm, competition, 1, 1, 0, u"저학년"_s, 1, u"핀급"_s);
                     const Place forms = place(dm, competition, 2, 1, 1, u"1-2학년"_s, 2);
                     add(actions, sparring, u"정우진"_s, u"1502113456789"_s, 4, 1);
                     add(actions, forms, u"윤서윤"_s, u"1609304567890"_s, 3, 2);
                 });
        const auto unpaid = [&](int center) {
            return f.ownerDb()
                .statement(u"select coalesce(sum(att_price), 0) as n from applied_athlete_data "
                           "where compet_id = :C and school_id = :S and a_payed <> 1"_s,
                           {{u"C"_s, competition}, {u"S"_s, center}})
                .integer(u"N"_s);
        };
        // 20,000 + 20,000 (each less the discount) and 50,000 for the team; 30,000 twice.
        QCOMPARE(unpaid(1), qint64(90000));
        QCOMPARE(unpaid(2), qint64(60000));

        // The console: the page of the new competition, the bank's statement, the draw's file.
        AdminEntriesPage page(*f.session);
        page.resize(1280, 800);
        page.show();
        MessageRecorder messages;
        page.setCompetition(competition);
        QCOMPARE(page.entries().rowCount(), 5);

        QTemporaryDir dir;
        const QString statement = dir.filePath(u"입금내역.csv"_s);
        QStringEncoder cp949("windows-949");
        QVERIFY(writeFile(statement, cp949(u"거래일시,입금자명,입금액,출금액\r\n"
                                           "2027-09-20 10:00:00,김민수,\"90,000\",\r\n"
                                           "2027-09-21 11:30:00,용인제일,\"60,000\",\r\n"
                                           "2027-09-22 09:00:00,문구점,,\"12,000\"\r\n"_s)));
        const auto watch = whenShown<DepositImportDialog>([](DepositImportDialog* dialog) {
            QCOMPARE(dialog->chosen(), (QList<int>{0, 1}));
            QTest::mouseClick(control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QVERIFY(page.importDeposits(statement));
        QCOMPARE(
            messages.texts(),
            (QStringList{u"다음 도장 2곳의 참가신청을 모두 완납으로 바꿉니다.\n\n"
                         "수원한울태권도장 · 입금 90,000원 (김민수, 2027-09-20 10:00:00)\n"
                         "용인제일태권도장 · 입금 60,000원 (용인제일, 2027-09-21 11:30:00)\n\n계속할까요?"_s,
                         u"도장 2곳, 참가신청 5건을 완납으로 바꿨습니다."_s}));
        QCOMPARE(unpaid(1), qint64(0));
        QCOMPARE(unpaid(2), qint64(0));

        // Closed: the centers can no longer enter.
        console.executeProcedure(u"ADM_COMPETITION_SET_STATE"_s,
                                 {{u"ID"_s, competition}, {u"IS_ACTIVE"_s, 1}});
        asCenter(
            f, {2, u"yongin.jeil@demo.kr"_s, u"jeil2026"_s}, [&](CompetitionData& dm, EntryActions& actions) {
                const Place forms = place(dm, competition, 2, 1, 1, u"1-2학년"_s, 2);
                QCOMPARE(
                    messageOf<DbError>([&] { add(actions, forms, u"한지민"_s, u"1608084123456"_s, 3, 3); }),
                    u"참가신청을 받고 있지 않은 대회입니다."_s);
            });

        // The hand-over: the spreadsheet with resident numbers, read back by a real
        // reader and checked cell by cell against the tables.
        control<QCheckBox>(&page, "chkResidentNumber")->setChecked(true);
        const QString sheetPath = dir.filePath(u"추첨명단.xlsx"_s);
        QVERIFY(page.saveDrawList(sheetPath, true));
        const Spreadsheet sheet = readSpreadsheet(sheetPath);
        QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
        QList<QStringList> rows = sheet.rows;
        QCOMPARE(rows.takeFirst(), DrawList::header(true));
        const QList<QStringList> expected = drawRowsInDatabase(f.ownerDb(), competition, true);
        QCOMPARE(expected.size(),
                 7); // two individual entries and three members of the first, two of the second
        QCOMPARE(rows, expected);
        QCOMPARE(messages.count(), 2);
    }
};

QTEST_MAIN(TestSeason)
#include "tst_season.moc"
