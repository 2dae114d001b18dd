#include "services/CourtSchedule.h"

#include <algorithm>
#include <vector>

namespace {

// A court's clock over the competition's days.
class CourtClock
{
public:
    explicit CourtClock(const QList<CourtDay>& days) : m_days(days)
    {
        if (!days.isEmpty())
            m_now = days.first().start;
    }

    // The start of something taking `minutes`: now, or the next day's start when it
    // would end after today's end (on the last day it goes on past the end).
    QDateTime take(int minutes)
    {
        if (m_days.isEmpty())
            return {};
        QDateTime end = m_now.addSecs(qint64(minutes) * 60);
        if (end > m_days.at(m_day).end && m_day + 1 < m_days.size()) {
            ++m_day;
            m_now = std::max(m_now, m_days.at(m_day).start);
            end = m_now.addSecs(qint64(minutes) * 60);
        }
        const QDateTime start = m_now;
        m_now = end;
        return start;
    }

    // An idle turn: the court waits `minutes`, or, when the day would end first, the
    // night is the rest and the court starts the next day on time.
    void idle(int minutes)
    {
        if (m_days.isEmpty())
            return;
        const QDateTime end = m_now.addSecs(qint64(minutes) * 60);
        if (end > m_days.at(m_day).end && m_day + 1 < m_days.size()) {
            ++m_day;
            m_now = std::max(m_now, m_days.at(m_day).start);
        } else {
            m_now = end;
        }
    }

private:
    const QList<CourtDay>& m_days;
    qsizetype m_day = 0;
    QDateTime m_now;
};

// One division as its court plays it: its items by round, then index, and the turn
// each was played at.
struct Playing
{
    int division = 0;
    std::vector<int> order;
    std::vector<int> rank; // per item, its place in `order`
    std::vector<int> turn; // per item, the court's turn it was played at
    size_t next = 0;
};

std::vector<ScheduledItem> playCourt(const QList<ScheduleDivision>& divisions,
                                     const std::vector<int>& onCourt, int court,
                                     const ScheduleSettings& settings)
{
    std::vector<ScheduledItem> played;
    std::vector<Playing> playing;
    int shortest = 0;
    for (const int d : onCourt) {
        const QList<ScheduleItem>& items = divisions.at(d).items;
        if (items.isEmpty())
            continue;
        Playing p;
        p.division = d;
        p.order.resize(size_t(items.size()));
        for (size_t i = 0; i < p.order.size(); ++i)
            p.order[i] = int(i);
        std::stable_sort(p.order.begin(), p.order.end(), [&](int a, int b) {
            const ScheduleItem &x = items.at(a), &y = items.at(b);
            return x.round != y.round ? x.round < y.round : x.index < y.index;
        });
        p.rank.resize(p.order.size());
        for (size_t i = 0; i < p.order.size(); ++i)
            p.rank[size_t(p.order[i])] = int(i);
        p.turn.assign(p.order.size(), -1);
        const int minutes = std::max(0, divisions.at(d).minutesPerUnit);
        shortest = playing.empty() ? minutes : std::min(shortest, minutes);
        playing.push_back(std::move(p));
    }
    size_t total = 0;
    for (const Playing& p : playing)
        total += p.order.size();
    played.reserve(total);

    // The divisions still to finish, linked in their order: finished ones drop out,
    // so that each turn looks only at the few divisions waiting for their rest.
    std::vector<int> nextOf(playing.size());
    for (size_t i = 0; i < playing.size(); ++i)
        nextOf[i] = i + 1 < playing.size() ? int(i + 1) : -1;
    int head = playing.empty() ? -1 : 0;

    const auto ready = [&](const Playing& p, int turn) {
        const ScheduleItem& item = divisions.at(p.division).items.at(p.order[p.next]);
        for (const int source : item.after) {
            if (source < 0 || source >= int(p.order.size()) || p.rank[size_t(source)] >= int(p.next))
                continue;
            if (turn - p.turn[size_t(source)] - 1 < settings.restItems)
                return false;
        }
        return true;
    };

    CourtClock clock(settings.days);
    for (int turn = 0; head >= 0; ++turn) {
        int before = -1, at = head;
        while (at >= 0 && !ready(playing[size_t(at)], turn)) {
            before = at;
            at = nextOf[size_t(at)];
        }
        if (at < 0) {
            clock.idle(shortest);
            continue;
        }
        Playing& p = playing[size_t(at)];
        const ScheduleDivision& division = divisions.at(p.division);
        const int item = p.order[p.next];
        const int units = std::max(1, division.items.at(item).units);
        ScheduledItem s;
        s.division = p.division;
        s.item = item;
        s.court = court;
        s.sequence = int(played.size());
        s.start = clock.take(units * std::max(0, division.minutesPerUnit));
        played.push_back(s);
        p.turn[size_t(item)] = turn;
        if (++p.next == p.order.size()) {
            if (before < 0)
                head = nextOf[size_t(at)];
            else
                nextOf[size_t(before)] = nextOf[size_t(at)];
        }
    }
    return played;
}

} // namespace

namespace CourtSchedule {

CourtPlan plan(const QList<ScheduleDivision>& divisions, const ScheduleSettings& settings)
{
    const int courts = std::max(1, settings.courts);
    CourtPlan result;
    result.divisionCourt = QList<int>(divisions.size(), 0);

    // The playing time of each division, the association's courts first, then the
    // rest longest first onto the court with the least time so far.
    std::vector<qint64> minutes(size_t(divisions.size()), 0);
    std::vector<qint64> load(size_t(courts), 0);
    std::vector<int> free;
    for (int d = 0; d < divisions.size(); ++d) {
        const ScheduleDivision& division = divisions.at(d);
        for (const ScheduleItem& item : division.items)
            minutes[size_t(d)] += qint64(std::max(1, item.units)) * std::max(0, division.minutesPerUnit);
        if (division.court >= 0 && division.court < courts) {
            result.divisionCourt[d] = division.court;
            load[size_t(division.court)] += minutes[size_t(d)];
        } else {
            free.push_back(d);
        }
    }
    std::stable_sort(free.begin(), free.end(),
                     [&](int a, int b) { return minutes[size_t(a)] > minutes[size_t(b)]; });
    for (const int d : free) {
        const int court = int(std::min_element(load.begin(), load.end()) - load.begin());
        result.divisionCourt[d] = court;
        load[size_t(court)] += minutes[size_t(d)];
    }

    std::vector<std::vector<int>> onCourt(static_cast<size_t>(courts));
    for (int d = 0; d < divisions.size(); ++d)
        onCourt[size_t(result.divisionCourt.at(d))].push_back(d);
    int number = 0;
    for (int court = 0; court < courts; ++court) {
        std::vector<int>& order = onCourt[size_t(court)];
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return divisions.at(a).order < divisions.at(b).order; });
        for (ScheduledItem& s : playCourt(divisions, order, court, settings)) {
            s.number = ++number;
            result.items.append(std::move(s));
        }
    }
    return result;
}

} // namespace CourtSchedule
