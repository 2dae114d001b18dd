// The console's page "순위·메달" on the second demo association's closed competition
// (embedded engine): every division drawn, planned over the courts and published,
// the matches and the poomsae score sheets recorded through CompetitionDay as the
// courts would report them; then what the page makes of them: a division's placings,
// the medal table's order, the team ranking with the association's points per event
// kind, the award list, and each list's files read back (CSV text, the spreadsheet
// opened, the PDF's text).
#include "AdminFixture.h"
#include "admin/AdminStandingsPage.h"
#include "admin/PointRulesDialog.h"
#include "core/Csv.h"
#include "services/CompetitionDay.h"
#include "services/CompetitionDayPlan.h"
#include "support/DialogDriver.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/DataGrid.h"

#include <QCheckBox>
#include <QPdfWriter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QString kFly = u"플라이급"_s;   // eight entrants: a full bracket of eight
const QString kMiddlePin = u"핀급"_s; // with W_DESC -50kg: six entrants, a bronze match
const QString kHeavy = u"헤비급"_s;   // one entrant: gold without a match

} // namespace

class TestAdminStandings : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdminFixture> f;
    std::unique_ptr<CompetitionDay> day;
    AdminStandingsPage* page = nullptr;
    int competition = 0;

    // The division of this weight class (and limit) or, for the forms, of this event
    // and category name.
    qint64 division(const QString& weight, const QString& limit = {}) const
    {
        const RowSet list = day->divisions();
        for (int r = 0; r < list.rowCount(); ++r) {
            if (list.text(r, u"WEIGHT_NAME"_s) == weight &&
                (limit.isEmpty() || list.text(r, u"W_DESC"_s) == limit))
                return list.integer(r, u"ID"_s);
        }
        qFatal("no division %s", qPrintable(weight));
    }

    // Entry id -> athlete's name and center's name, as the database has them.
    QHash<qint64, QPair<QString, QString>> entrantNames()
    {
        QHash<qint64, QPair<QString, QString>> names;
        const RowSet rows = f->owner(u"select a.id, a.a_name, c.center_name from applied_athlete_data a "
                                     "join registed_center c on c.id = a.school_id where a.compet_id = :c"_s,
                                     {{u"c"_s, competition}});
        for (int r = 0; r < rows.rowCount(); ++r)
            names.insert(rows.integer(r, u"ID"_s),
                         {rows.text(r, u"A_NAME"_s), rows.text(r, u"CENTER_NAME"_s)});
        return names;
    }

    // Every division drawn (sparring by elimination, forms in cut-off rounds; the
    // single entry gold without a match; the -50kg class with a bronze match),
    // planned over two courts and published.
    void drawAndPublish()
    {
        day->makeDivisions();
        const qint64 heavy = division(kHeavy);
        day->setDivision(heavy, 1, false, 1, 0);
        day->setDivision(division(kMiddlePin, u"-50kg"_s), 1, true, 0, 0);
        const RowSet list = day->divisions();
        for (int r = 0; r < list.rowCount(); ++r) {
            const qint64 id = list.integer(r, u"ID"_s);
            const QList<DrawEntrant> entrants = CompetitionDayPlan::entrants(day->divisionEntries(id));
            const BracketDraw draw = list.integer(r, u"FORMAT"_s) == 2
                                         ? Bracket::drawPerformanceOrder(entrants, 7)
                                         : Bracket::drawElimination(entrants, 7);
            day->saveDraw(id, 7, Bracket::slotsText(draw), QString());
        }
        day->saveCourts({u"1코트"_s, u"2코트"_s});
        day->saveSettings(u"2027-03-13 09:00 18:00\n2027-03-14 09:00 18:00"_s, 2, QString());
        CompetitionDayPlan::planAndSave(*day);
        for (int r = 0; r < list.rowCount(); ++r)
            day->publish(list.integer(r, u"ID"_s));
    }

    // Every sparring match as the courts report it: the top side wins, round by
    // round, until nothing is left to play.
    void recordMatches()
    {
        const int method = int(day->resultMethods().integer(0, u"ID"_s));
        for (bool recorded = true; recorded;) {
            recorded = false;
            const RowSet rows = day->results();
            for (int r = 0; r < rows.rowCount(); ++r) {
                if (rows.integer(r, u"WINNER_ENTRY"_s) || !rows.integer(r, u"TOP_ENTRY"_s) ||
                    !rows.integer(r, u"BOTTOM_ENTRY"_s))
                    continue;
                day->setResult(int(rows.integer(r, u"MATCH_NO"_s)), rows.integer(r, u"TOP_ENTRY"_s), method,
                               u"10:3"_s);
                recorded = true;
            }
        }
    }

    // Every forms round scored as the page says who performs in it: the later in the
    // performance order, the higher the scores (five judges, the highest and lowest
    // dropped), until every final is in.
    void recordScoreSheets()
    {
        for (bool recorded = true; recorded;) {
            recorded = false;
            page->refresh();
            for (const DayDivision& d : page->standings().divisions) {
                if (d.division.format != 2 || d.standing.performers.isEmpty())
                    continue;
                const int round = int(d.standing.performers.size());
                if (d.standing.rounds.constLast().complete)
                    continue;
                const QList<qint64>& performers = d.standing.performers.constLast();
                for (int i = 0; i < performers.size(); ++i) {
                    const int base = 700 + 10 * i;
                    day->setPoomsaeScores(d.division.id, round, performers.at(i),
                                          u"%1 %2 %3 %4 %5"_s.arg(base / 100.0, 0, 'f', 2)
                                              .arg((base + 5) / 100.0, 0, 'f', 2)
                                              .arg((base + 3) / 100.0, 0, 'f', 2)
                                              .arg((base + 1) / 100.0, 0, 'f', 2)
                                              .arg((base + 9) / 100.0, 0, 'f', 2));
                }
                recorded = true;
            }
        }
    }

    // The grid's rows as texts, one list per row, in the columns shown.
    static QList<QStringList> gridTexts(const RowSet& rows)
    {
        QList<QStringList> texts;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < rows.columnCount(); ++c)
                row << rows.text(r, rows.columns().at(c));
            texts << row;
        }
        return texts;
    }

private slots:
    void init()
    {
        f = std::make_unique<AdminFixture>(u"seoul"_s);
        f->show();
        f->openPage(u"순위·메달"_s);
        page = control<AdminStandingsPage>(f->window.get(), "AdminStandingsPage");
        QVERIFY(page);
        competition = page->competitionId();
        QVERIFY(competition > 0);
        day = std::make_unique<CompetitionDay>(*f->session, competition);
        drawAndPublish();
    }
    void cleanup()
    {
        page = nullptr;
        day.reset();
        f.reset();
    }

    // Before any result only the single entry is placed; once a division's last
    // match is in, its placings are those the bracket gives: in the bracket of eight
    // where the top side always wins, gold the first position, silver the fifth,
    // bronze the third and the seventh; with a bronze match its loser gets no medal.
    void divisionPlacings()
    {
        MessageRecorder messages;
        page->refresh();
        const RowSet& before = control<DataGrid>(page, "gridStandingsDivisions")->rows();
        QCOMPARE(before.rowCount(), 8);
        QStringList states;
        for (int r = 0; r < before.rowCount(); ++r)
            states << before.text(r, u"STATE_TEXT"_s).section(u" · "_s, 0, 0);
        QCOMPARE(states.count(u"완료"_s), 1);
        QCOMPARE(states.count(u"진행 중"_s), 7);

        recordMatches();
        page->refresh();
        QCOMPARE(messages.texts(), QStringList());
        const auto athletes = entrantNames();
        const RowSet drawn = day->slotList(division(kFly));
        const auto at = [&](int position) { return athletes.value(drawn.integer(position, u"ENTRY_ID"_s)); };
        DataGrid* grid = control<DataGrid>(page, "gridStandingsDivisions");
        QVERIFY(grid->locate(u"ID"_s, division(kFly)));
        QCOMPARE(grid->text(u"STATE_TEXT"_s), u"완료"_s);
        QCOMPARE(grid->text(u"GOLD"_s), at(0).first);
        QCOMPARE(grid->text(u"SILVER"_s), at(4).first);
        QCOMPARE(grid->text(u"BRONZE"_s), at(2).first + u", "_s + at(6).first);
        // The focused division's placings with their centers.
        const QList<QStringList> fly{{u"1"_s, u"금"_s, at(0).first, at(0).second},
                                     {u"2"_s, u"은"_s, at(4).first, at(4).second},
                                     {u"3"_s, u"동"_s, at(2).first, at(2).second},
                                     {u"3"_s, u"동"_s, at(6).first, at(6).second}};
        QCOMPARE(gridTexts(control<DataGrid>(page, "gridDivisionPlacings")->rows()), fly);

        QVERIFY(grid->locate(u"ID"_s, division(kHeavy)));
        const RowSet heavy = day->divisionEntries(division(kHeavy));
        QCOMPARE(grid->text(u"GOLD"_s), heavy.text(0, u"A_NAME"_s));
        QCOMPARE(grid->text(u"SILVER"_s), QString());

        // The bronze match: its winner the one bronze, its loser fourth without a medal.
        const qint64 middle = division(kMiddlePin, u"-50kg"_s);
        QVERIFY(grid->locate(u"ID"_s, middle));
        QCOMPARE(grid->text(u"BRONZE"_s).count(u", "_s), 0);
        QVERIFY(!grid->text(u"BRONZE"_s).isEmpty());
        for (const DayDivision& d : page->standings().divisions) {
            if (d.division.id == middle)
                QCOMPARE(d.standing.placings.placings.constLast().medal, Medal::None);
        }
        QVERIFY(page->problems().isEmpty());
        QVERIFY(control<QWidget>(page, "edStandingsProblems")->isHidden());

        // The forms are still running until their finals are scored.
        int running = 0;
        for (const DayDivision& d : page->standings().divisions)
            running += d.state == DayDivision::Running;
        QCOMPARE(running, 3);
        recordScoreSheets();
        for (const DayDivision& d : page->standings().divisions)
            QCOMPARE(d.state, DayDivision::Complete);
        // Twenty forms athletes perform 20, 10, then 5; the best scored wins.
        for (const DayDivision& d : page->standings().divisions) {
            if (d.division.format != 2 || d.division.positions.size() != 20)
                continue;
            QCOMPARE(d.standing.performers.size(), 3);
            QCOMPARE(d.standing.performers.at(1).size(), 10);
            QCOMPARE(d.standing.performers.at(2).size(), 5);
            QCOMPARE(d.standing.placings.placings.constFirst().entryId,
                     d.standing.performers.at(2).constLast());
        }

        // A final's score sheet for one who did not go on is not taken, and the page
        // says so by name.
        for (const DayDivision& d : page->standings().divisions) {
            if (d.division.format != 2 || d.standing.performers.size() != 2)
                continue;
            const qint64 out = d.standing.performers.at(0).constFirst();
            QVERIFY(!d.standing.performers.at(1).contains(out));
            day->setPoomsaeScores(d.division.id, 2, out, u"9 9 9 9 9"_s);
            page->refresh();
            QCOMPARE(page->problems().size(), 1);
            const QString expected = u"— %1(%2): 이 라운드에 출전하지 않는 선수의 점수입니다."_s.arg(
                athletes.value(out).first, athletes.value(out).second);
            QVERIFY2(page->problems().constFirst().endsWith(expected),
                     qPrintable(page->problems().constFirst()));
            QVERIFY(control<QWidget>(page, "edStandingsProblems")->isVisible());
            break;
        }
        QCOMPARE(page->problems().size(), 1);
    }

    // The award list is every medal of every division; the medal table counts them
    // per center, by golds, then silvers, then bronzes; the team ranking adds each
    // medal's points as the association set them per event kind in "점수 기준".
    void medalTableAndTeamPoints()
    {
        MessageRecorder messages;
        recordMatches();
        recordScoreSheets();
        {
            const auto set = whenShown<PointRulesDialog>([](PointRulesDialog* d) {
                control<QCheckBox>(d, "chkOwn_1")->setChecked(true);
                control<QSpinBox>(d, "spinGold_1")->setValue(10);
                control<QSpinBox>(d, "spinSilver_1")->setValue(5);
                control<QSpinBox>(d, "spinBronze_1")->setValue(2);
                control<QSpinBox>(d, "spinGold_0")->setValue(4);
                control<QCheckBox>(d, "chkMedalsBreakTies")->setChecked(true);
                d->accept();
            });
            control<QPushButton>(page, "btnPointRules")->click();
        }
        QCOMPARE(messages.texts(), QStringList());
        const RowSet saved = day->pointRules();
        QStringList rules;
        for (int r = 0; r < saved.rowCount(); ++r)
            rules << u"%1:%2/%3/%4"_s.arg(saved.integer(r, u"EVENT_KIND"_s))
                         .arg(saved.integer(r, u"GOLD"_s))
                         .arg(saved.integer(r, u"SILVER"_s))
                         .arg(saved.integer(r, u"BRONZE"_s));
        rules.sort();
        QCOMPARE(rules, (QStringList{u"0:4/2/1"_s, u"1:10/5/2"_s}));

        // The awards: each division's medals, as the database names the athletes.
        const SheetTable awards = page->table(AdminStandingsPage::Awards);
        QCOMPARE(awards.header, (QStringList{u"구분"_s, u"순위"_s, u"메달"_s, u"선수(팀)"_s, u"도장"_s}));
        // 8 divisions: sparring of 5 and 8 entrants (4 medals each), of 3 (a semifinal
        // won by a bye: one bronze), of 6 with a bronze match (3), one alone (gold);
        // forms of 20 and 9 and pairs of 4 (two bronzes: 4 each).
        QCOMPARE(awards.rows.size(), 4 + 4 + 3 + 3 + 1 + 4 + 4 + 4);
        const auto names = entrantNames();
        QSet<QString> athletes;
        for (const auto& n : names)
            athletes.insert(n.first + u'/' + n.second);
        QHash<QString, int> kindOfTitle;
        const RowSet kinds =
            f->owner(u"select d.id, j.jongmok from day_division d "
                     "join applied_jongmok j on j.id = d.jongmok_id where d.compet_id = :c"_s,
                     {{u"c"_s, competition}});
        const RowSet& shown = control<DataGrid>(page, "gridStandingsDivisions")->rows();
        for (int r = 0; r < shown.rowCount(); ++r) {
            for (int k = 0; k < kinds.rowCount(); ++k) {
                if (kinds.integer(k, u"ID"_s) == shown.integer(r, u"ID"_s))
                    kindOfTitle.insert(shown.text(r, u"TITLE"_s), int(kinds.integer(k, u"JONGMOK"_s)));
            }
        }
        struct Count
        {
            int gold = 0, silver = 0, bronze = 0, points = 0;
        };
        QHash<QString, Count> byCenter;
        for (const QStringList& row : awards.rows) {
            QVERIFY2(athletes.contains(row.at(3) + u'/' + row.at(4)), qPrintable(row.join(u' ')));
            QVERIFY(kindOfTitle.contains(row.at(0)));
            const bool sparring = kindOfTitle.value(row.at(0)) == 1;
            Count& c = byCenter[row.at(4)];
            if (row.at(2) == u"금"_s) {
                ++c.gold;
                c.points += sparring ? 10 : 4;
            } else if (row.at(2) == u"은"_s) {
                ++c.silver;
                c.points += sparring ? 5 : 2;
            } else {
                QCOMPARE(row.at(2), u"동"_s);
                ++c.bronze;
                c.points += sparring ? 2 : 1;
            }
        }

        // The medal table: every center with a medal, counted as the awards say,
        // in the order of golds, silvers, bronzes.
        const SheetTable medals = page->table(AdminStandingsPage::Medals);
        QCOMPARE(medals.rows.size(), byCenter.size());
        for (int r = 0; r < medals.rows.size(); ++r) {
            const QStringList& row = medals.rows.at(r);
            const Count c = byCenter.value(row.at(1));
            QCOMPARE(row.mid(2),
                     (QStringList{QString::number(c.gold), QString::number(c.silver),
                                  QString::number(c.bronze), QString::number(c.gold + c.silver + c.bronze)}));
            if (r > 0) {
                const QStringList& above = medals.rows.at(r - 1);
                const auto key = [](const QStringList& x) {
                    return std::tuple(x.at(2).toInt(), x.at(3).toInt(), x.at(4).toInt());
                };
                QVERIFY(key(above) >= key(row));
                QCOMPARE(row.at(0).toInt() == above.at(0).toInt(), key(above) == key(row));
            }
        }
        QCOMPARE(medals.rows.constFirst().at(0), u"1"_s);

        // The team ranking: the points per event kind, highest first.
        const SheetTable team = page->table(AdminStandingsPage::Team);
        QCOMPARE(team.rows.size(), byCenter.size());
        for (int r = 0; r < team.rows.size(); ++r) {
            const QStringList& row = team.rows.at(r);
            QCOMPARE(row.at(2).toInt(), byCenter.value(row.at(1)).points);
            if (r > 0)
                QVERIFY(team.rows.at(r - 1).at(2).toInt() >= row.at(2).toInt());
        }
        // As the grid shows them.
        QCOMPARE(gridTexts(control<DataGrid>(page, "gridTeamRanking")->rows()), team.rows);
        QCOMPARE(gridTexts(control<DataGrid>(page, "gridAwards")->rows()), awards.rows);
    }

    // Each list goes out whole: the CSV file's records, the spreadsheet opened by a
    // spreadsheet reader, the PDF's text and the printed pages' text.
    void files_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("nameColumn"); // the column every row's name is in
        QTest::newRow("medal table") << int(AdminStandingsPage::Medals) << u"메달 집계"_s << 1;
        QTest::newRow("team ranking") << int(AdminStandingsPage::Team) << u"종합 순위"_s << 1;
        QTest::newRow("award list") << int(AdminStandingsPage::Awards) << u"상장 명단"_s << 3;
    }

    void files()
    {
        QFETCH(int, list);
        QFETCH(QString, title);
        QFETCH(int, nameColumn);
        MessageRecorder messages;
        recordMatches();
        recordScoreSheets();
        const auto which = AdminStandingsPage::List(list);
        const SheetTable table = page->table(which);
        QVERIFY(table.rows.size() > 3);
        QTemporaryDir dir;
        QList<QStringList> expected{table.header};
        expected << table.rows;

        const QString csv = dir.filePath(u"list.csv"_s);
        QVERIFY(page->saveCsv(which, csv));
        const QByteArray bytes = readFile(csv);
        QVERIFY(bytes.startsWith(Csv::utf8Bom()));
        QCOMPARE(Csv::records(QString::fromUtf8(bytes.mid(3))), expected);

        const QString xlsx = dir.filePath(u"list.xlsx"_s);
        QVERIFY(page->saveXlsx(which, xlsx));
        const Spreadsheet sheet = readSpreadsheet(xlsx);
        QVERIFY2(sheet.problem.isEmpty(), qPrintable(sheet.problem));
        QCOMPARE(sheet.title, title);
        QCOMPARE(sheet.rows, expected);

        const QString pdf = dir.filePath(u"list.pdf"_s);
        QVERIFY(page->savePdf(which, pdf));
        const QString printed = dir.filePath(u"printed.pdf"_s);
        {
            QPdfWriter device(printed);
            page->print(which, device);
        }
        for (const QString& path : {pdf, printed}) {
            const QString text = pdfText(path);
            QVERIFY2(text.contains(u"제9회 서울특별시장배 태권도대회"_s), qPrintable(text.left(300)));
            QVERIFY(text.contains(title));
            for (const QStringList& row : table.rows)
                QVERIFY2(text.contains(row.at(nameColumn)), qPrintable(row.at(nameColumn)));
        }
        QCOMPARE(messages.texts(), QStringList());
    }
};

QTEST_MAIN(TestAdminStandings)
#include "tst_admin_standings.moc"
