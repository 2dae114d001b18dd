#include "services/Bracket.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The draw's chance: the 64-bit Mersenne Twister, whose output the C++ standard fixes
// for a given seed, and bounded draws of our own from its raw output (the library's
// distributions may differ between standard libraries), so that a seed gives the same
// draw on every machine.
class Chance
{
public:
    explicit Chance(quint64 seed) : m_engine(seed) {}

    // Uniform in 0..n-1 (n > 0), by rejection: no value is favoured.
    int below(int n)
    {
        const quint64 bound = quint64(n);
        const quint64 threshold = (0 - bound) % bound; // 2^64 mod n
        for (;;) {
            const quint64 x = m_engine();
            if (x >= threshold)
                return int(x % bound);
        }
    }

    template <typename T> void shuffle(std::vector<T>& items)
    {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[size_t(below(int(i)))]);
    }

private:
    std::mt19937_64 m_engine;
};

// The entrants' centers as small numbers 0.., in the order they first appear.
std::vector<int> colorsOf(const QList<DrawEntrant>& entrants, int* colorCount)
{
    QHash<int, int> index;
    std::vector<int> colors;
    colors.reserve(size_t(entrants.size()));
    for (const DrawEntrant& e : entrants) {
        auto it = index.constFind(e.centerId);
        if (it == index.constEnd())
            it = index.insert(e.centerId, int(index.size()));
        colors.push_back(it.value());
    }
    *colorCount = int(index.size());
    return colors;
}

constexpr int kBye = -2;
constexpr int kFree = -1;

// A bracket being drawn: per position the entrant standing there (the seeds, before
// the others are placed), kFree or kBye; per entrant its center as a small number.
struct Field
{
    std::vector<int> occupant;
    std::vector<int> colors;
    int colorCount = 0;
    int bits = 0; // size = 1 << bits

    int colorAt(int position) const { return colorOf(occupant[size_t(position)]); }
    int colorOf(int who) const { return who >= 0 ? colors[size_t(who)] : -1; }
};

// Puts the unseeded entrants on the positions given their centers (colorAt, -1 where
// none is given): each center's entrants in a random order, top to bottom; the rest
// (centers with a single entrant, when colorAt leaves them out) at random on the
// positions still free.
void seatEntrants(Field& field, const std::vector<int>& colorAt, Chance& chance)
{
    std::vector<bool> standing(field.colors.size(), false);
    for (const int who : field.occupant) {
        if (who >= 0)
            standing[size_t(who)] = true;
    }
    std::vector<std::vector<int>> queues(static_cast<size_t>(field.colorCount));
    for (size_t i = 0; i < field.colors.size(); ++i) {
        if (!standing[i])
            queues[size_t(field.colors[i])].push_back(int(i));
    }
    for (auto& queue : queues)
        chance.shuffle(queue);
    std::vector<size_t> next(queues.size(), 0);
    std::vector<int> open;
    for (size_t p = 0; p < field.occupant.size(); ++p) {
        if (field.occupant[p] != kFree)
            continue;
        const int c = colorAt[p];
        if (c >= 0 && next[size_t(c)] < queues[size_t(c)].size())
            field.occupant[p] = queues[size_t(c)][next[size_t(c)]++];
        else
            open.push_back(int(p));
    }
    std::vector<int> rest;
    for (size_t c = 0; c < queues.size(); ++c) {
        for (size_t i = next[c]; i < queues[c].size(); ++i)
            rest.push_back(queues[c][i]);
    }
    chance.shuffle(rest);
    for (size_t i = 0; i < open.size() && i < rest.size(); ++i)
        field.occupant[size_t(open[i])] = rest[i];
}

// The even spread, block by block from the whole bracket down to the first-round
// pairs: each block's entrants of a center (those standing in it, the seeds,
// included) are divided between its halves as evenly as the halves' free places
// allow, by chance among the ways that are equally even. Without seeds this is
// always perfectly even (the byes, facing seeds 1, 2, ..., leave sibling blocks
// within one place of each other); seeds can make a choice high up spoil a block
// further down, which `perfect` then tells.
class HalvingSpread
{
public:
    HalvingSpread(const Field& field, Chance& chance)
        : m_field(field), m_chance(chance), m_colorAt(field.occupant.size(), -1)
    {
    }

    std::vector<int> run()
    {
        std::vector<int> counts(static_cast<size_t>(m_field.colorCount), 0);
        std::vector<bool> standing(m_field.colors.size(), false);
        for (const int who : m_field.occupant) {
            if (who >= 0)
                standing[size_t(who)] = true;
        }
        for (size_t i = 0; i < m_field.colors.size(); ++i) {
            if (!standing[i])
                ++counts[size_t(m_field.colors[i])];
        }
        place(0, int(m_field.occupant.size()), counts);
        return m_colorAt;
    }

    bool perfect() const { return m_perfect; }

private:
    // counts[c]: how many unseeded entrants of center c go into the block.
    void place(int from, int length, const std::vector<int>& counts)
    {
        if (length == 1) {
            if (m_field.occupant[size_t(from)] != kFree)
                return;
            for (size_t c = 0; c < counts.size(); ++c) {
                if (counts[c] > 0) {
                    m_colorAt[size_t(from)] = int(c);
                    return;
                }
            }
            return;
        }
        const int half = length / 2;
        int freeTop = 0;
        std::vector<int> standingTop(counts.size(), 0), standingBottom(counts.size(), 0);
        for (int p = from; p < from + length; ++p) {
            const int c = m_field.colorAt(p);
            if (c >= 0)
                ++(p < from + half ? standingTop : standingBottom)[size_t(c)];
            else if (p < from + half && m_field.occupant[size_t(p)] == kFree)
                ++freeTop;
        }
        const auto total = [&](size_t c) { return counts[c] + standingTop[c] + standingBottom[c]; };
        const auto unevenness = [&](size_t c, int inTop) {
            return std::abs(2 * (inTop + standingTop[c]) - total(c));
        };

        // Every center at the lower even share for the top half (within what it has
        // to place), then the top half's other places one at a time where they
        // unbalance a center least, by chance among equals.
        std::vector<int> top(counts.size(), 0);
        int given = 0;
        for (size_t c = 0; c < top.size(); ++c) {
            top[c] = std::clamp(total(c) / 2 - standingTop[c], 0, counts[c]);
            given += top[c];
        }
        std::vector<int> best;
        while (given != freeTop) {
            const int step = given < freeTop ? 1 : -1;
            int bestCost = 0;
            best.clear();
            for (size_t c = 0; c < top.size(); ++c) {
                const int moved = top[c] + step;
                if (moved < 0 || moved > counts[c])
                    continue;
                const int cost = unevenness(c, moved) - unevenness(c, top[c]);
                if (best.empty() || cost < bestCost) {
                    best.assign(1, int(c));
                    bestCost = cost;
                } else if (cost == bestCost) {
                    best.push_back(int(c));
                }
            }
            top[size_t(best[size_t(m_chance.below(int(best.size())))])] += step;
            given += step;
        }
        std::vector<int> bottom(counts);
        for (size_t c = 0; c < bottom.size(); ++c) {
            bottom[c] -= top[c];
            if (unevenness(c, top[c]) > 1)
                m_perfect = false;
        }
        place(from, half, top);
        place(from + half, half, bottom);
    }

    const Field& m_field;
    Chance& m_chance;
    std::vector<int> m_colorAt;
    bool m_perfect = true;
};

// A feasible flow with lower bounds (Dinic's algorithm on the usual reduction), for
// the exact spread below. Small graphs: a few thousand edges at most.
class BoundedFlow
{
public:
    int node()
    {
        m_adjacent.emplace_back();
        m_excess.push_back(0);
        return int(m_adjacent.size()) - 1;
    }

    // An edge carrying between low and high; its id reads the flow after solve().
    int edge(int from, int to, int low, int high)
    {
        m_excess[size_t(to)] += low;
        m_excess[size_t(from)] -= low;
        m_low.push_back(low);
        return arc(from, to, high - low);
    }

    // True when every edge's bounds can be met (the flow is a circulation: the
    // caller closes it with an edge from its sink back to its source).
    bool solve(Chance& chance)
    {
        const int source = node(), sink = node();
        int needed = 0;
        for (int v = 0; v < source; ++v) {
            if (m_excess[size_t(v)] > 0) {
                arc(source, v, m_excess[size_t(v)]);
                needed += m_excess[size_t(v)];
            } else if (m_excess[size_t(v)] < 0) {
                arc(v, sink, -m_excess[size_t(v)]);
            }
        }
        for (auto& arcs : m_adjacent)
            chance.shuffle(arcs);
        int flow = 0;
        while (levels(source, sink)) {
            m_next.assign(m_adjacent.size(), 0);
            while (const int pushed = push(source, sink, needed - flow))
                flow += pushed;
        }
        return flow == needed;
    }

    int flow(int edgeId) const { return m_low[size_t(edgeId / 2)] + m_arcs[size_t(edgeId ^ 1)].capacity; }

private:
    struct Arc
    {
        int to;
        int capacity;
    };

    int arc(int from, int to, int capacity)
    {
        m_arcs.push_back({to, capacity});
        m_arcs.push_back({from, 0});
        m_adjacent[size_t(from)].push_back(int(m_arcs.size()) - 2);
        m_adjacent[size_t(to)].push_back(int(m_arcs.size()) - 1);
        return int(m_arcs.size()) - 2;
    }

    bool levels(int source, int sink)
    {
        m_level.assign(m_adjacent.size(), -1);
        std::vector<int> queue{source};
        m_level[size_t(source)] = 0;
        for (size_t i = 0; i < queue.size(); ++i) {
            for (const int a : m_adjacent[size_t(queue[i])]) {
                const Arc& arc = m_arcs[size_t(a)];
                if (arc.capacity > 0 && m_level[size_t(arc.to)] < 0) {
                    m_level[size_t(arc.to)] = m_level[size_t(queue[i])] + 1;
                    queue.push_back(arc.to);
                }
            }
        }
        return m_level[size_t(sink)] >= 0;
    }

    int push(int v, int sink, int limit)
    {
        if (v == sink || limit == 0)
            return limit;
        for (size_t& i = m_next[size_t(v)]; i < m_adjacent[size_t(v)].size(); ++i) {
            const int a = m_adjacent[size_t(v)][i];
            Arc& arc = m_arcs[size_t(a)];
            if (arc.capacity <= 0 || m_level[size_t(arc.to)] != m_level[size_t(v)] + 1)
                continue;
            if (const int pushed = push(arc.to, sink, std::min(limit, arc.capacity))) {
                arc.capacity -= pushed;
                m_arcs[size_t(a ^ 1)].capacity += pushed;
                return pushed;
            }
        }
        return 0;
    }

    std::vector<Arc> m_arcs;
    std::vector<std::vector<int>> m_adjacent;
    std::vector<int> m_excess, m_low, m_level;
    std::vector<size_t> m_next;
};

// The exact spread, for when the halving one could not be perfect: a perfectly even
// division is one where each center's count in every block of 2^L blocks is its
// count divided by 2^L, rounded down or up. That is a flow: per center with two or
// more entrants a tree of its counts per block, down to the level where a block holds
// at most one of it, then to the positions; the seeds' positions fixed. Centers with
// a single entrant fill the places left. Returns the centers per position, or
// nothing when no perfectly even division exists.
std::optional<std::vector<int>> exactSpread(const Field& field, Chance& chance)
{
    const int size = int(field.occupant.size());
    std::vector<int> counts(static_cast<size_t>(field.colorCount), 0);
    for (const int c : field.colors)
        ++counts[size_t(c)];
    BoundedFlow flow;
    const int source = flow.node(), sink = flow.node();
    flow.edge(sink, source, 0, size);
    std::vector<int> positionNode(size_t(size), -1);
    for (int p = 0; p < size; ++p) {
        if (field.occupant[size_t(p)] == kBye)
            continue;
        positionNode[size_t(p)] = flow.node();
        flow.edge(positionNode[size_t(p)], sink, 0, 1);
    }
    struct Choice
    {
        int color, position, edge;
    };
    std::vector<Choice> choices;
    for (int c = 0; c < field.colorCount; ++c) {
        const int k = counts[size_t(c)];
        if (k < 2)
            continue;
        int deepest = 0; // the first level whose blocks hold at most one of the center
        while ((1 << deepest) < k)
            ++deepest;
        std::vector<int> level{flow.node()};
        flow.edge(source, level.front(), k, k);
        for (int l = 1; l <= deepest; ++l) {
            std::vector<int> below(size_t(1) << l);
            for (size_t j = 0; j < below.size(); ++j) {
                below[j] = flow.node();
                flow.edge(level[j / 2], below[j], k >> l, (k + (1 << l) - 1) >> l);
            }
            level.swap(below);
        }
        for (int p = 0; p < size; ++p) {
            const int block = level[size_t(p >> (field.bits - deepest))];
            const int who = field.occupant[size_t(p)];
            if (who == kFree)
                choices.push_back({c, p, flow.edge(block, positionNode[size_t(p)], 0, 1)});
            else if (who >= 0 && field.colors[size_t(who)] == c)
                flow.edge(block, positionNode[size_t(p)], 1, 1);
        }
    }
    if (!flow.solve(chance))
        return std::nullopt;
    std::vector<int> colorAt(size_t(size), -1);
    for (const Choice& choice : choices) {
        if (flow.flow(choice.edge) == 1)
            colorAt[size_t(choice.position)] = choice.color;
    }
    return colorAt;
}

} // namespace

namespace Bracket {

int bracketSize(int entrants)
{
    if (entrants <= 0)
        return 0;
    int size = 1;
    while (size < entrants)
        size *= 2;
    return size;
}

QList<int> seedPositions(int size)
{
    // The order of seeds top to bottom, doubled step by step: each seed s keeps its
    // place and meets seed n+1-s, outward at even places and inward at odd ones, so
    // that 1 stays on top and 2 at the bottom ([1,2] -> [1,4,3,2] -> [1,8,5,4,3,6,7,2]).
    QList<int> order;
    if (size <= 0)
        return order;
    order << 1;
    while (order.size() < size) {
        const int n = int(order.size()) * 2;
        QList<int> next;
        next.reserve(n);
        for (int i = 0; i < order.size(); ++i) {
            const int s = order.at(i);
            if (i % 2 == 0)
                next << s << n + 1 - s;
            else
                next << n + 1 - s << s;
        }
        order = next;
    }
    QList<int> positions(size, 0);
    for (int p = 0; p < size; ++p)
        positions[order.at(p) - 1] = p;
    return positions;
}

BracketDraw drawElimination(const QList<DrawEntrant>& entrants, quint64 randomSeed)
{
    BracketDraw draw;
    draw.randomSeed = randomSeed;
    const int count = int(entrants.size());
    draw.size = bracketSize(count);
    draw.positions = QList<qint64>(draw.size, 0);
    draw.seeds = QList<int>(draw.size, 0);
    if (count == 0)
        return draw;

    Field field;
    while ((1 << field.bits) < draw.size)
        ++field.bits;
    const QList<int> positions = seedPositions(draw.size);
    field.occupant.assign(size_t(draw.size), kFree);
    for (int k = 0; k < draw.size - count; ++k)
        field.occupant[size_t(positions.at(k) ^ 1)] = kBye;
    field.colors = colorsOf(entrants, &field.colorCount);

    // Seeds first, lowest first, each on its own seed's place when it has one among
    // the places of seeds 1..count, else on the first of those still free.
    std::vector<int> seeded;
    for (int i = 0; i < count; ++i) {
        if (entrants.at(i).seed > 0)
            seeded.push_back(i);
    }
    std::stable_sort(seeded.begin(), seeded.end(),
                     [&](int a, int b) { return entrants.at(a).seed < entrants.at(b).seed; });
    std::vector<int> later;
    for (const int i : seeded) {
        const int seed = entrants.at(i).seed;
        if (seed <= count && field.occupant[size_t(positions.at(seed - 1))] == kFree)
            field.occupant[size_t(positions.at(seed - 1))] = i;
        else
            later.push_back(i);
    }
    for (const int i : later) {
        for (int k = 0; k < count; ++k) {
            if (field.occupant[size_t(positions.at(k))] == kFree) {
                field.occupant[size_t(positions.at(k))] = i;
                break;
            }
        }
    }

    Chance chance(randomSeed);
    HalvingSpread halving(field, chance);
    std::vector<int> colorAt = halving.run();
    if (!halving.perfect()) {
        if (std::optional<std::vector<int>> exact = exactSpread(field, chance))
            colorAt = std::move(*exact);
    }
    seatEntrants(field, colorAt, chance);

    for (int p = 0; p < draw.size; ++p) {
        const int who = field.occupant[size_t(p)];
        if (who >= 0) {
            draw.positions[p] = entrants.at(who).entryId;
            draw.seeds[p] = entrants.at(who).seed;
        }
    }
    return draw;
}

BracketDraw drawPerformanceOrder(const QList<DrawEntrant>& entrants, quint64 randomSeed)
{
    BracketDraw draw;
    draw.randomSeed = randomSeed;
    draw.size = int(entrants.size());
    int colorCount = 0;
    const std::vector<int> colors = colorsOf(entrants, &colorCount);
    Chance chance(randomSeed);
    std::vector<std::vector<int>> queues(static_cast<size_t>(colorCount));
    for (size_t i = 0; i < colors.size(); ++i)
        queues[size_t(colors[i])].push_back(int(i));
    for (auto& queue : queues)
        chance.shuffle(queue);
    std::vector<int> left(static_cast<size_t>(colorCount));
    for (size_t c = 0; c < left.size(); ++c)
        left[c] = int(queues[c].size());

    // One performer at a time, drawn among those whose center did not just perform and
    // after whom the rest can still be ordered without two of a center in a row: with
    // r left after this one, no center may keep more than ceil(r/2), and this one's
    // center no more than floor(r/2). When no one qualifies (one center has too many),
    // the center with the most left goes, other than the last one's if possible.
    int last = -1;
    std::vector<int> candidates;
    for (int remaining = draw.size; remaining > 0; --remaining) {
        int most = -1, second = -1; // the two centers with the most left
        for (int c = 0; c < colorCount; ++c) {
            if (most < 0 || left[size_t(c)] > left[size_t(most)]) {
                second = most;
                most = c;
            } else if (second < 0 || left[size_t(c)] > left[size_t(second)]) {
                second = c;
            }
        }
        const int after = remaining - 1;
        candidates.clear();
        for (int c = 0; c < colorCount; ++c) {
            if (left[size_t(c)] == 0 || c == last)
                continue;
            const int othersMost = c == most ? (second < 0 ? 0 : left[size_t(second)]) : left[size_t(most)];
            if (left[size_t(c)] - 1 <= after / 2 && othersMost <= (after + 1) / 2) {
                for (int k = 0; k < left[size_t(c)]; ++k)
                    candidates.push_back(c); // weighted by the performers left
            }
        }
        int chosen = -1;
        if (!candidates.empty()) {
            chosen = candidates[size_t(chance.below(int(candidates.size())))];
        } else {
            for (int c = 0; c < colorCount; ++c) {
                if (left[size_t(c)] > 0 && c != last &&
                    (chosen < 0 || left[size_t(c)] > left[size_t(chosen)]))
                    chosen = c;
            }
            if (chosen < 0)
                chosen = last;
        }
        const int who = queues[size_t(chosen)][queues[size_t(chosen)].size() - size_t(left[size_t(chosen)])];
        --left[size_t(chosen)];
        last = chosen;
        draw.positions << entrants.at(who).entryId;
        draw.seeds << entrants.at(who).seed;
    }
    return draw;
}

QList<BracketMatch> eliminationMatches(int size, const QList<qint64>& positions, bool bronzeMatch)
{
    QList<BracketMatch> matches;
    if (size < 2)
        return matches;
    int rounds = 0;
    while ((1 << rounds) < size)
        ++rounds;
    for (int round = 1; round <= rounds; ++round) {
        const int inRound = size >> round;
        for (int i = 0; i < inRound; ++i) {
            BracketMatch m;
            m.round = round;
            m.index = i;
            m.top = 2 * i;
            m.bottom = 2 * i + 1;
            if (round == 1)
                m.bye = positions.value(m.top) == 0 || positions.value(m.bottom) == 0;
            matches << m;
        }
    }
    if (bronzeMatch && size >= 4) {
        BracketMatch m;
        m.round = rounds;
        m.index = 1;
        m.top = 0;
        m.bottom = 1;
        m.bronze = true;
        matches << m;
    }
    return matches;
}

QList<int> cutOffRounds(int entrants)
{
    QList<int> rounds;
    if (entrants <= 0)
        return rounds;
    rounds << entrants;
    while (rounds.last() > 8)
        rounds << rounds.last() / 2; // the better half, rounded down, as the server makes the rounds
    return rounds;
}

QString slotsText(const BracketDraw& draw)
{
    QStringList parts;
    parts.reserve(draw.positions.size());
    for (int p = 0; p < draw.positions.size(); ++p) {
        QString part = QString::number(draw.positions.at(p));
        if (const int seed = draw.seeds.value(p); seed > 0 && draw.positions.at(p) != 0)
            part += u'/' + QString::number(seed);
        parts << part;
    }
    return parts.join(u',');
}

namespace {

// A decimal number without sign, spaces or leading zeros.
std::optional<qint64> plainNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 19 || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<BracketDraw> fromSlotsText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    BracketDraw draw;
    QSet<qint64> seen;
    for (const QStringView part : QStringView(text).split(u',')) {
        const qsizetype slash = part.indexOf(u'/');
        const std::optional<qint64> id = plainNumber(slash < 0 ? part : part.left(slash));
        if (!id)
            return std::nullopt;
        int seed = 0;
        if (slash >= 0) {
            const std::optional<qint64> s = plainNumber(part.mid(slash + 1));
            if (!s || *s < 1 || *s > 8 || *id == 0)
                return std::nullopt;
            seed = int(*s);
        }
        if (*id != 0) {
            if (seen.contains(*id))
                return std::nullopt;
            seen.insert(*id);
        }
        draw.positions << *id;
        draw.seeds << seed;
    }
    draw.size = int(draw.positions.size());
    return draw;
}

} // namespace Bracket
