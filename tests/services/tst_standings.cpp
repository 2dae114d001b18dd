// Where a division stands from its draw and what the courts reported: an
// elimination bracket complete or not, a walkover, a corrected result, two bronzes
// against a bronze match; a cut-off division over its rounds with a tie at the cut;
// a division of one entrant; and which divisions the medal table takes. Draws,
// results and score sheets are short texts so that each row reads as the sheets of
// the day.
#include "services/Standings.h"

#include "ResultsText.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// "1/11=7.5 2/12=8": round/entry=score, one judge's sheet each.
QHash<int, QList<ScoreSheet>> sheets(const QString& text)
{
    QHash<int, QList<ScoreSheet>> byRound;
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'=');
        const QStringList where = parts.at(0).split(u'/');
        // Scores become whole hundredths: 8.9 times 100 may fall just short of 890 in floating
        // point and qRound restores it, so equal sheets such as the two 8.6s compare equal. A
        // repeated round and entry appends another sheet.
        byRound[where.at(0).toInt()] << ScoreSheet{where.at(1).toLongLong(),
                                                   {qRound(parts.at(1).toDouble() * 100)}};
    }
    return byRound;
}

// Each problem in the operator's words.
QString problemsText(const QList<PlacingProblem>& problems)
{
    QStringList items;
    for (const PlacingProblem& p : problems)
        items << Placings::problemText(p);
    // No problems give an empty string, which equals the rows' QString().
    return items.join(u" / "_s);
}

// "1,2,3 | 1,2": the performers of each round reached.
QString performersText(const QList<QList<qint64>>& rounds)
{
    QStringList items;
    for (const QList<qint64>& round : rounds) {
        QStringList ids;
        for (const qint64 id : round)
            ids << QString::number(id);
        items << ids.join(u',');
    }
    // Rounds are joined by " | " and entrants by commas.
    return items.join(u" | "_s);
}

// Always id 2 and event kind 2, which divisionResults expects back as "2 k2".
StandingsDivision cutOff(const QList<qint64>& order, const QList<qint64>& out, bool bronzeMatch,
                         const QList<int>& units, const QString& scores)
{
    StandingsDivision d;
    d.id = 2;
    d.eventKind = 2;
    d.format = 2;
    d.bronzeMatch = bronzeMatch;
    d.positions = order;
    d.out = QSet<qint64>(out.cbegin(), out.cend());
    d.roundUnits = units;
    d.sheets = sheets(scores);
    d.rules = PoomsaeRules{1, false, PoomsaeTie::AllScores};
    return d;
}

} // namespace

class TestStandings : public QObject
{
    Q_OBJECT

private slots:
    void elimination_data()
    {
        QTest::addColumn<QList<qint64>>("positions");
        QTest::addColumn<QList<qint64>>("out");
        QTest::addColumn<bool>("bronzeMatch");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("placings");
        QTest::addColumn<QString>("problems");
        const QList<qint64> four{1, 2, 3, 4};
        const QList<qint64> none;

        // Read as round.match:winner: 1 beats 2, 4 beats 3, and 4 beats 1 in the final; without a
        // bronze match both semifinal losers take bronze.
        QTest::newRow("complete, two bronzes")
            << four << none << false << u"1.0:1 1.1:4 2.0:4"_s << u"1G4 2S1 3B2 3B3"_s << QString();
        QTest::newRow("final still to play")
            << four << none << false << u"1.0:1 1.1:4"_s << u"incomplete"_s << QString();
        // Entry 2 is out, so 1 goes through with no result for 1.0; 3 beats 4 and then 1, and 2 is
        // placed nowhere.
        QTest::newRow("walkover: the one out is placed nowhere")
            << four << QList<qint64>{2} << false << u"1.1:3 2.0:3"_s << u"1G3 2S1 3B4"_s << QString();
        // The later 1.0:2 replaces 1.0:1, so 2 reaches the final, which 4 still won: 2 takes
        // silver and 1 drops to bronze.
        QTest::newRow("corrected semifinal, the final still fits")
            << four << none << false << u"1.0:1 1.1:4 2.0:4 1.0:2"_s << u"1G4 2S2 3B1 3B3"_s << QString();
        // Now the final's recorded winner 1 no longer plays in it, so the division is incomplete
        // and one problem is reported.
        QTest::newRow("corrected semifinal, the final no longer fits")
            << four << none << false << u"1.0:1 1.1:4 2.0:1 1.0:2"_s << u"incomplete"_s
            << u"2회전 1경기: 기록된 승자가 이 경기의 선수가 아닙니다."_s;
        // Match 2.1 is between the semifinal losers: 3 beats 2, so only 3 takes bronze and 2 is
        // fourth without a medal.
        QTest::newRow("bronze match")
            << four << none << true << u"1.0:1 1.1:4 2.0:4 2.1:3"_s << u"1G4 2S1 3B3 4-2"_s << QString();
        QTest::newRow("bronze match still to play")
            << four << none << true << u"1.0:1 1.1:4 2.0:4"_s << u"incomplete"_s << QString();
        // Zeros are empty slots: 1, 4 and 5 pass round one unopposed and 2 beats 3; then 1 beats
        // 2, 5 beats 4, and 5 beats 1. Entry 3 gets no place.
        QTest::newRow("five in eight, byes")
            << QList<qint64>{1, 0, 2, 3, 4, 0, 5, 0} << none << false << u"1.1:2 2.0:1 2.1:5 3.0:5"_s
            << u"1G5 2S1 3B2 3B4"_s << QString();
        QTest::newRow("solo: gold without a match")
            << QList<qint64>{7} << none << false << QString() << u"1G7"_s << QString();
        // An empty draw is incomplete rather than an empty list of placings.
        QTest::newRow("not drawn") << none << none << false << QString() << u"incomplete"_s << QString();
    }

    void elimination()
    {
        QFETCH(QList<qint64>, positions);
        QFETCH(QList<qint64>, out);
        QFETCH(bool, bronzeMatch);
        QFETCH(QString, results);
        // Only the fields elimination needs are set; comparing id shows the standing carries its
        // division's id.
        StandingsDivision d;
        d.id = 1;
        d.eventKind = 1;
        d.bronzeMatch = bronzeMatch;
        d.positions = positions;
        d.out = QSet<qint64>(out.cbegin(), out.cend());
        d.results = resultsOf(results);
        const DivisionStanding standing = Standings::divisionStanding(d);
        QCOMPARE(standing.id, 1);
        QTEST(placingsText(standing.placings), "placings");
        QTEST(problemsText(standing.problems), "problems");
    }

    void cutOffRounds_data()
    {
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<QList<qint64>>("out");
        QTest::addColumn<bool>("bronzeMatch");
        QTest::addColumn<QList<int>>("units");
        QTest::addColumn<QString>("scores");
        QTest::addColumn<QString>("performers");
        QTest::addColumn<QString>("placings");
        QTest::addColumn<QString>("problems");
        const QList<qint64> four{11, 12, 13, 14};
        const QList<qint64> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        const QList<qint64> none;
        const QString fourScored = u"1/11=7 1/12=8 1/13=9 1/14=6"_s;
        // Entries 5 and 6 share fifth place: both go on with the first four.
        const QString firstRound =
            u"1/1=9 1/2=8.9 1/3=8.8 1/4=8.7 1/5=8.6 1/6=8.6 1/7=8 1/8=7.9 1/9=7.8 1/10=7.7"_s;
        const QString final = u" 2/6=9.5 2/5=9.4 2/4=9.3 2/3=9.2 2/2=9.1 2/1=9"_s;
        const QString round1 = u"1,2,3,4,5,6,7,8,9,10"_s;

        // Sheets rank 13, 12, 11, 14; without a bronze match third and fourth both take bronze,
        // and with one only third does.
        QTest::newRow("one round, two bronzes") << four << none << false << QList<int>{4} << fourScored
                                                << u"11,12,13,14"_s << u"1G13 2S12 3B11 4B14"_s << QString();
        QTest::newRow("one round, one bronze") << four << none << true << QList<int>{4} << fourScored
                                               << u"11,12,13,14"_s << u"1G13 2S12 3B11"_s << QString();
        QTest::newRow("one round, a sheet missing")
            << four << none << false << QList<int>{4} << u"1/11=7 1/12=8 1/13=9"_s << u"11,12,13,14"_s
            << u"incomplete"_s << QString();
        // With 14 out it leaves the performers, so the three sheets that were incomplete in the
        // row above now suffice.
        QTest::newRow("the one out does not perform")
            << four << QList<qint64>{14} << false << QList<int>{4} << u"1/11=7 1/12=8 1/13=9"_s
            << u"11,12,13"_s << u"1G13 2S12 3B11"_s << QString();
        // With no round-two sheets the placings stay incomplete, though round two's six performers
        // are already known.
        QTest::newRow("tie at the cut: six go on")
            << ten << none << false << QList<int>{10, 5} << firstRound << round1 + u" | 1,2,3,4,5,6"_s
            << u"incomplete"_s << QString();
        // Placings follow the final's sheets alone, 6 at 9.5 down to 1 at 9, the reverse of the
        // first round.
        QTest::newRow("two rounds, final scored")
            << ten << none << false << QList<int>{10, 5} << firstRound + final << round1 + u" | 1,2,3,4,5,6"_s
            << u"1G6 2S5 3B4 4B3"_s << QString();
        // section keeps the first nine items, so entry 10 is unscored, round two is never reached
        // and entry 6's final sheet is reported.
        QTest::newRow("first round not complete: a final sheet is early")
            << ten << none << false << QList<int>{10, 5} << firstRound.section(u' ', 0, 8) + u" 2/6=9.5"_s
            << round1 << u"incomplete"_s << u"참가 6: 이 라운드에 출전하지 않는 선수의 점수입니다."_s;
        // Entry 7's 9.9 is reported but changes no placing, so a stray sheet leaves the division
        // complete.
        QTest::newRow("final scored for one who did not go on")
            << ten << none << false << QList<int>{10, 5} << firstRound + final + u" 2/7=9.9"_s
            << round1 + u" | 1,2,3,4,5,6"_s << u"1G6 2S5 3B4 4B3"_s
            << u"참가 7: 이 라운드에 출전하지 않는 선수의 점수입니다."_s;
        QTest::newRow("solo: gold without a performance")
            << QList<qint64>{7} << none << false << QList<int>{1} << QString() << u"7"_s << u"1G7"_s
            << QString();
    }

    void cutOffRounds()
    {
        QFETCH(QList<qint64>, order);
        QFETCH(QList<qint64>, out);
        QFETCH(bool, bronzeMatch);
        QFETCH(QList<int>, units);
        QFETCH(QString, scores);
        const DivisionStanding standing =
            Standings::divisionStanding(cutOff(order, out, bronzeMatch, units, scores));
        QTEST(performersText(standing.performers), "performers");
        // Each reached round must have a round record beside its performers list.
        QCOMPARE(standing.rounds.size(), standing.performers.size());
        QTEST(placingsText(standing.placings), "placings");
        QTEST(problemsText(standing.problems), "problems");
    }

    // Only complete divisions count for the medals, each with its event kind.
    void divisionResults()
    {
        StandingsDivision done;
        done.id = 10;
        done.eventKind = 1;
        done.positions = {1, 2};
        done.results = resultsOf(u"1.0:2"_s);
        // The copy differs only in its id and in having no results.
        StandingsDivision waiting = done;
        waiting.id = 11;
        waiting.results.clear();
        // Sheets of 8, 9 and 7 rank 22, 21, 23, with one bronze for three entrants.
        const StandingsDivision poomsae = cutOff({21, 22, 23}, {}, false, {3}, u"1/21=8 1/22=9 1/23=7"_s);
        const QList<StandingsDivision> divisions{done, waiting, poomsae};
        // Standings are passed in the same order as divisions, one for each.
        QList<DivisionStanding> standings;
        for (const StandingsDivision& d : divisions)
            standings << Standings::divisionStanding(d);

        QStringList got;
        for (const DivisionResult& r : Standings::divisionResults(divisions, standings)) {
            got << u"%1 k%2: %3"_s.arg(r.divisionId)
                       .arg(r.eventKind)
                       .arg(placingsText(DivisionPlacings{true, r.placings}));
        }
        // Division 11 has no final result and is left out; the others keep their order and their
        // own event kinds.
        QCOMPARE(got, (QStringList{u"10 k1: 1G2 2S1"_s, u"2 k2: 1G22 2S21 3B23"_s}));
    }
};

QTEST_GUILESS_MAIN(TestStandings)
#include "tst_standings.moc"
