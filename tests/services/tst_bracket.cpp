// The draw's rules without a database: bracket sizes and the standard seeding
// order, byes facing the first seeds, seeds where they must stand, teammates spread
// over halves and quarters (checked by counting, for a thousand random fields), the
// same seed giving the same draw, the performance order of poomsae, the matches of a
// bracket with its byes and bronze match, cut-off rounds, and the draw as text.
#include "services/Bracket.h"

#include <QtTest>

#include <algorithm>
#include <numeric>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Entrants 1..n (entry id = its number), of the given centers, seeds as given.
QList<DrawEntrant> field(const QList<int>& centers, const QList<int>& seeds = {})
{
    QList<DrawEntrant> entrants;
    for (int i = 0; i < centers.size(); ++i)
        entrants << DrawEntrant{i + 1, centers.at(i), seeds.value(i)};
    return entrants;
}

// A random field for the thousand draws: 1..128 entrants, about half of them from
// three large centers, the rest from many small ones.
QList<DrawEntrant> randomField(std::mt19937& random)
{
    const int count = int(random() % 128) + 1;
    const int small = int(random() % 40) + 1;
    QList<int> centers;
    for (int i = 0; i < count; ++i)
        centers << (random() % 2 == 0 ? 1000 + int(random() % 3) : int(random() % quint32(small)) + 1);
    return field(centers);
}

// Where a draw is uneven: for every center and every block size (pairs, quarters of
// the pairs' level up to halves), its entrants' counts over all blocks of that size
// differ by at most one. Empty when it is as even as can be.
QString unevenness(const BracketDraw& draw, const QList<DrawEntrant>& entrants)
{
    QHash<qint64, int> centerOf;
    for (const DrawEntrant& e : entrants)
        centerOf.insert(e.entryId, e.centerId);
    QSet<int> centers;
    for (const DrawEntrant& e : entrants)
        centers.insert(e.centerId);
    for (int block = 2; block < draw.size; block *= 2) {
        for (const int center : centers) {
            QList<int> counts(draw.size / block, 0);
            for (int p = 0; p < draw.size; ++p) {
                if (draw.positions.at(p) != 0 && centerOf.value(draw.positions.at(p)) == center)
                    ++counts[p / block];
            }
            const auto [low, high] = std::minmax_element(counts.cbegin(), counts.cend());
            if (*high - *low > 1) {
                QStringList shown;
                for (const int c : counts)
                    shown << QString::number(c);
                return u"center %1 over blocks of %2: %3 in %4"_s.arg(center).arg(block).arg(
                    shown.join(u' '), Bracket::slotsText(draw));
            }
        }
    }
    return {};
}

// Every entrant once, nothing else but byes.
bool holdsEachOnce(const BracketDraw& draw, const QList<DrawEntrant>& entrants)
{
    QList<qint64> drawn, expected;
    for (const qint64 id : draw.positions) {
        if (id != 0)
            drawn << id;
    }
    for (const DrawEntrant& e : entrants)
        expected << e.entryId;
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    return drawn == expected && draw.positions.size() == draw.size && draw.seeds.size() == draw.size;
}

} // namespace

class TestBracket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bracketSize_data()
    {
        QTest::addColumn<int>("entrants");
        QTest::addColumn<int>("size");
        const QList<std::pair<int, int>> cases{{0, 0},   {1, 1},   {2, 2},    {3, 4},     {4, 4},
                                               {5, 8},   {8, 8},   {9, 16},   {16, 16},   {17, 32},
                                               {33, 64}, {64, 64}, {65, 128}, {127, 128}, {128, 128}};
        for (const auto& [entrants, size] : cases)
            QTest::addRow("%d", entrants) << entrants << size;
    }
    void bracketSize()
    {
        QFETCH(int, entrants);
        QFETCH(int, size);
        QCOMPARE(Bracket::bracketSize(entrants), size);
    }

    void seedPositions_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("1") << 1 << QList<int>{0};
        QTest::newRow("2") << 2 << QList<int>{0, 1};
        // 1 top, 2 bottom, 3 and 4 at the inner ends of the other quarters.
        QTest::newRow("4") << 4 << QList<int>{0, 3, 2, 1};
        QTest::newRow("8") << 8 << QList<int>{0, 7, 4, 3, 2, 5, 6, 1};
        QTest::newRow("16") << 16 << QList<int>{0, 15, 8, 7, 4, 11, 12, 3, 2, 13, 10, 5, 6, 9, 14, 1};
    }
    void seedPositions()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, positions);
        QCOMPARE(Bracket::seedPositions(size), positions);
    }

    // For every size up to 128: seeds 1..2^j in different blocks of size/2^j (1 and 2
    // meet in the final at the earliest, 1..4 in the semifinals, 1..8 in the
    // quarterfinals), and seed k meets seed size+1-k in the first round.
    void seedingOrderHolds()
    {
        for (int size = 2; size <= 128; size *= 2) {
            const QList<int> positions = Bracket::seedPositions(size);
            QCOMPARE(positions.size(), size);
            QList<int> sorted = positions;
            std::sort(sorted.begin(), sorted.end());
            for (int p = 0; p < size; ++p)
                QCOMPARE(sorted.at(p), p);
            for (int blocks = 2; blocks <= size; blocks *= 2) {
                QSet<int> used;
                for (int k = 0; k < blocks; ++k)
                    used.insert(positions.at(k) / (size / blocks));
                QVERIFY2(used.size() == blocks, qPrintable(u"size %1, seeds 1..%2"_s.arg(size).arg(blocks)));
            }
            for (int k = 1; k <= size; ++k)
                QCOMPARE(positions.at(k - 1) ^ 1, positions.at(size - k));
        }
    }

    // Patterns per position: "*" an unseeded entrant, "0" a bye, "id/seed" that seed.
    void byesAndSeeds_data()
    {
        QTest::addColumn<QList<int>>("centers");
        QTest::addColumn<QList<int>>("seeds");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("1") << QList<int>{1} << QList<int>{} << u"1"_s;
        QTest::newRow("2 seeded") << QList<int>{1, 2} << QList<int>{2, 1} << u"2/1,1/2"_s;
        QTest::newRow("3 no seeds") << QList<int>{1, 2, 3} << QList<int>{} << u"*,0,*,*"_s;
        QTest::newRow("5 seeds 1-2") << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 2}
                                     << u"1/1,0,*,*,*,0,0,2/2"_s;
        // More byes than seeds: the places of seeds 2 and 3 go to unseeded entrants.
        QTest::newRow("5 seed 1") << QList<int>{1, 2, 3, 4, 5} << QList<int>{1} << u"1/1,0,*,*,*,0,0,*"_s;
        QTest::newRow("6 seeds 1-4") << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{1, 2, 3, 4}
                                     << u"1/1,0,*,4/4,3/3,*,0,2/2"_s;
        QTest::newRow("8 seeds 1-8") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
                                     << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
                                     << u"1/1,8/8,5/5,4/4,3/3,6/6,7/7,2/2"_s;
        QTest::newRow("16 seeds 1-4, no byes")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}
            << QList<int>{0, 0, 0, 0, 4, 3, 2, 1} << u"8/1,*,*,*,*,*,*,5/4,6/3,*,*,*,*,*,*,7/2"_s;
        // A seed the bracket has no place for takes the first free place of seeds
        // 1..entrants: here seed 2's, at the bottom.
        QTest::newRow("3 seeds 1 and 5") << QList<int>{1, 2, 3} << QList<int>{5, 0, 1} << u"3/1,0,*,1/5"_s;
        // The same seed twice: the second takes the next free place.
        QTest::newRow("4 seed 1 twice")
            << QList<int>{1, 2, 3, 4} << QList<int>{1, 1, 0, 0} << u"1/1,*,*,2/1"_s;
    }
    void byesAndSeeds()
    {
        QFETCH(QList<int>, centers);
        QFETCH(QList<int>, seeds);
        QFETCH(QString, pattern);
        const QList<DrawEntrant> entrants = field(centers, seeds);
        for (quint64 seed : {1ULL, 2ULL, 77ULL}) {
            const BracketDraw draw = Bracket::drawElimination(entrants, seed);
            QVERIFY(holdsEachOnce(draw, entrants));
            const QStringList expected = pattern.split(u',');
            const QStringList drawn = Bracket::slotsText(draw).split(u',');
            QCOMPARE(drawn.size(), expected.size());
            for (int p = 0; p < expected.size(); ++p) {
                if (expected.at(p) == u"*"_s)
                    QVERIFY2(drawn.at(p) != u"0"_s && !drawn.at(p).contains(u'/'),
                             qPrintable(drawn.join(u',')));
                else
                    QCOMPARE(drawn.at(p), expected.at(p));
            }
        }
    }

    // Every count from 1 to 128, seeds 1..8 (as many as there are entrants) on
    // entrants of different centers: byes = size - entrants, each facing one of the
    // first seeds' places, in seed order; every seed on its place.
    void byesFaceTheFirstSeeds()
    {
        for (int count = 1; count <= 128; ++count) {
            const int seeded = std::min(count, 8);
            QList<int> centers, seeds;
            for (int i = 0; i < count; ++i) {
                centers << 1 + i % 7;
                seeds << (i < seeded ? seeded - i : 0);
            }
            const QList<DrawEntrant> entrants = field(centers, seeds);
            const BracketDraw draw = Bracket::drawElimination(entrants, quint64(count));
            QVERIFY(holdsEachOnce(draw, entrants));
            const int size = Bracket::bracketSize(count);
            QCOMPARE(draw.size, size);
            const QList<int> positions = Bracket::seedPositions(size);
            const int byes = size - count;
            QCOMPARE(int(std::count(draw.positions.cbegin(), draw.positions.cend(), 0)), byes);
            for (int k = 1; k <= byes; ++k) {
                QCOMPARE(draw.positions.at(positions.at(k - 1) ^ 1), 0);
                QVERIFY(draw.positions.at(positions.at(k - 1)) != 0);
            }
            for (int k = 1; k <= seeded; ++k) {
                QCOMPARE(draw.seeds.at(positions.at(k - 1)), k);
                QCOMPARE(draw.positions.at(positions.at(k - 1)),
                         qint64(seeded - k + 1)); // seed k is entrant seeded-k
            }
        }
    }

    // A thousand random fields without seeds (byes as the counts give): every
    // center's entrants as evenly divided over the halves, quarters, ... down to the
    // first-round pairs as the counts allow.
    void teammatesApart()
    {
        std::mt19937 random(20240601);
        for (int round = 0; round < 1000; ++round) {
            const QList<DrawEntrant> entrants = randomField(random);
            const BracketDraw draw = Bracket::drawElimination(entrants, random());
            QVERIFY(holdsEachOnce(draw, entrants));
            const QString uneven = unevenness(draw, entrants);
            QVERIFY2(uneven.isEmpty(), qPrintable(uneven));
        }
    }

    // Seeds count among their centers' entrants, and the draw finds an even
    // division wherever there is one. A thousand full brackets of 8 to 64 built
    // perfectly even first (centers as runs of the bit-reversed order, which spreads
    // any run evenly over halves, quarters, ..., then halves swapped at random), seeds
    // 1..8 given to whoever stands on their places there, the entrants handed over in
    // a shuffled order: every center must come out as evenly divided.
    void seedsApartFromTeammates()
    {
        std::mt19937 random(7);
        for (int round = 0; round < 1000; ++round) {
            const int size = 8 << (random() % 4);
            int bits = 0;
            while ((1 << bits) < size)
                ++bits;
            QList<int> centerAt(size, 0);
            int center = 0, left = 0;
            for (int i = 0; i < size; ++i) {
                if (left == 0) {
                    ++center;
                    left = random() % 3 == 0 ? 1 + int(random() % quint32(size / 2)) : 1 + int(random() % 3);
                }
                int p = 0;
                for (int b = 0; b < bits; ++b)
                    p |= ((i >> b) & 1) << (bits - 1 - b);
                centerAt[p] = center;
                --left;
            }
            for (int block = 2; block <= size; block *= 2) {
                for (int from = 0; from < size; from += block) {
                    if (random() % 2 == 0)
                        std::rotate(centerAt.begin() + from, centerAt.begin() + from + block / 2,
                                    centerAt.begin() + from + block);
                }
            }
            const QList<int> positions = Bracket::seedPositions(size);
            QList<int> seeds(size, 0);
            for (int k = 1; k <= 8; ++k)
                seeds[positions.at(k - 1)] = k;
            QList<int> order(size);
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), random);
            QList<DrawEntrant> entrants;
            for (const int p : order)
                entrants << DrawEntrant{p + 1, centerAt.at(p), seeds.at(p)};
            const BracketDraw draw = Bracket::drawElimination(entrants, random());
            QVERIFY(holdsEachOnce(draw, entrants));
            const QString uneven = unevenness(draw, entrants);
            QVERIFY2(uneven.isEmpty(), qPrintable(uneven));
        }
        // The teammate of seed 1 in the lower half, whatever the seed.
        const QList<DrawEntrant> entrants = field({1, 2, 3, 4, 5, 6, 7, 1}, {1, 0, 0, 0, 0, 0, 0, 0});
        for (quint64 seed = 0; seed < 50; ++seed) {
            const BracketDraw draw = Bracket::drawElimination(entrants, seed);
            QVERIFY(draw.positions.indexOf(8) >= 4);
        }
    }

    // Where the numbers do not allow it, the draw still keeps every entrant and the
    // lesser evil: the 4 of one center among 5 stand in four different pairs.
    void crowdedCenter()
    {
        const QList<DrawEntrant> entrants = field({1, 1, 1, 1, 2});
        for (quint64 seed = 0; seed < 50; ++seed) {
            const BracketDraw draw = Bracket::drawElimination(entrants, seed);
            QVERIFY(holdsEachOnce(draw, entrants));
            for (int pair = 0; pair < 4; ++pair) {
                const qint64 a = draw.positions.at(2 * pair), b = draw.positions.at(2 * pair + 1);
                QVERIFY2(a == 0 || b == 0 || a == 5 || b == 5, qPrintable(Bracket::slotsText(draw)));
            }
        }
    }

    void sameSeedSameDraw()
    {
        std::mt19937 random(99);
        for (int round = 0; round < 100; ++round) {
            const QList<DrawEntrant> entrants = randomField(random);
            const quint64 seed = random();
            QCOMPARE(Bracket::drawElimination(entrants, seed).positions,
                     Bracket::drawElimination(entrants, seed).positions);
            QCOMPARE(Bracket::drawPerformanceOrder(entrants, seed).positions,
                     Bracket::drawPerformanceOrder(entrants, seed).positions);
        }
    }

    // One field drawn with a hundred seeds gives a hundred different brackets and
    // orders of performance.
    void differentSeedsDifferentDraws()
    {
        QList<int> centers;
        for (int i = 0; i < 32; ++i)
            centers << 1 + i % 12;
        const QList<DrawEntrant> entrants = field(centers, {1, 2});
        QSet<QString> brackets, orders;
        for (quint64 seed = 0; seed < 100; ++seed) {
            brackets.insert(Bracket::slotsText(Bracket::drawElimination(entrants, seed * 7919)));
            orders.insert(Bracket::slotsText(Bracket::drawPerformanceOrder(entrants, seed * 7919)));
        }
        QCOMPARE(brackets.size(), 100);
        QCOMPARE(orders.size(), 100);
    }

    // The draw depends on nothing but the entrants and the seed: the 64-bit Mersenne
    // Twister and bounded draws of our own, so the console and the centers' program
    // (also on Windows) see the same bracket. These are the draws of one field and
    // seed as they fall; a change here changes every draw ever made.
    void drawIsFixedBySeed()
    {
        const QList<DrawEntrant> entrants = field({5, 5, 5, 6, 6, 7, 8, 9, 9, 10, 11}, {0, 0, 2, 0, 0, 1});
        QCOMPARE(Bracket::slotsText(Bracket::drawElimination(entrants, 20240601)),
                 u"6/1,0,9,10,4,0,0,1,2,0,8,7,5,11,0,3/2"_s);
        QCOMPARE(Bracket::slotsText(Bracket::drawPerformanceOrder(entrants, 20240601)),
                 u"1,9,2,6/1,8,3/2,10,7,4,11,5"_s);
    }

    // A thousand random fields in performance order: everyone once, and two of one
    // center one after the other only as often as a center with more than half the
    // field forces.
    void performanceOrderSpread()
    {
        std::mt19937 random(4242);
        for (int round = 0; round < 1000; ++round) {
            const QList<DrawEntrant> entrants = randomField(random);
            const BracketDraw order = Bracket::drawPerformanceOrder(entrants, random());
            QCOMPARE(order.size, entrants.size());
            QVERIFY(holdsEachOnce(order, entrants));
            QHash<qint64, int> centerOf;
            QHash<int, int> perCenter;
            for (const DrawEntrant& e : entrants) {
                centerOf.insert(e.entryId, e.centerId);
                ++perCenter[e.centerId];
            }
            int most = 0;
            for (const int n : std::as_const(perCenter))
                most = std::max(most, n);
            const int n = int(entrants.size());
            const int forced = std::max(0, most - 1 - (n - most));
            int adjacent = 0;
            for (int p = 1; p < n; ++p)
                adjacent += centerOf.value(order.positions.at(p)) == centerOf.value(order.positions.at(p - 1))
                                ? 1
                                : 0;
            QVERIFY2(adjacent == forced,
                     qPrintable(u"%1 in a row, %2 forced: %3"_s.arg(adjacent).arg(forced).arg(
                         Bracket::slotsText(order))));
        }
    }

    void eliminationMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bronze");
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("byes");
        QTest::addColumn<int>("rounds");
        QTest::newRow("1") << u"7"_s << false << 0 << 0 << 0;
        QTest::newRow("2") << u"7,8"_s << false << 1 << 0 << 1;
        QTest::newRow("2, bronze asked") << u"7,8"_s << true << 1 << 0 << 1;
        QTest::newRow("3") << u"7,0,8,9"_s << false << 3 << 1 << 2;
        QTest::newRow("3, bronze") << u"7,0,8,9"_s << true << 4 << 1 << 2;
        QTest::newRow("5, bronze") << u"1,0,2,3,4,0,0,5"_s << true << 8 << 3 << 3;
        QTest::newRow("8") << u"1,2,3,4,5,6,7,8"_s << false << 7 << 0 << 3;
        QStringList full;
        for (int i = 1; i <= 128; ++i)
            full << QString::number(i <= 100 || i % 2 == 0 ? i : 0);
        QTest::newRow("100 in 128, bronze") << full.join(u',') << true << 128 << 14 << 7;
    }
    void eliminationMatches()
    {
        QFETCH(QString, text);
        QFETCH(bool, bronze);
        QFETCH(int, matches);
        QFETCH(int, byes);
        QFETCH(int, rounds);
        const BracketDraw draw = *Bracket::fromSlotsText(text);
        const QList<BracketMatch> list = Bracket::eliminationMatches(draw.size, draw.positions, bronze);
        QCOMPARE(list.size(), matches);
        QCOMPARE(int(std::count_if(list.cbegin(), list.cend(), [](const BracketMatch& m) { return m.bye; })),
                 byes);
        // Round 1 pairs 2i and 2i+1, a bye where one is empty; every later match takes
        // two matches of the round before, each match feeding exactly one.
        QHash<int, int> perRound;
        QSet<std::pair<int, int>> fed;
        for (const BracketMatch& m : list) {
            QVERIFY(m.round >= 1 && m.round <= rounds);
            if (m.bronze)
                continue;
            QCOMPARE(m.index, perRound.value(m.round));
            ++perRound[m.round];
            QCOMPARE(m.top, 2 * m.index);
            QCOMPARE(m.bottom, 2 * m.index + 1);
            if (m.round == 1) {
                QCOMPARE(m.bye, draw.positions.at(m.top) == 0 || draw.positions.at(m.bottom) == 0);
            } else {
                QVERIFY(!m.bye);
                QVERIFY(m.bottom < perRound.value(m.round - 1));
                fed.insert({m.round - 1, m.top});
                fed.insert({m.round - 1, m.bottom});
            }
        }
        for (int r = 1; r < rounds; ++r)
            QCOMPARE(perRound.value(r), 2 * perRound.value(r + 1));
        QCOMPARE(int(fed.size()), matches - (rounds > 0 ? 1 : 0) - (bronze && rounds >= 2 ? 1 : 0));
        const auto bronzeMatch =
            std::find_if(list.cbegin(), list.cend(), [](const BracketMatch& m) { return m.bronze; });
        QCOMPARE(bronzeMatch != list.cend(), bronze && rounds >= 2);
        if (bronzeMatch != list.cend()) {
            QCOMPARE(bronzeMatch->round, rounds);
            QCOMPARE(bronzeMatch->index, 1);
            QCOMPARE(bronzeMatch->top, 0);
            QCOMPARE(bronzeMatch->bottom, 1);
            QVERIFY(!bronzeMatch->bye);
        }
    }

    void cutOffRounds_data()
    {
        QTest::addColumn<int>("entrants");
        QTest::addColumn<QList<int>>("rounds");
        QTest::newRow("0") << 0 << QList<int>{};
        QTest::newRow("1") << 1 << QList<int>{1};
        QTest::newRow("6") << 6 << QList<int>{6};
        QTest::newRow("8") << 8 << QList<int>{8};
        QTest::newRow("9") << 9 << QList<int>{9, 4};
        QTest::newRow("16") << 16 << QList<int>{16, 8};
        QTest::newRow("17") << 17 << QList<int>{17, 8};
        QTest::newRow("20") << 20 << QList<int>{20, 10, 5};
        QTest::newRow("100") << 100 << QList<int>{100, 50, 25, 12, 6};
    }
    void cutOffRounds()
    {
        QFETCH(int, entrants);
        QFETCH(QList<int>, rounds);
        QCOMPARE(Bracket::cutOffRounds(entrants), rounds);
    }

    void slotsText()
    {
        BracketDraw draw;
        draw.size = 4;
        draw.positions = {12, 0, 45, 33};
        draw.seeds = {1, 0, 0, 2};
        QCOMPARE(Bracket::slotsText(draw), u"12/1,0,45,33/2"_s);
        // Round trips of real draws, seeds and byes included.
        std::mt19937 random(5);
        for (int round = 0; round < 200; ++round) {
            QList<DrawEntrant> entrants = randomField(random);
            for (int k = 0; k < std::min(8, int(entrants.size())); ++k)
                entrants[k].seed = k + 1;
            for (const BracketDraw& d : {Bracket::drawElimination(entrants, round),
                                         Bracket::drawPerformanceOrder(entrants, round)}) {
                const std::optional<BracketDraw> back = Bracket::fromSlotsText(Bracket::slotsText(d));
                QVERIFY(back);
                QCOMPARE(back->size, d.size);
                QCOMPARE(back->positions, d.positions);
                QCOMPARE(back->seeds, d.seeds);
            }
        }
    }

    void malformedSlotsText_data()
    {
        QTest::addColumn<QString>("text");
        for (const QString& text : {u""_s,      u","_s,
                                    u"1,"_s,    u",1"_s,
                                    u"1,,2"_s,  u"a"_s,
                                    u"1;2"_s,   u" 1"_s,
                                    u"1 ,2"_s,  u"-1"_s,
                                    u"+1"_s,    u"01"_s,
                                    u"1.5"_s,   u"1/0"_s,
                                    u"1/9"_s,   u"1/"_s,
                                    u"/1"_s,    u"0/1"_s,
                                    u"1/1/1"_s, u"1/01"_s,
                                    u"5,6,5"_s, u"99999999999999999999"_s,
                                    u"١"_s})
            QTest::addRow("'%s'", qPrintable(text)) << text;
    }
    void malformedSlotsText()
    {
        QFETCH(QString, text);
        QVERIFY(!Bracket::fromSlotsText(text));
    }
};

QTEST_GUILESS_MAIN(TestBracket)
#include "tst_bracket.moc"
