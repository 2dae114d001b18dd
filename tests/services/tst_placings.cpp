// The results' rules without a database: who goes on in a bracket (byes, walkovers,
// results that do not fit, a corrected result), a division's placings (one or two
// bronzes, a bronze match, one and two entrants), the poomsae judges' scores (drops,
// each tie rule, the cut-off, the final's medals), the medal table and the team
// points. Brackets, results and expectations are written as short texts so that
// each row reads as the sheet a referee would fill in.
#include "services/Placings.h"

#include "ResultsText.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Gives "?" for a side not known yet, "_" for nobody, and the entry id otherwise.
QString sideText(const MatchSide& side)
{
    switch (side.state) {
    case MatchSide::Open:
        return u"?"_s;
    case MatchSide::Nobody:
        return u"_"_s;
    case MatchSide::Entrant:
        break;
    }
    return QString::number(side.entryId);
}

// "1.0 1-2 =1": round.index (b for the bronze match), the sides (? not known yet,
// _ nobody), then =winner when played, bye=, wo= for a walkover, "none" when
// nobody comes on, nothing while it waits.
QString matchesText(const BracketProgress& progress)
{
    QStringList items;
    for (const MatchOutcome& m : progress.matches) {
        QString decision;
        switch (m.decision) {
        case MatchOutcome::Waiting:
            break;
        case MatchOutcome::Played:
            decision = u" =%1"_s.arg(m.winner);
            break;
        case MatchOutcome::Bye:
            decision = u" bye=%1"_s.arg(m.winner);
            break;
        case MatchOutcome::Walkover:
            decision = u" wo=%1"_s.arg(m.winner);
            break;
        case MatchOutcome::NoOneOn:
            decision = u" none"_s;
            break;
        }
        // The bronze match gets a "b" after its index. For example, "2.1b 2-3 =3" is round 2,
        // match 1, the bronze match, won by 3.
        items << u"%1.%2%3 %4-%5%6"_s.arg(m.round)
                     .arg(m.index)
                     .arg(m.bronze ? u"b"_s : QString())
                     .arg(sideText(m.top), sideText(m.bottom), decision);
    }
    return items.join(u"; "_s);
}

QString problemsText(const QList<PlacingProblem>& problems)
{
    QStringList items;
    for (const PlacingProblem& p : problems) {
        // Looked up by p.kind, so these words follow the order of the kinds' values.
        static const QStringList kinds{u"nomatch"_s,       u"notready"_s, u"notentrant"_s, u"decided"_s,
                                       u"notperforming"_s, u"twice"_s,    u"judges"_s,     u"range"_s};
        items << (p.round > 0
                      ? u"%1@%2.%3:%4"_s.arg(kinds.at(p.kind)).arg(p.round).arg(p.index).arg(p.entryId)
                      : u"%1:%2"_s.arg(kinds.at(p.kind)).arg(p.entryId));
    }
    return items.join(u' ');
}

// "1:7.5,8,8.25 2:..." -> score sheets (scores in points, kept in hundredths).
QList<ScoreSheet> sheets(const QString& text)
{
    QList<ScoreSheet> list;
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        // The part before the colon is the entry id, and the comma-separated scores follow it.
        ScoreSheet sheet{parts.at(0).toLongLong(), {}};
        for (const QString& score : parts.at(1).split(u','))
            sheet.scores << qRound(score.toDouble() * 100);
        list << sheet;
    }
    return list;
}

// "1.3=2400 2.1=2350": per rank its place, the entry and the counted total.
QString rankingText(const PoomsaeRound& round)
{
    QStringList items;
    for (const PoomsaeRank& r : round.ranking)
        items << u"%1.%2=%3"_s.arg(r.place).arg(r.entryId).arg(r.total);
    return items.join(u' ');
}

// "k2 G101 S201 B301 -401" -> a division of event kind 2 with its medals (- none).
// An entry's center is its id divided by 100.
QList<DivisionResult> divisions(const QString& text)
{
    QList<DivisionResult> list;
    for (const QString& line : text.split(u'|', Qt::SkipEmptyParts)) {
        DivisionResult division;
        // Divisions are numbered 1, 2, … in the order written. Event kind defaults to 1 unless a k
        // item changes it.
        division.divisionId = list.size() + 1;
        division.eventKind = 1;
        for (const QString& item : line.split(u' ', Qt::SkipEmptyParts)) {
            if (item.startsWith(u'k')) {
                division.eventKind = item.mid(1).toInt();
                continue;
            }
            // The index in "-GSB" is the medal: 0 none, 1 gold, 2 silver, 3 bronze. A placing with
            // no medal is given place 4, and a medal gives its own index as the place. For
            // example, "S201" means entry 201, place 2, silver.
            const int medal = QStringLiteral("-GSB").indexOf(item.at(0));
            division.placings << Placing{item.mid(1).toLongLong(), medal == 0 ? 4 : medal, Medal(medal)};
        }
        list << division;
    }
    return list;
}

// For example, entry 302 belongs to center 3, the same rule the divisions comment states.
QHash<qint64, int> centerOfEntries(const QList<DivisionResult>& list)
{
    QHash<qint64, int> centers;
    for (const DivisionResult& d : list) {
        for (const Placing& p : d.placings)
            centers.insert(p.entryId, int(p.entryId / 100));
    }
    return centers;
}

// Centers 1 to 4 by name. The tables are expected to list centers that are equal in place in the
// order of these names.
const QHash<int, QString> names{{1, u"한빛"_s}, {2, u"가람"_s}, {3, u"나래"_s}, {4, u"다온"_s}};

// "1 가람 1-1-0 9": place, name, medals and (team ranking) points.
QString centersText(const QList<CenterMedals>& centers, bool points)
{
    QStringList items;
    for (const CenterMedals& c : centers) {
        items << u"%1 %2 %3-%4-%5"_s.arg(c.place).arg(c.name).arg(c.gold).arg(c.silver).arg(c.bronze) +
                     (points ? u" %1"_s.arg(c.points) : QString());
    }
    return items.join(u", "_s);
}

} // namespace

class TestPlacings : public QObject
{
    Q_OBJECT

private slots:
    // positions gives the bracket order, with 0 for an empty slot. results are
    // "round.index:winner" items applied in the order written. out holds the withdrawn entries.
    // placings read as place, medal letter (- for none) and entry, or "incomplete".
    void bracket_data()
    {
        QTest::addColumn<QList<qint64>>("positions");
        QTest::addColumn<bool>("bronzeMatch");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QList<qint64>>("out");
        QTest::addColumn<QString>("matches");
        QTest::addColumn<QString>("problems");
        QTest::addColumn<QString>("placings");
        const QList<qint64> four{1, 2, 3, 4};

        // Without a bronze match, both semifinal losers (2 and 3) get bronze.
        QTest::newRow("four, two bronzes")
            << four << false << u"1.0:1 1.1:4 2.0:4"_s << QList<qint64>{}
            << u"1.0 1-2 =1; 1.1 3-4 =4; 2.0 1-4 =4"_s << QString() << u"1G4 2S1 3B2 3B3"_s;
        // With a bronze match, its loser 2 is placed 4th with no medal.
        QTest::newRow("four, bronze match")
            << four << true << u"1.0:1 1.1:4 2.0:4 2.1:3"_s << QList<qint64>{}
            << u"1.0 1-2 =1; 1.1 3-4 =4; 2.0 1-4 =4; 2.1b 2-3 =3"_s << QString() << u"1G4 2S1 3B3 4-2"_s;
        QTest::newRow("bronze match still to play")
            << four << true << u"1.0:1 1.1:4 2.0:4"_s << QList<qint64>{}
            << u"1.0 1-2 =1; 1.1 3-4 =4; 2.0 1-4 =4; 2.1b 2-3"_s << QString() << u"incomplete"_s;
        QTest::newRow("final still to play")
            << four << false << u"1.0:1"_s << QList<qint64>{} << u"1.0 1-2 =1; 1.1 3-4; 2.0 1-?"_s
            << QString() << u"incomplete"_s;
        QTest::newRow("solo: gold without a match") << QList<qint64>{7} << false << QString()
                                                    << QList<qint64>{} << QString() << QString() << u"1G7"_s;
        QTest::newRow("solo, out of the weigh-in") << QList<qint64>{7} << false << QString()
                                                   << QList<qint64>{7} << QString() << QString() << QString();
        QTest::newRow("two: gold and silver") << QList<qint64>{5, 6} << true << u"1.0:6"_s << QList<qint64>{}
                                              << u"1.0 5-6 =6"_s << QString() << u"1G6 2S5"_s;
        QTest::newRow("two, not played") << QList<qint64>{5, 6} << false << QString() << QList<qint64>{}
                                         << u"1.0 5-6"_s << QString() << u"incomplete"_s;
        // Entry 1's semifinal is a bye, so only the other semifinal's loser (2) can take bronze.
        QTest::newRow("three: the semifinal's bye gives one bronze")
            << QList<qint64>{1, 0, 2, 3} << false << u"1.1:3 2.0:1"_s << QList<qint64>{}
            << u"1.0 1-_ bye=1; 1.1 2-3 =3; 2.0 1-3 =1"_s << QString() << u"1G1 2S3 3B2"_s;
        // The bronze match has nobody on one side, so 2 gets bronze by bye.
        QTest::newRow("three, bronze match: its other side gets bronze")
            << QList<qint64>{1, 0, 2, 3} << true << u"1.1:3 2.0:1"_s << QList<qint64>{}
            << u"1.0 1-_ bye=1; 1.1 2-3 =3; 2.0 1-3 =1; 2.1b _-2 bye=2"_s << QString() << u"1G1 2S3 3B2"_s;
        QTest::newRow("five in eight: byes in the first round")
            << QList<qint64>{1, 0, 2, 3, 4, 0, 5, 0} << false << u"1.1:2 2.0:1 2.1:5 3.0:5"_s
            << QList<qint64>{}
            << u"1.0 1-_ bye=1; 1.1 2-3 =2; 1.2 4-_ bye=4; 1.3 5-_ bye=5; 2.0 1-2 =1; 2.1 4-5 =5; 3.0 1-5 =5"_s
            << QString() << u"1G5 2S1 3B2 3B4"_s;
        // Entry 2 is out, so 1 wins at once by walkover. The final still waits for the other
        // semifinal.
        QTest::newRow("walkover: the other side on at once")
            << four << false << u"1.1:4"_s << QList<qint64>{2} << u"1.0 1-2 wo=1; 1.1 3-4 =4; 2.0 1-4"_s
            << QString() << u"incomplete"_s;
        QTest::newRow("walkover: the out entrant is placed nowhere")
            << four << false << u"1.1:4 2.0:1"_s << QList<qint64>{2}
            << u"1.0 1-2 wo=1; 1.1 3-4 =4; 2.0 1-4 =1"_s << QString() << u"1G1 2S4 3B3"_s;
        // 2 won the match but is out. The final gives no walkover until its other side is known.
        QTest::newRow("out after winning: the next match waits for the other side")
            << four << false << u"1.0:2"_s << QList<qint64>{2} << u"1.0 1-2 =2; 1.1 3-4; 2.0 2-?"_s
            << QString() << u"incomplete"_s;
        // 2 loses the final by walkover and is placed nowhere. No silver is given, and 1, who lost
        // to 2, still gets bronze.
        QTest::newRow("out after winning: loses the next match, placed nowhere")
            << four << false << u"1.0:2 1.1:4"_s << QList<qint64>{2}
            << u"1.0 1-2 =2; 1.1 3-4 =4; 2.0 2-4 wo=4"_s << QString() << u"1G4 3B1 3B3"_s;
        QTest::newRow("walkover after a bye")
            << QList<qint64>{1, 0, 2, 3} << false << u"1.1:3"_s << QList<qint64>{1}
            << u"1.0 1-_ bye=1; 1.1 2-3 =3; 2.0 1-3 wo=3"_s << QString() << u"1G3 3B2"_s;
        // Both sides of 1.0 are out, so nobody comes on. The final and the bronze match then each
        // have an empty side and are settled by bye.
        QTest::newRow("both out: nobody on")
            << four << true << u"1.1:3"_s << QList<qint64>{1, 2}
            << u"1.0 1-2 none; 1.1 3-4 =3; 2.0 _-3 bye=3; 2.1b _-4 bye=4"_s << QString() << u"1G3 3B4"_s;
        QTest::newRow("out after the semifinal: walkover in the bronze match")
            << four << true << u"1.0:1 1.1:4 2.0:4"_s << QList<qint64>{3}
            << u"1.0 1-2 =1; 1.1 3-4 =4; 2.0 1-4 =4; 2.1b 2-3 wo=2"_s << QString() << u"1G4 2S1 3B2"_s;
        // A winner who is not one of the match's sides is reported, and the match stays open.
        QTest::newRow("winner not in the match")
            << four << false << u"1.0:3 1.1:4"_s << QList<qint64>{} << u"1.0 1-2; 1.1 3-4 =4; 2.0 ?-4"_s
            << u"notentrant@1.0:3"_s << u"incomplete"_s;
        // A bracket of four has no round 3. The bad result is reported and the next result is
        // still applied.
        QTest::newRow("no such match")
            << four << false << u"3.0:1 1.0:1"_s << QList<qint64>{} << u"1.0 1-2 =1; 1.1 3-4; 2.0 1-?"_s
            << u"nomatch@3.0:1"_s << u"incomplete"_s;
        // The final's result arrives while its sides are unknown. It is reported and not kept, so
        // the final stays open after 1.0 is played.
        QTest::newRow("final reported before its sides")
            << four << false << u"2.0:1 1.0:1"_s << QList<qint64>{} << u"1.0 1-2 =1; 1.1 3-4; 2.0 1-?"_s
            << u"notready@2.0:1"_s << u"incomplete"_s;
        // 1.0 was settled by bye for 1, so a result naming 2 is refused.
        QTest::newRow("a bye won by another")
            << QList<qint64>{1, 0, 2, 3} << false << u"1.0:2 1.1:2"_s << QList<qint64>{}
            << u"1.0 1-_ bye=1; 1.1 2-3 =2; 2.0 1-2"_s << u"decided@1.0:2"_s << u"incomplete"_s;
        // A result that repeats the bye's own winner raises no problem.
        QTest::newRow("a bye reported as it is")
            << QList<qint64>{1, 0, 2, 3} << false << u"1.0:1"_s << QList<qint64>{}
            << u"1.0 1-_ bye=1; 1.1 2-3; 2.0 1-?"_s << QString() << u"incomplete"_s;
        QTest::newRow("a bye after nobody came on, won by another")
            << four << false << u"1.1:3 2.0:4"_s << QList<qint64>{1, 2}
            << u"1.0 1-2 none; 1.1 3-4 =3; 2.0 _-3 bye=3"_s << u"decided@2.0:4"_s << u"1G3 3B4"_s;
        // Changing 1.0's winner to 2 leaves the recorded final and bronze winners outside their
        // matches. Both are reported and both matches reopen.
        QTest::newRow("corrected semifinal: the final's result no longer fits")
            << four << true << u"1.0:1 1.1:4 2.0:1 2.1:2 1.0:2"_s << QList<qint64>{}
            << u"1.0 1-2 =2; 1.1 3-4 =4; 2.0 2-4; 2.1b 1-3"_s << u"notentrant@2.0:1 notentrant@2.1:2"_s
            << u"incomplete"_s;
        // The later result for 1.1 replaces the earlier one. The final's winner 1 is still a side,
        // so the final stands, and 4 becomes a bronze medalist.
        QTest::newRow("corrected semifinal: the final still fits")
            << four << false << u"1.0:1 1.1:4 2.0:1 1.1:3"_s << QList<qint64>{}
            << u"1.0 1-2 =1; 1.1 3-4 =3; 2.0 1-3 =1"_s << QString() << u"1G1 2S3 3B2 3B4"_s;
        // A second result for the final replaces the first.
        QTest::newRow("corrected final")
            << four << false << u"1.0:1 1.1:4 2.0:1 2.0:4"_s << QList<qint64>{}
            << u"1.0 1-2 =1; 1.1 3-4 =4; 2.0 1-4 =4"_s << QString() << u"1G4 2S1 3B2 3B3"_s;
    }

    void bracket()
    {
        QFETCH(QList<qint64>, positions);
        QFETCH(bool, bronzeMatch);
        QFETCH(QString, results);
        QFETCH(QList<qint64>, out);
        QFETCH(QString, matches);
        QFETCH(QString, problems);
        QFETCH(QString, placings);
        // The match list is built from the number of positions and the bronze flag, and the
        // results and the out set are then played through it.
        const BracketProgress progress = Placings::advance(
            positions, Bracket::eliminationMatches(int(positions.size()), positions, bronzeMatch),
            resultsOf(results), QSet<qint64>(out.cbegin(), out.cend()));
        QCOMPARE(matchesText(progress), matches);
        QCOMPARE(problemsText(progress.problems), problems);
        QCOMPARE(placingsText(Placings::eliminationPlacings(progress)), placings);
    }

    void problemText()
    {
        // Round 2, index 0 is displayed as "2회전 1경기", so match numbers are shown counting from 1.
        // A problem with round 0 names only the entry.
        QCOMPARE(Placings::problemText(PlacingProblem{PlacingProblem::NotAnEntrant, 2, 0, 9}),
                 u"2회전 1경기: 기록된 승자가 이 경기의 선수가 아닙니다."_s);
        QCOMPARE(Placings::problemText(PlacingProblem{PlacingProblem::JudgeCount, 0, 0, 41}),
                 u"참가 41: 심판 수만큼 점수를 넣어야 합니다."_s);
    }

    void scoreOf_data()
    {
        QTest::addColumn<QString>("text");
        // Accepted: 0 to 10, at most two decimals, with a dot as separator and spaces around
        // trimmed. Anything else gives no value, written -1 here through value_or.
        QTest::addColumn<int>("hundredths"); // -1: refused
        QTest::newRow("two decimals") << u"7.65"_s << 765;
        QTest::newRow("one decimal") << u" 8.6 "_s << 860;
        QTest::newRow("whole") << u"9"_s << 900;
        QTest::newRow("ten") << u"10.00"_s << 1000;
        QTest::newRow("zero") << u"0"_s << 0;
        QTest::newRow("over ten") << u"10.01"_s << -1;
        QTest::newRow("three decimals") << u"7.655"_s << -1;
        QTest::newRow("negative") << u"-1"_s << -1;
        QTest::newRow("comma") << u"7,5"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }

    void scoreOf()
    {
        QFETCH(QString, text);
        QFETCH(int, hundredths);
        QCOMPARE(Placings::scoreOf(text).value_or(-1), hundredths);
    }

    void poomsaeRound_data()
    {
        QTest::addColumn<int>("judges");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<PoomsaeTie>("tie");
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QString>("ranking");
        QTest::addColumn<QString>("problems");
        QTest::addColumn<bool>("complete");
        // 1 and 2 count 24.00 each after the drops: 1 has the higher single score
        // (9.50), 2 the higher total of all five (40.70 against 40.50).
        const QString close = u"1:7,8,8,8,9.5 2:7.8,8,8,8,8.9 3:7,7,7,7,7"_s;

        // Without drops all scores count. Entry 2 has 8.01 + 7.99 + 8 = 24.00 (2400), entry 3 has
        // 22.95, entry 1 has 22.80.
        QTest::newRow("three judges, all count")
            << 3 << false << PoomsaeTie::AllScores << u"1:7.5,7.6,7.7 2:8.01,7.99,8 3:7.55,7.65,7.75"_s
            << u"1.2=2400 2.3=2295 3.1=2280"_s << QString() << true;
        // The highest and lowest are dropped. Entry 2 keeps 7.6 + 7.7 + 7.8 = 2310, and entry 1
        // keeps 7.5 + 7.6 + 7.7 = 2280.
        QTest::newRow("five judges, highest and lowest dropped")
            << 5 << true << PoomsaeTie::AllScores << u"1:7,7.5,7.6,7.7,9.9 2:7.6,7.7,7.8,7.9,5 3:6,6,6,6,6"_s
            << u"1.2=2310 2.1=2280 3.3=1800"_s << QString() << true;
        // With three judges only the middle score is left: 7.3 (730) for entry 2 and 7.25 (725)
        // for entry 1.
        QTest::newRow("three judges, drops leave one")
            << 3 << true << PoomsaeTie::Shared << u"1:6,7.25,9 2:7,7.3,7.4 3:5,5,5"_s
            << u"1.2=730 2.1=725 3.3=500"_s << QString() << true;
        QTest::newRow("tie: all scores") << 5 << true << PoomsaeTie::AllScores << close
                                         << u"1.2=2400 2.1=2400 3.3=2100"_s << QString() << true;
        QTest::newRow("tie: highest score") << 5 << true << PoomsaeTie::HighestScore << close
                                            << u"1.1=2400 2.2=2400 3.3=2100"_s << QString() << true;
        QTest::newRow("tie: shared") << 5 << true << PoomsaeTie::Shared << close
                                     << u"1.1=2400 1.2=2400 3.3=2100"_s << QString() << true;
        // Both tied entries have 9 as their highest score, so the rule cannot part them. They
        // share place 2.
        QTest::newRow("tie rule cannot part them: shared")
            << 3 << false << PoomsaeTie::HighestScore << u"1:8,8,9 2:9,8,8 3:9,9,9"_s
            << u"1.3=2700 2.1=2500 2.2=2500"_s << QString() << true;
        QTest::newRow("a performer not scored yet")
            << 3 << false << PoomsaeTie::AllScores << u"1:8,8,8"_s << u"1.1=2400"_s << QString() << false;
        // In sheet order: entry 1 has two scores for three judges; 9 is not performing; 2 has a
        // 10.5; 3's second sheet is refused as "twice", so its first (2100) counts; 1's later full
        // sheet (1800) counts. Entry 2 stays unranked, so the round is not complete.
        QTest::newRow("bad sheets left out")
            << 3 << false << PoomsaeTie::AllScores << u"1:8,8 9:8,8,8 2:8,10.5,8 3:7,7,7 3:9,9,9 1:6,6,6"_s
            << u"1.3=2100 2.1=1800"_s << u"judges:1 notperforming:9 range:2 twice:3"_s << false;
    }

    void poomsaeRound()
    {
        QFETCH(int, judges);
        QFETCH(bool, drop);
        QFETCH(PoomsaeTie, tie);
        QFETCH(QString, sheets);
        QFETCH(QString, ranking);
        QFETCH(QString, problems);
        QFETCH(bool, complete);
        // Performers are always entries 1, 2 and 3, so a sheet for any other entry is a problem.
        const PoomsaeRound round =
            Placings::rankRound({1, 2, 3}, ::sheets(sheets), PoomsaeRules{judges, drop, tie});
        QCOMPARE(rankingText(round), ranking);
        QCOMPARE(problemsText(round.problems), problems);
        QCOMPARE(round.complete, complete);
    }

    void average()
    {
        // With the default rules the expected total is 7.01 + 7.02 + 7.02 = 21.05. average() is
        // 2105 / 3 = 701.67, which rounds to 702.
        const PoomsaeRound round =
            Placings::rankRound({1}, ::sheets(u"1:7.01,7.02,7.02,9,5"_s), PoomsaeRules{});
        QCOMPARE(round.ranking.value(0).total, 2105);
        QCOMPARE(round.ranking.value(0).average(), 702); // 7.0166... shown as 7.02
    }

    void cutOff_data()
    {
        // Half of the performers, rounded down, go on, listed in ranking order. A place shared at
        // the line takes all its holders on. A missing sheet gives nobody.
        QTest::addColumn<int>("performers"); // entries 1..performers
        QTest::addColumn<QString>("sheets"); // one judge each
        QTest::addColumn<QList<qint64>>("on");
        QTest::newRow("ten: five on")
            << 10 << u"1:5 2:6 3:7 4:8 5:9 6:9.1 7:9.2 8:4 9:3 10:2"_s << QList<qint64>{7, 6, 5, 4, 3};
        QTest::newRow("nine: four on (half rounded down)")
            << 9 << u"1:5 2:6 3:7 4:8 5:9 6:9.1 7:9.2 8:4 9:3"_s << QList<qint64>{7, 6, 5, 4};
        // Entries 2 and 3 both score 7 and share 5th place, so six go on.
        QTest::newRow("shared place at the line: both on")
            << 10 << u"1:5 2:7 3:7 4:8 5:9 6:9.1 7:9.2 8:4 9:3 10:2"_s << QList<qint64>{7, 6, 5, 4, 2, 3};
        QTest::newRow("a sheet missing: nobody yet")
            << 10 << u"1:5 2:6 3:7 4:8 5:9 6:9.1 7:9.2 8:4 9:3"_s << QList<qint64>{};
    }

    void cutOff()
    {
        QFETCH(int, performers);
        QFETCH(QString, sheets);
        QFETCH(QList<qint64>, on);
        QList<qint64> entries;
        for (qint64 id = 1; id <= performers; ++id)
            entries << id;
        const PoomsaeRound round =
            Placings::rankRound(entries, ::sheets(sheets), PoomsaeRules{1, false, PoomsaeTie::Shared});
        QCOMPARE(Placings::goingOn(round), on);
    }

    void poomsaeMedals_data()
    {
        QTest::addColumn<QString>("sheets"); // one judge each, performers 1..5
        QTest::addColumn<bool>("twoBronzes");
        QTest::addColumn<QString>("placings");
        const QString five = u"1:9 2:8 3:7 4:6 5:5"_s;
        QTest::newRow("one bronze") << five << false << u"1G1 2S2 3B3"_s;
        QTest::newRow("two bronzes: 3rd and 4th") << five << true << u"1G1 2S2 3B3 4B4"_s;
        // Two golds leave no silver. The next performer is placed 3rd with bronze.
        QTest::newRow("shared gold, no silver") << u"1:9 2:9 3:7 4:6 5:5"_s << false << u"1G1 1G2 3B3"_s;
        // Three share 3rd place, and all three get bronze.
        QTest::newRow("shared third, two bronzes")
            << u"1:9 2:8 3:7 4:7 5:7"_s << true << u"1G1 2S2 3B3 3B4 3B5"_s;
        // Only four of the five performers are scored, so no placings are given yet.
        QTest::newRow("final not complete") << u"1:9 2:8 3:7 4:6"_s << true << u"incomplete"_s;
    }

    void poomsaeMedals()
    {
        QFETCH(QString, sheets);
        QFETCH(bool, twoBronzes);
        QFETCH(QString, placings);
        const PoomsaeRound final = Placings::rankRound({1, 2, 3, 4, 5}, ::sheets(sheets),
                                                       PoomsaeRules{1, false, PoomsaeTie::Shared});
        QCOMPARE(placingsText(Placings::poomsaePlacings(final, twoBronzes)), placings);
    }

    // Ranked by golds, then silvers, then bronzes. Centers equal in all three share a place and
    // are listed by name.
    void medalTable_data()
    {
        QTest::addColumn<QString>("divisions");
        QTest::addColumn<QString>("table");
        QTest::newRow("silvers decide, then names")
            << u"G101 S201 B301 B401 | G201 S101 B302 B402 | G301 S401"_s
            << u"1 가람 1-1-0, 1 한빛 1-1-0, 3 나래 1-0-2, 4 다온 0-1-2"_s;
        QTest::newRow("bronzes decide") << u"G101 S201 B301 B302 | G202 S102 B303 | G401 S402 B403"_s
                                        << u"1 다온 1-1-1, 2 가람 1-1-0, 2 한빛 1-1-0, 4 나래 0-0-3"_s;
        // A "-" placing adds nothing to the table, and a center with no medal (다온 here) is not
        // listed at all.
        QTest::newRow("golds decide; no medal counts nothing")
            << u"G101 S201 B102 -301 | G202 S302 B303 B304 -203 -401"_s
            << u"1 가람 1-1-0, 2 한빛 1-0-1, 3 나래 0-1-2"_s;
    }

    void medalTable()
    {
        QFETCH(QString, divisions);
        QFETCH(QString, table);
        const QList<DivisionResult> list = ::divisions(divisions);
        QCOMPARE(centersText(Placings::medalTable(list, centerOfEntries(list), names), false), table);
    }

    // For example, 한빛 has G101 worth 7 plus a poomsae bronze worth 1, making 8. 가람 has S201 worth
    // 3 plus a poomsae gold worth 5, also 8. 가람 leads because its silver beats 한빛's bronze.
    void teamRanking_data()
    {
        QTest::addColumn<QString>("divisions");
        QTest::addColumn<bool>("medalsBreakTies");
        QTest::addColumn<QString>("ranking");
        // Points: gold 7, silver 3, bronze 1; poomsae (kind 2) gold 5, silver 2, bronze 1.
        QTest::newRow("points per event kind")
            << u"G101 S201 B301 B401 | k2 G201 S301 B102 B402"_s << true
            << u"1 가람 1-1-0 8, 2 한빛 1-0-1 8, 3 나래 0-1-1 3, 4 다온 0-0-2 2"_s;
        // 가람's three lesser medals reach 7 points, the same as 한빛's single gold. 한빛 ranks above
        // because of the gold.
        QTest::newRow("equal points: more golds") << u"G101 S201 B301 | G302 S202 B203"_s << true
                                                  << u"1 나래 1-0-1 8, 2 한빛 1-0-0 7, 3 가람 0-2-1 7"_s;
        QTest::newRow("equal points and golds: more silvers")
            << u"k2 S101 S102 S103 B104 | G201 | k2 G301 S302"_s << true
            << u"1 나래 1-1-0 7, 2 가람 1-0-0 7, 3 한빛 0-3-1 7"_s;
        // With medal ties off, all three at 7 points share place 1 and are listed by name.
        QTest::newRow("equal points shared without medals to part them")
            << u"k2 S101 S102 S103 B104 | G201 | k2 G301 S302"_s << false
            << u"1 가람 1-0-0 7, 1 나래 1-1-0 7, 1 한빛 0-3-1 7"_s;
        QTest::newRow("equal points and medals: shared")
            << u"G101 S201 | G202 S102"_s << true << u"1 가람 1-1-0 10, 1 한빛 1-1-0 10"_s;
    }

    void teamRanking()
    {
        QFETCH(QString, divisions);
        QFETCH(bool, medalsBreakTies);
        QFETCH(QString, ranking);
        const QList<DivisionResult> list = ::divisions(divisions);
        // These are the default medal points, a table overriding them for event kind 2, and
        // whether medals break a points tie.
        const TeamPointRules rules{{7, 3, 1}, {{2, MedalPoints{5, 2, 1}}}, medalsBreakTies};
        QCOMPARE(centersText(Placings::teamRanking(list, centerOfEntries(list), names, rules), true),
                 ranking);
    }
};

QTEST_GUILESS_MAIN(TestPlacings)
#include "tst_placings.moc"
