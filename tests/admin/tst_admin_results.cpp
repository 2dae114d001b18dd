// The console's results page ("경기 결과") on the second demo association's closed
// competition (embedded engine), its divisions drawn, scheduled over two courts and
// published through CompetitionDay first. Driven with the keyboard alone, as the
// association enters the day's results: the match number, Enter, the winner's key,
// the method, the score, Enter; a correction that takes away a later result; the
// entries the page refuses beside the number with nothing stored; a result cleared
// with Delete; the poomsae scores typed row by row with the round's ranking.
#include "AdminFixture.h"
#include "admin/AdminResultsPage.h"
#include "services/Bracket.h"
#include "services/CompetitionDay.h"
#include "services/CompetitionDayPlan.h"
#include "support/DialogDriver.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The division a match of the results list belongs to, with what the test needs of it.
struct MatchPick
{
    int number = 0;
    qint64 top = 0;
    qint64 bottom = 0;
};

} // namespace

class TestAdminResults : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdminFixture> f;
    std::unique_ptr<CompetitionDay> day;
    AdminResultsPage* page = nullptr;
    qint64 poomsaeDivision = 0;

    QLineEdit* edit(const char* name) const { return control<QLineEdit>(page, name); }
    QString message() const { return control<QLabel>(page, "lblResultMessage")->text(); }
    QString focused() const { return focusName(f->window.get()); }

    // Keys typed where the focus is, as a user types them: '\r' is Enter.
    void type(const QString& keys) const
    {
        for (const QChar c : keys) {
            QWidget* target = f->window->focusWidget();
            QVERIFY2(target, "nothing has the focus");
            if (c == u'\r')
                QTest::keyClick(target, Qt::Key_Return);
            else
                QTest::keyClicks(target, QString(c));
        }
    }
    // The match number typed over what the field holds, then Enter.
    void typeMatch(int number) const
    {
        QLineEdit* no = edit("edMatchNo");
        no->setFocus();
        QTest::keyClick(no, Qt::Key_A, Qt::ControlModifier);
        type(QString::number(number) + u"\r"_s);
    }

    // Per match number its winner as the server has it (0 none).
    QHash<int, qint64> storedWinners() const
    {
        const RowSet rows = day->results();
        QHash<int, qint64> winners;
        for (int r = 0; r < rows.rowCount(); ++r)
            winners.insert(int(rows.integer(r, u"MATCH_NO"_s)), rows.integer(r, u"WINNER_ENTRY"_s));
        return winners;
    }
    int resultRow(const RowSet& rows, int number) const
    {
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"MATCH_NO"_s) == number)
                return r;
        }
        return -1;
    }
    // Round-1 matches (both athletes known) of the divisions with a round 2, in
    // match-number order; `round` picks the round.
    QList<MatchPick> matchesOfRound(int round, bool known) const
    {
        const RowSet rows = day->results();
        QList<MatchPick> picks;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"ROUND_NO"_s) != round || !rows.integer(r, u"MATCH_NO"_s) ||
                rows.integer(r, u"BRONZE"_s))
                continue;
            const bool both =
                !rows.value(r, u"TOP_ENTRY"_s).isNull() && !rows.value(r, u"BOTTOM_ENTRY"_s).isNull();
            if (both == known)
                picks << MatchPick{int(rows.integer(r, u"MATCH_NO"_s)), rows.integer(r, u"TOP_ENTRY"_s),
                                   rows.integer(r, u"BOTTOM_ENTRY"_s)};
        }
        std::sort(picks.begin(), picks.end(), [](auto& a, auto& b) { return a.number < b.number; });
        return picks;
    }
    // The match after `number` on its court, by the court's order, that has no result.
    int nextOnCourt(int number) const
    {
        const RowSet matches = day->matches();
        const RowSet results = day->results();
        qint64 court = 0, seq = 0;
        for (int r = 0; r < matches.rowCount(); ++r) {
            if (matches.integer(r, u"MATCH_NO"_s) == number) {
                court = matches.integer(r, u"COURT_ID"_s);
                seq = matches.integer(r, u"COURT_SEQ"_s);
            }
        }
        int best = 0;
        qint64 bestSeq = 0;
        for (int r = 0; r < matches.rowCount(); ++r) {
            const int n = int(matches.integer(r, u"MATCH_NO"_s));
            const int row = resultRow(results, n);
            if (!n || row < 0 || matches.integer(r, u"COURT_ID"_s) != court ||
                matches.integer(r, u"COURT_SEQ"_s) <= seq || results.integer(row, u"WINNER_ENTRY"_s))
                continue;
            if (!best || matches.integer(r, u"COURT_SEQ"_s) < bestSeq) {
                best = n;
                bestSeq = matches.integer(r, u"COURT_SEQ"_s);
            }
        }
        return best;
    }
    // The round-2 match fed by two round-1 matches, both with their athletes.
    struct Feeding
    {
        MatchPick first, second;
        int later = 0;
    };
    Feeding feedingPair() const
    {
        const RowSet all = day->matches();
        const RowSet results = day->results();
        for (int r = 0; r < all.rowCount(); ++r) {
            if (all.integer(r, u"ROUND_NO"_s) != 2 || all.integer(r, u"BRONZE"_s) ||
                !all.integer(r, u"MATCH_NO"_s))
                continue;
            Feeding pair;
            pair.later = int(all.integer(r, u"MATCH_NO"_s));
            for (int s = 0; s < all.rowCount(); ++s) {
                if (all.integer(s, u"DIVISION_ID"_s) != all.integer(r, u"DIVISION_ID"_s) ||
                    all.integer(s, u"ROUND_NO"_s) != 1 || all.integer(s, u"BYE"_s))
                    continue;
                const int idx = int(all.integer(s, u"IDX"_s));
                const int n = int(all.integer(s, u"MATCH_NO"_s));
                const int row = resultRow(results, n);
                const MatchPick pick{n, results.integer(row, u"TOP_ENTRY"_s),
                                     results.integer(row, u"BOTTOM_ENTRY"_s)};
                if (idx == all.integer(r, u"TOP_SRC"_s))
                    pair.first = pick;
                if (idx == all.integer(r, u"BOTTOM_SRC"_s))
                    pair.second = pick;
            }
            if (pair.first.number && pair.second.number)
                return pair;
        }
        return {};
    }

    // The poomsae tab on the cut-off division, round 1.
    void openPoomsae() const
    {
        control<QTabWidget>(page, "resultTabs")->setCurrentIndex(1);
        auto* divisions = control<QComboBox>(page, "cbPoomsaeDivision");
        divisions->setCurrentIndex(divisions->findData(poomsaeDivision));
        QCOMPARE(divisions->currentData().toLongLong(), poomsaeDivision);
        control<QComboBox>(page, "cbPoomsaeRound")->setCurrentIndex(0);
    }
    // The division's performers in the draw's order.
    QList<qint64> performanceOrder() const
    {
        const RowSet drawn = day->slotList(poomsaeDivision);
        QList<QPair<qint64, qint64>> byPosition;
        for (int r = 0; r < drawn.rowCount(); ++r) {
            if (drawn.integer(r, u"ENTRY_ID"_s) > 0 && drawn.integer(r, u"OUT_STATE"_s) == 0)
                byPosition << qMakePair(drawn.integer(r, u"POSITION"_s), drawn.integer(r, u"ENTRY_ID"_s));
        }
        std::sort(byPosition.begin(), byPosition.end());
        QList<qint64> order;
        for (const auto& p : std::as_const(byPosition))
            order << p.second;
        return order;
    }
    // The division's score sheets of a round as the server keeps them, by entry.
    QHash<qint64, QString> storedSheets(int round) const
    {
        const RowSet rows = day->poomsaeScores();
        QHash<qint64, QString> sheets;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"DIVISION_ID"_s) == poomsaeDivision &&
                rows.integer(r, u"ROUND_NO"_s) == round)
                sheets.insert(rows.integer(r, u"ENTRY_ID"_s), rows.text(r, u"SCORES"_s));
        }
        return sheets;
    }

private slots:
    void init()
    {
        f = std::make_unique<AdminFixture>(u"seoul"_s);
        f->show();
        const int competition = f->window->competitionId();
        QVERIFY(competition > 0);
        day = std::make_unique<CompetitionDay>(*f->session, competition);
        // The day before: divisions, the nine-athlete poomsae division in cut-off
        // rounds, every division of two or more drawn, two courts planned, published.
        day->makeDivisions();
        RowSet divisions = day->divisions();
        for (int r = 0; r < divisions.rowCount(); ++r) {
            if (!divisions.integer(r, u"IS_KYORUGI"_s) && divisions.integer(r, u"ENTRY_COUNT"_s) == 9) {
                poomsaeDivision = divisions.integer(r, u"ID"_s);
                day->setDivision(poomsaeDivision, 2, false, 0, 0);
            }
        }
        QVERIFY(poomsaeDivision);
        divisions = day->divisions();
        QList<qint64> drawn;
        for (int r = 0; r < divisions.rowCount(); ++r) {
            const qint64 id = divisions.integer(r, u"ID"_s);
            const QList<DrawEntrant> entrants = CompetitionDayPlan::entrants(day->divisionEntries(id));
            if (entrants.size() < 2)
                continue;
            const quint64 seed = 20270313 + quint64(id);
            const BracketDraw draw = divisions.integer(r, u"FORMAT"_s) == 2
                                         ? Bracket::drawPerformanceOrder(entrants, seed)
                                         : Bracket::drawElimination(entrants, seed);
            day->saveDraw(id, seed, Bracket::slotsText(draw), QString());
            drawn << id;
        }
        day->saveCourts({u"1코트"_s, u"2코트"_s});
        day->saveSettings(u"2027-03-13 09:00 18:00\n2027-03-14 09:00 17:00"_s, 2, QString());
        CompetitionDayPlan::planAndSave(*day);
        for (qint64 id : std::as_const(drawn))
            day->publish(id);

        f->openPage(u"경기 결과"_s);
        page = control<AdminResultsPage>(f->window.get(), "AdminResultsPage");
        QVERIFY(page);
        QCOMPARE(page->competitionId(), competition);
        QVERIFY(page->results().rowCount() > 0);
        QCOMPARE(focused(), u"edMatchNo"_s);
    }
    void cleanup()
    {
        page = nullptr;
        day.reset();
        f.reset();
    }

    // A result typed with the keys alone: stored as typed, listed, and the number
    // field holds the court's next match without a result.
    void keyboardEntry_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("keys"); // after the winner's key, '\r' for Enter
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("score");
        QTest::newRow("청, the default method, a score") << 1 << u"\r12:7\r"_s << u"점수승"_s << u"12:7"_s;
        QTest::newRow("홍, method by its number, no score") << 2 << u"2\r"_s << u"기권승"_s << QString();
        QTest::newRow("홍, method by its letter on the Korean keyboard")
            << 2 << u"t\r3:1\r"_s << u"실격승"_s << u"3:1"_s;
        QTest::newRow("letter again: the next method alike")
            << 1 << u"ww\r\r"_s << u"주심직권승"_s << QString();
    }
    void keyboardEntry()
    {
        QFETCH(int, side);
        QFETCH(QString, keys);
        QFETCH(QString, method);
        QFETCH(QString, score);
        const MatchPick match = matchesOfRound(1, true).value(0);
        QVERIFY(match.number);
        const int next = nextOnCourt(match.number);
        QVERIFY(next);
        MessageRecorder messages;

        typeMatch(match.number);
        QCOMPARE(focused(), u"edWinner"_s);
        QVERIFY2(message().isEmpty(), qPrintable(message()));
        QVERIFY(control<QLabel>(page, "lblTop")
                    ->text()
                    .contains(day->results().text(resultRow(day->results(), match.number), u"TOP_NAME"_s)));
        type(QString::number(side));
        QCOMPARE(focused(), u"cbMethod"_s);
        type(keys);

        QCOMPARE(messages.texts(), QStringList());
        const RowSet stored = day->results();
        const int row = resultRow(stored, match.number);
        QCOMPARE(stored.integer(row, u"WINNER_ENTRY"_s), side == 1 ? match.top : match.bottom);
        QCOMPARE(stored.text(row, u"METHOD_NAME"_s), method);
        QCOMPARE(stored.value(row, u"SCORE"_s).isNull(), score.isEmpty());
        QCOMPARE(stored.text(row, u"SCORE"_s), score);
        QCOMPARE(focused(), u"edMatchNo"_s);
        QCOMPARE(edit("edMatchNo")->text(), QString::number(next));
        auto* grid = control<DataGrid>(page, "gridResults");
        QVERIFY(grid->locate(u"MATCH_NO"_s, match.number));
        QVERIFY(grid->text(u"WINNER_TEXT"_s).startsWith(side == 1 ? u"청"_s : u"홍"_s));
        QCOMPARE(grid->text(u"METHOD_NAME"_s), method);
    }

    // A round-1 result corrected from the list (the row chosen, Enter, the other
    // winner) after the round-2 match it fed was recorded: once confirmed the
    // server takes the later result away and the page names it; declined, nothing
    // changes.
    void correctionClearsLaterResult_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    void correctionClearsLaterResult()
    {
        QFETCH(bool, confirmed);
        const Feeding pair = feedingPair();
        QVERIFY2(pair.later, "no round-2 match fed by two played matches");
        MessageRecorder messages;
        for (const MatchPick& m : {pair.first, pair.second}) {
            typeMatch(m.number);
            type(u"1\r\r"_s);
        }
        typeMatch(pair.later);
        QCOMPARE(focused(), u"edWinner"_s);
        type(u"1\r10:2\r"_s);
        const QHash<int, qint64> before = storedWinners();
        QCOMPARE(before.value(pair.later), pair.first.top);
        QCOMPARE(messages.texts(), QStringList());

        // The first match chosen in the list and typed again: 홍 wins.
        auto* grid = control<DataGrid>(page, "gridResults");
        grid->view()->setFocus();
        QVERIFY(grid->locate(u"MATCH_NO"_s, pair.first.number));
        QTest::keyClick(grid->view(), Qt::Key_Return);
        QCOMPARE(edit("edMatchNo")->text(), QString::number(pair.first.number));
        QCOMPARE(focused(), u"edWinner"_s);
        QVERIFY(message().contains(u"이미 결과"_s));
        messages.setNextAnswer(confirmed);
        type(u"2\r\r"_s);

        const QHash<int, qint64> after = storedWinners();
        QCOMPARE(messages.messages().value(0).kind, Messages::Kind::Confirmation);
        if (!confirmed) {
            QCOMPARE(after, before);
            QCOMPARE(messages.count(), 1);
            return;
        }
        QCOMPARE(after.value(pair.first.number), pair.first.bottom);
        QCOMPARE(after.value(pair.later), 0);
        QCOMPARE(after.value(pair.second.number), pair.second.top);
        // Said in the information box and beside the number.
        QCOMPARE(messages.count(), 2);
        QVERIFY2(messages.last().contains(u"경기 %1번"_s.arg(pair.later)), qPrintable(messages.last()));
        QVERIFY2(message().contains(u"경기 %1번"_s.arg(pair.later)), qPrintable(message()));
        QVERIFY(grid->locate(u"MATCH_NO"_s, pair.later));
        QCOMPARE(grid->text(u"WINNER_TEXT"_s), QString());
    }

    // What cannot take a result is said beside the number: the field keeps what
    // was typed and nothing is stored.
    void refusedEntry_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("keys"); // typed after the number's Enter
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("focus");
        QTest::newRow("athletes not known yet")
            << u"round 2"_s << QString() << u"아직 정해지지"_s << u"edMatchNo"_s;
        QTest::newRow("no such match") << u"none"_s << QString() << u"경기가 없습니다"_s << u"edMatchNo"_s;
        QTest::newRow("a cut-off division's round")
            << u"poomsae"_s << QString() << u"품새 채점"_s << u"edMatchNo"_s;
        QTest::newRow("a walkover from the weigh-in")
            << u"walkover"_s << QString() << u"계체 탈락"_s << u"edMatchNo"_s;
        QTest::newRow("the server refuses the score")
            << u"round 1"_s << u"1\r"_s + QString(31, u'9') + u"\r"_s << u"30자"_s << u"edScore"_s;
    }
    void refusedEntry()
    {
        QFETCH(QString, which);
        QFETCH(QString, keys);
        QFETCH(QString, said);
        QFETCH(QString, focus);
        int number = 0;
        if (which == u"round 2"_s) {
            number = matchesOfRound(2, false).value(0).number;
        } else if (which == u"none"_s) {
            number = 9999;
        } else if (which == u"round 1"_s) {
            number = matchesOfRound(1, true).value(0).number;
        } else if (which == u"poomsae"_s) {
            const RowSet matches = day->matches();
            for (int r = 0; r < matches.rowCount() && !number; ++r) {
                if (matches.integer(r, u"DIVISION_ID"_s) == poomsaeDivision)
                    number = int(matches.integer(r, u"MATCH_NO"_s));
            }
        } else {
            // A kyorugi athlete of a round-1 match absent at the weigh-in.
            for (const MatchPick& m : matchesOfRound(1, true)) {
                try {
                    day->weighIn(m.top, QString(), true);
                    number = m.number;
                    break;
                } catch (const DbError&) {
                    // not a weight class's athlete: the next match
                }
            }
            page->refresh();
        }
        QVERIFY2(number, qPrintable(which));
        const QHash<int, qint64> before = storedWinners();
        MessageRecorder messages;

        typeMatch(number);
        type(keys);

        QVERIFY2(message().contains(said), qPrintable(message()));
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(edit("edMatchNo")->text(), QString::number(number));
        QCOMPARE(focused(), focus);
        if (!keys.isEmpty())
            QCOMPARE(edit("edScore")->text(), QString(31, u'9'));
        QCOMPARE(storedWinners(), before);
    }

    // Delete on a result in the list clears it once confirmed.
    void deleteClearsResult()
    {
        const MatchPick match = matchesOfRound(1, true).value(0);
        MessageRecorder messages;
        typeMatch(match.number);
        type(u"2\r\r"_s);
        QCOMPARE(storedWinners().value(match.number), match.bottom);
        auto* grid = control<DataGrid>(page, "gridResults");
        grid->view()->setFocus();
        QVERIFY(grid->locate(u"MATCH_NO"_s, match.number));
        QTest::keyClick(grid->view(), Qt::Key_Delete);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().constFirst().kind, Messages::Kind::Confirmation);
        QCOMPARE(storedWinners().value(match.number), 0);
        QVERIFY(grid->locate(u"MATCH_NO"_s, match.number));
        QCOMPARE(grid->text(u"WINNER_TEXT"_s), QString());
    }
    // "구분 마감" on the division chosen in the filter: taken once every match of it
    // is decided (then its matches refuse results), refused by the server while one
    // is still open.
    void closeDivision_data()
    {
        QTest::addColumn<bool>("allDecided");
        QTest::newRow("every match decided") << true;
        QTest::newRow("a match still open") << false;
    }
    void closeDivision()
    {
        QFETCH(bool, allDecided);
        // The elimination division with the fewest numbered matches.
        QHash<qint64, QList<int>> numbers;
        RowSet rows = day->results();
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.integer(r, u"MATCH_NO"_s))
                numbers[rows.integer(r, u"DIVISION_ID"_s)] << int(rows.integer(r, u"MATCH_NO"_s));
        }
        qint64 division = 0;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
            if (!division || it.value().size() < numbers.value(division).size())
                division = it.key();
        }
        QVERIFY(division);
        QList<int> toRecord = numbers.value(division);
        std::sort(toRecord.begin(), toRecord.end());
        if (!allDecided)
            toRecord.removeLast();
        MessageRecorder messages;
        // In the order of the schedule, each match's pair is known by its turn.
        for (int number : std::as_const(toRecord)) {
            typeMatch(number);
            type(u"1\r\r"_s);
        }
        QCOMPARE(messages.texts(), QStringList());
        auto* filter = control<QComboBox>(page, "cbResultDivision");
        filter->setCurrentIndex(filter->findData(division));
        control<QPushButton>(page, "btnCloseDivision")->click();

        rows = day->results();
        const int row = resultRow(rows, numbers.value(division).constFirst());
        QCOMPARE(rows.integer(row, u"CLOSED"_s), allDecided ? 1 : 0);
        QCOMPARE(messages.messages().constFirst().kind, Messages::Kind::Confirmation);
        QCOMPARE(messages.count(), allDecided ? 1 : 2);
        if (!allDecided) {
            QVERIFY2(messages.last().contains(u"마감할 수 없습니다"_s), qPrintable(messages.last()));
            return;
        }
        typeMatch(numbers.value(division).constFirst());
        QVERIFY2(message().contains(u"마감"_s), qPrintable(message()));
        QCOMPARE(focused(), u"edMatchNo"_s);
    }
    // "결과 방식 추가": a new name joins the list and is the method chosen; a name
    // already there is refused in the server's words and nothing is added.
    void addMethod_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("a new method") << u"감점승"_s << true;
        QTest::newRow("one already there") << u"기권승"_s << false;
    }
    void addMethod()
    {
        QFETCH(QString, name);
        QFETCH(bool, added);
        const int before = day->resultMethods().rowCount();
        MessageRecorder messages;
        const auto watch = whenShown<QDialog>([&name](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), u"ResultMethodDialog"_s);
            auto* edit = control<QLineEdit>(dialog, "edMethodName");
            edit->setFocus();
            typeText(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        control<QPushButton>(page, "btnAddMethod")->click();
        const RowSet methods = day->resultMethods();
        QCOMPARE(methods.rowCount(), before + (added ? 1 : 0));
        auto* method = control<QComboBox>(page, "cbMethod");
        if (added) {
            QCOMPARE(messages.texts(), QStringList());
            QCOMPARE(method->currentText(), u"%1 %2"_s.arg(methods.rowCount()).arg(name));
        } else {
            QCOMPARE(messages.texts(), QStringList{u"이미 있는 결과 방식입니다."_s});
        }
    }

    // The poomsae division's rules set in the form, then the first three performers'
    // sheets typed one line each with Enter: stored as the server keeps them, the
    // focus on to the next performer, and the round's ranking by the tie rule
    // chosen (A and B have the same counted total; A the higher total of all
    // scores, B the higher single score).
    void poomsaeScoresAndRanking_data()
    {
        QTest::addColumn<int>("tieRule");
        QTest::addColumn<QList<int>>("places"); // of A, B, C
        QTest::newRow("0 전체 점수 합") << 0 << QList<int>{2, 3, 1};
        QTest::newRow("1 최고 점수") << 1 << QList<int>{3, 2, 1};
        QTest::newRow("2 공동 순위") << 2 << QList<int>{2, 2, 1};
    }
    void poomsaeScoresAndRanking()
    {
        QFETCH(int, tieRule);
        QFETCH(QList<int>, places);
        MessageRecorder messages;
        openPoomsae();
        control<QSpinBox>(page, "spinJudges")->setValue(5);
        control<QCheckBox>(page, "chkDropHighLow")->setChecked(true);
        control<QComboBox>(page, "cbTieRule")->setCurrentIndex(tieRule);
        control<QPushButton>(page, "btnSaveRules")->click();
        const RowSet rules = day->poomsaeRules();
        bool saved = false;
        for (int r = 0; r < rules.rowCount(); ++r) {
            if (rules.integer(r, u"DIVISION_ID"_s) == poomsaeDivision) {
                saved = rules.integer(r, u"JUDGES"_s) == 5 && rules.integer(r, u"DROP_HIGH_LOW"_s) == 1 &&
                        rules.integer(r, u"TIE_RULE"_s) == tieRule;
            }
        }
        QVERIFY(saved);

        const QList<qint64> order = performanceOrder();
        QVERIFY(order.size() >= 3);
        auto* performers = control<DataGrid>(page, "gridPerformers");
        QCOMPARE(performers->integer(u"ENTRY_ID"_s), order.at(0));
        edit("edScores")->setFocus();
        type(u"6 7 7 7 9\r5 7 7 7 9.5\r8 8 8 8 8\r"_s);

        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(focused(), u"edScores"_s);
        QCOMPARE(performers->integer(u"ENTRY_ID"_s), order.at(3));
        const QHash<qint64, QString> stored = storedSheets(1);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.value(order.at(0)), u"6.00 7.00 7.00 7.00 9.00"_s);
        QCOMPARE(stored.value(order.at(1)), u"5.00 7.00 7.00 7.00 9.50"_s);
        auto* ranking = control<DataGrid>(page, "gridRanking");
        QCOMPARE(ranking->rowCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(ranking->locate(u"ENTRY_ID"_s, order.at(i)));
            QCOMPARE(ranking->integer(u"PLACE"_s), places.at(i));
        }
        QVERIFY(ranking->locate(u"ENTRY_ID"_s, order.at(0)));
        QCOMPARE(ranking->text(u"TOTAL"_s), u"21.00"_s);
        QCOMPARE(ranking->text(u"AVERAGE"_s), u"7.00"_s);
        QVERIFY(
            control<QLabel>(page, "lblRoundState")->text().startsWith(u"채점 3 / %1명"_s.arg(order.size())));
        // The fourth performer's sheet counts in the ranking while it is typed,
        // before Enter stores it.
        type(u"9 9 9 9 9"_s);
        QCOMPARE(ranking->rowCount(), 4);
        QVERIFY(ranking->locate(u"ENTRY_ID"_s, order.at(3)));
        QCOMPARE(ranking->integer(u"PLACE"_s), 1);
        QCOMPARE(ranking->text(u"NOTE"_s), u"입력 중"_s);
        QCOMPARE(storedSheets(1).size(), 3);
    }

    // A line that is not one score per judge is refused beside it, kept as typed,
    // and nothing is stored; the performer stays the same.
    void poomsaeScoresRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::newRow("too few scores") << u"7.65 8.1"_s << u"심판 5명"_s;
        QTest::newRow("a score over ten") << u"7 8 9 10.5 8"_s << u"10.5"_s;
        QTest::newRow("three decimals") << u"7.655 8 9 9 8"_s << u"7.655"_s;
    }
    void poomsaeScoresRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        MessageRecorder messages;
        openPoomsae();
        const qint64 first = performanceOrder().value(0);
        QLineEdit* scores = edit("edScores");
        scores->setFocus();
        type(typed + u"\r"_s);
        QVERIFY2(control<QLabel>(page, "lblScoreMessage")->text().contains(said),
                 qPrintable(control<QLabel>(page, "lblScoreMessage")->text()));
        QCOMPARE(scores->text(), typed);
        QCOMPARE(control<DataGrid>(page, "gridPerformers")->integer(u"ENTRY_ID"_s), first);
        QCOMPARE(storedSheets(1).size(), 0);
        QCOMPARE(messages.texts(), QStringList());
    }

    // Round 1 scored for everyone: round 2 performs those going on, the better half
    // best first; the final scored, "구분 마감" closes the division.
    void poomsaeNextRound()
    {
        MessageRecorder messages;
        openPoomsae();
        const QList<qint64> order = performanceOrder();
        edit("edScores")->setFocus();
        // Performer i scores 6 + i/10 from every judge: the later, the better.
        for (int i = 0; i < order.size(); ++i)
            type(QString(u"%1 "_s.arg(6 + i / 10.0, 0, 'f', 1)).repeated(5).trimmed() + u"\r"_s);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(storedSheets(1).size(), order.size());
        control<QComboBox>(page, "cbPoomsaeRound")->setCurrentIndex(1);
        const RowSet& listed = control<DataGrid>(page, "gridPerformers")->rows();
        QList<qint64> expected;
        for (int i = 0; i < order.size() / 2; ++i)
            expected << order.at(order.size() - 1 - i);
        QList<qint64> shown;
        for (int r = 0; r < listed.rowCount(); ++r)
            shown << listed.integer(r, u"ENTRY_ID"_s);
        QCOMPARE(shown, expected);

        edit("edScores")->setFocus();
        for (int i = 0; i < expected.size(); ++i)
            type(u"8 8 8 8 %1\r"_s.arg(9 - i));
        QCOMPARE(storedSheets(2).size(), expected.size());
        control<QPushButton>(page, "btnClosePoomsae")->click();
        QCOMPARE(messages.count(), 1); // the confirmation
        const RowSet sheets = day->poomsaeScores();
        for (int r = 0; r < sheets.rowCount(); ++r) {
            if (sheets.integer(r, u"DIVISION_ID"_s) == poomsaeDivision)
                QCOMPARE(sheets.integer(r, u"CLOSED"_s), 1);
        }
    }
};

QTEST_MAIN(TestAdminResults)
#include "tst_admin_results.moc"
