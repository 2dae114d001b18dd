// Times the competition day's rules on a large competition held in memory: 200,000
// entries of 2,000 centers in divisions of 1 to 64 (most of 4 to 16) are divided
// into their divisions and every division drawn (brackets with their matches, poomsae
// orders of performance), the matches planned on 8 courts over two days, and every
// bracket sheet written as one PDF. Prints each figure beside the time of merely
// reading the entries' values once (the entrant list built without grouping), and
// the peak memory. Runs on the offscreen platform unless another one is chosen:
// bench_competition_day [ENTRIES] [PDF]
#include "services/Bracket.h"
#include "services/CourtSchedule.h"
#include "ui/BracketSheet.h"

#include "ProcessMemory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;

namespace {

struct Entry
{
    qint64 id = 0;
    int center = 0;
    int event = 0;
    int category = 0;
    int weight = 0;
    QString name;
};

// A division's key as the server makes it: event, category, weight class.
quint64 keyOf(const Entry& e)
{
    return quint64(e.event) << 40 | quint64(e.category) << 16 | quint64(e.weight);
}

// Division sizes as a large competition has them: a few alone, most 4 to 16, some up
// to 64; entries from 2,000 centers, large ones more often; in the order they were
// entered, not by division.
QList<Entry> synthesize(int count)
{
    std::mt19937 random(20250510);
    const QStringList family{u"김"_s, u"이"_s, u"박"_s, u"최"_s, u"정"_s,
                             u"강"_s, u"조"_s, u"윤"_s, u"장"_s, u"임"_s};
    const QStringList given{u"도윤"_s, u"서준"_s, u"하준"_s, u"은우"_s, u"지호"_s,
                            u"서아"_s, u"하윤"_s, u"지유"_s, u"민준"_s, u"예린"_s};
    QList<Entry> entries;
    entries.reserve(count);
    int division = 0;
    while (entries.size() < count) {
        const int roll = int(random() % 100);
        int size = roll < 5    ? 1
                   : roll < 15 ? 2 + int(random() % 2)
                   : roll < 80 ? 4 + int(random() % 13)
                   : roll < 95 ? 17 + int(random() % 16)
                               : 33 + int(random() % 32);
        size = std::min<int>(size, count - int(entries.size()));
        const int event = 1 + division % 12, category = 1 + division / 12 % 40, weight = division / 480;
        for (int i = 0; i < size; ++i) {
            Entry e;
            e.id = entries.size() + 1;
            // Large centers more often: a center's number is the smaller of two draws.
            e.center = 1 + int(std::min(random() % 2000, random() % 2000));
            e.event = event;
            e.category = category;
            e.weight = weight;
            e.name = family.at(int(random() % 10)) + given.at(int(random() % 10));
            entries << e;
        }
        ++division;
    }
    std::shuffle(entries.begin(), entries.end(), random);
    return entries;
}

struct Division
{
    bool kyorugi = true; // events 1..8 kyorugi, the rest poomsae in cut-off rounds
    QList<DrawEntrant> entrants;
    QList<int> entries; // indexes into the entries
    BracketDraw draw;
    QList<BracketMatch> matches;
};

double seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
    QTemporaryDir dir;
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(u"brackets.pdf"_s);

    const QList<Entry> entries = synthesize(count);
    QElapsedTimer timer;

    // The baseline: every entry's values read once into an entrant list.
    timer.start();
    QList<DrawEntrant> flat;
    flat.reserve(entries.size());
    for (const Entry& e : entries)
        flat << DrawEntrant{e.id, e.center, 0};
    const double read = seconds(timer);

    // Dividing: the entries grouped into divisions, in the order the divisions first
    // appear; then every division drawn.
    timer.start();
    QList<Division> divisions;
    QHash<quint64, int> indexOf;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& e = entries.at(i);
        auto it = indexOf.constFind(keyOf(e));
        if (it == indexOf.constEnd()) {
            it = indexOf.insert(keyOf(e), int(divisions.size()));
            divisions.append(Division{});
            divisions.last().kyorugi = e.event <= 8;
        }
        Division& d = divisions[it.value()];
        d.entrants << DrawEntrant{e.id, e.center, 0};
        d.entries << i;
    }
    const double divide = seconds(timer);
    timer.start();
    int matches = 0;
    for (int k = 0; k < divisions.size(); ++k) {
        Division& d = divisions[k];
        // The association's seeds: the first entrants of larger divisions.
        for (int s = 0; s < std::min<int>(4, int(d.entrants.size()) / 4); ++s)
            d.entrants[s].seed = s + 1;
        if (d.kyorugi) {
            d.draw = Bracket::drawElimination(d.entrants, quint64(k) * 7919 + 1);
            d.matches = Bracket::eliminationMatches(d.draw.size, d.draw.positions, k % 3 == 0);
        } else {
            d.draw = Bracket::drawPerformanceOrder(d.entrants, quint64(k) * 7919 + 1);
        }
        matches += int(d.matches.size());
    }
    const double drawing = seconds(timer);

    // The schedule: played matches (cut-off rounds as one item each) on 8 courts,
    // two days of 09:00 to 18:00.
    timer.start();
    QList<ScheduleDivision> schedule;
    schedule.reserve(divisions.size());
    for (int k = 0; k < divisions.size(); ++k) {
        const Division& d = divisions.at(k);
        ScheduleDivision s;
        s.divisionId = k + 1;
        s.minutesPerUnit = d.kyorugi ? 3 : 2;
        if (d.kyorugi) {
            QHash<qint64, int> itemOf;
            for (const BracketMatch& m : d.matches) {
                if (m.bye)
                    continue;
                // Its sources, played matches of the round before (a bronze match's
                // are the semifinals too).
                ScheduleItem item{m.round, m.index, {}, 1};
                for (const int source : {m.top, m.bottom}) {
                    const qint64 key = qint64(m.round - 1) << 32 | source;
                    if (m.round > 1 && itemOf.contains(key))
                        item.after << itemOf.value(key);
                }
                if (!m.bronze)
                    itemOf.insert(qint64(m.round) << 32 | m.index, int(s.items.size()));
                s.items << item;
            }
        } else if (d.entrants.size() > 1) {
            const QList<int> rounds = Bracket::cutOffRounds(int(d.entrants.size()));
            for (int r = 0; r < rounds.size(); ++r)
                s.items << ScheduleItem{r + 1, 0, r > 0 ? QList<int>{r - 1} : QList<int>{}, rounds.at(r)};
        }
        schedule << s;
    }
    const double items = seconds(timer);
    ScheduleSettings settings;
    settings.courts = 8;
    const QDate day(2025, 5, 10);
    settings.days = {{QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(18, 0))},
                     {QDateTime(day.addDays(1), QTime(9, 0)), QDateTime(day.addDays(1), QTime(18, 0))}};
    timer.start();
    const CourtPlan plan = CourtSchedule::plan(schedule, settings);
    const double planning = seconds(timer);

    // Every sheet in one PDF.
    timer.start();
    QHash<quint64, int> numberOf; // division << 32 | item -> match number
    for (const ScheduledItem& s : plan.items)
        numberOf.insert(quint64(s.division) << 32 | quint64(s.item), s.number);
    QList<BracketSheetData> sheets;
    sheets.reserve(divisions.size());
    for (int k = 0; k < divisions.size(); ++k) {
        const Division& d = divisions.at(k);
        BracketSheetData sheet;
        sheet.title =
            u"%1 · 부문 %2 · 체급 %3"_s.arg(d.kyorugi ? u"겨루기"_s : u"품새"_s).arg(k % 40).arg(k % 9);
        sheet.competition = u"제12회 경기도지사기 태권도대회"_s;
        sheet.court = u"%1코트"_s.arg(QChar(u'A' + plan.divisionCourt.at(k)));
        sheet.format = d.kyorugi ? 1 : 2;
        QHash<qint64, int> indexOfEntry;
        for (int i = 0; i < d.entrants.size(); ++i)
            indexOfEntry.insert(d.entrants.at(i).entryId, d.entries.at(i));
        for (int p = 0; p < d.draw.positions.size(); ++p) {
            SheetEntrant e;
            if (d.draw.positions.at(p) == 0) {
                e.bye = true;
            } else {
                const Entry& entry = entries.at(indexOfEntry.value(d.draw.positions.at(p)));
                e.name = entry.name;
                e.center = u"센터%1태권도장"_s.arg(entry.center);
                e.seed = d.draw.seeds.at(p);
            }
            sheet.positions << e;
        }
        int item = 0;
        for (const BracketMatch& m : d.matches)
            sheet.matches << SheetMatch{m.round, m.index,
                                        m.bye ? 0 : numberOf.value(quint64(k) << 32 | item++), m.bronze};
        sheets << sheet;
    }
    const double sheetData = seconds(timer);
    timer.start();
    const bool written = BracketSheet::writePdf(pdf, sheets, u"대진표"_s);
    const double writing = seconds(timer);
    int pages = 0;
    for (const BracketSheetData& s : sheets)
        pages += BracketSheet::pageCount(s);

    std::printf("%lld entries, %lld divisions, %d matches, %lld scheduled items\n", qlonglong(entries.size()),
                qlonglong(divisions.size()), matches, qlonglong(plan.items.size()));
    std::printf("reading the entries once (baseline)  %8.3f s\n", read);
    std::printf("dividing into divisions              %8.3f s  (%5.1fx)\n", divide, divide / read);
    std::printf("drawing every division               %8.3f s  (%5.1fx)  goal 10 s with dividing\n", drawing,
                drawing / read);
    std::printf("schedule items from the matches      %8.3f s\n", items);
    std::printf("planning 8 courts over two days      %8.3f s  goal 5 s\n", planning);
    std::printf("sheet data                           %8.3f s\n", sheetData);
    std::printf("writing %d pages as one PDF        %8.3f s  goal 60 s  (%s, %.1f MiB)\n", pages, writing,
                written ? "written" : "NOT WRITTEN", double(QFileInfo(pdf).size()) / 1048576.0);
    std::printf("peak memory                          %8.1f MiB\n",
                double(ProcessMemory::peakKiB()) / 1024.0);
    return written ? 0 : 1;
}
