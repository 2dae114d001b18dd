/*
 * Builds the public HTML site from a competition snapshot. PublicView works out the match lists,
 * round labels and start times that both the pages and the JSON use. PublicPages builds one
 * Html::Page per route from the anonymous fragment helpers. Every link goes through link(), which
 * escapes both href and text, and names are passed through esc before they are concatenated. The
 * competition, division, court, center and medals pages set live, while the index and association
 * pages do not. Paths are built under SiteContext::competitionPath as "d/<id>", "court/<id>",
 * "center/<id>" and "medals".
 */
#include "web/PublicPages.h"

#include "web/BracketSvg.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using Html::esc;

namespace {

QString n(qint64 v)
{
    return QString::number(v);
}

// <a href="link">text</a>, both escaped.
QString link(const QString& href, const QString& text)
{
    return u"<a href=\""_s + esc(href) + u"\">"_s + esc(text) + u"</a>"_s;
}

// A heading and its links (label, link) in a row, or the sentence when there are none.
QString linkList(const QString& heading, const QString& none, const QList<QPair<QString, QString>>& links)
{
    QString out = u"<h2>"_s + esc(heading) + u"</h2>\n"_s;
    if (links.isEmpty())
        return out + u"<p class=\"muted\">"_s + esc(none) + u"</p>\n"_s;
    out += u"<ul class=\"list inline\">\n"_s;
    for (const auto& [label, href] : links)
        out += u"<li>"_s + link(href, label) + u"</li>\n"_s;
    return out + u"</ul>\n"_s;
}

QString dates(const PublicCompetition& c)
{
    // An empty end date, or one equal to the start, shows the single start date; otherwise the
    // result is "start ~ end".
    if (c.endDate.isEmpty() || c.endDate == c.startDate)
        return c.startDate;
    return c.startDate + u" ~ "_s + c.endDate;
}

QString divisionPath(const SiteContext& site, qint64 id)
{
    // No trailing slash, unlike competitionPath. For example, competition 5 and division 12 give
    // "/<folder>/c/5/d/12".
    return site.competitionPath() + u"d/"_s + n(id);
}

QString centerPath(const SiteContext& site, int id)
{
    return site.competitionPath() + u"center/"_s + n(id);
}

QString courtPath(const SiteContext& site, qint64 id)
{
    return site.competitionPath() + u"court/"_s + n(id);
}

QList<QPair<QString, QString>> crumbs(const SiteContext& site)
{
    // Association first, then competition. The deeper pages append their own last crumb with an
    // empty link.
    return {{site.associationName, u"/"_s + site.folder + u'/'},
            {site.snapshot.info.name, site.competitionPath()}};
}

QString courtName(const CompetitionSnapshot& snapshot, qint64 id)
{
    // An unknown court id gives an empty name, so the link text is empty rather than the page
    // failing.
    const PublicCourt* c = snapshot.court(id);
    return c ? c->name : QString();
}

// The division's placings as a list: 금 홍길동 (강남태극).
QString placingsHtml(const SiteContext& site, const PublicDivision& d)
{
    const DivisionPlacings& p = d.standing.placings;
    // Nothing is listed until placings are complete, unlike the JSON, which lists them at once.
    if (!p.complete)
        return u"<p class=\"muted\">모든 경기가 끝나면 순위가 표시됩니다.</p>\n"_s;
    QString out = u"<ol class=\"placings\">\n"_s;
    for (const Placing& placing : p.placings) {
        const PublicEntry* e = d.entry(placing.entryId);
        // A placing whose entry id is not among the division's entries is skipped.
        if (!e)
            continue;
        QString medalClass = u"place"_s;
        if (placing.medal == Medal::Gold)
            medalClass = u"gold"_s;
        else if (placing.medal == Medal::Silver)
            medalClass = u"silver"_s;
        else if (placing.medal == Medal::Bronze)
            medalClass = u"bronze"_s;
        out += u"<li><span class=\"medal "_s + medalClass + u"\">"_s + esc(PublicView::medalText(placing)) +
               u"</span> <strong>"_s + esc(e->name) + u"</strong> "_s +
               link(centerPath(site, e->centerId), e->centerName) + u"</li>\n"_s;
    }
    return out + u"</ol>\n"_s;
}

QString scoreText(int hundredths)
{
    // Hundredths to a two-decimal string: 765 gives "7.65" and 805 gives "8.05", because
    // rightJustified pads the remainder 5 to "05".
    return QString::number(hundredths / 100) + u'.' +
           QString::number(hundredths % 100).rightJustified(2, u'0');
}

// A cut-off division: the performance order and each round's ranking with scores.
QString cutOffHtml(const SiteContext& site, const PublicDivision& d)
{
    const DivisionStanding& s = d.standing;
    QString out;
    out += u"<h2>시연 순서</h2>\n<ol class=\"order\">\n"_s;
    // The performance order follows input.positions; ids without an entry are skipped, and any
    // nonzero outState gets the absent tag.
    for (const qint64 id : d.input.positions) {
        const PublicEntry* e = d.entry(id);
        if (!e)
            continue;
        out += u"<li>"_s + esc(e->name) + u" "_s + link(centerPath(site, e->centerId), e->centerName);
        if (e->outState != 0)
            out += u" <span class=\"tag\">불참</span>"_s;
        out += u"</li>\n"_s;
    }
    out += u"</ol>\n"_s;
    const int planned = int(d.input.roundUnits.size());
    for (int r = 0; r < s.rounds.size(); ++r) {
        const PoomsaeRound& round = s.rounds[r];
        // The round whose number equals the count of planned rounds in roundUnits is labeled as
        // the final. With three planned rounds, the labels are round 1, round 2 and the final.
        const QString name = r + 1 == planned ? u"결선"_s : QString::number(r + 1) + u"라운드"_s;
        out += u"<h2>"_s + esc(name) + u"</h2>\n"_s;
        // A round with no ranking yet shows a note and no table.
        if (round.ranking.isEmpty()) {
            out += u"<p class=\"muted\">아직 점수가 없습니다.</p>\n"_s;
            continue;
        }
        out += u"<div class=\"scroll\"><table "
               u"class=\"grid\">\n<thead><tr><th>순위</th><th>선수</th><th>도장</th>"
               "<th>합계</th><th>평균</th><th>심판 점수</th></tr></thead>\n<tbody>\n"_s;
        for (const PoomsaeRank& rank : round.ranking) {
            const PublicEntry* e = d.entry(rank.entryId);
            QStringList judges;
            // Sheets are keyed by the 1-based round number, hence r + 1. All sheets of the entry
            // are listed one after another.
            for (const ScoreSheet& sheet : d.sheets.value(r + 1)) {
                if (sheet.entryId == rank.entryId) {
                    for (const int v : sheet.scores)
                        judges << scoreText(v);
                }
            }
            // A ranking whose entry is unknown still shows its place and totals, with empty name
            // and center cells.
            out += u"<tr><td>"_s + n(rank.place) + u"</td><td>"_s + esc(e ? e->name : QString()) +
                   u"</td><td>"_s + (e ? link(centerPath(site, e->centerId), e->centerName) : QString()) +
                   u"</td><td>"_s + scoreText(rank.total) + u"</td><td>"_s + scoreText(rank.average()) +
                   u"</td><td>"_s + esc(judges.join(u' ')) + u"</td></tr>\n"_s;
        }
        out += u"</tbody></table></div>\n"_s;
        // The table is shown even for a partly scored round, followed by a note that scores are
        // still missing.
        if (!round.complete)
            out += u"<p class=\"muted\">점수가 모두 들어오지 않았습니다.</p>\n"_s;
    }
    return out;
}

// An entrant as a cell shows it: the name, the center under it.
QString sideHtml(const PublicDivision& division, const MatchSide& side)
{
    // Nobody shows a dash. An entrant that cannot be found, and every other state, give an empty
    // cell.
    if (side.state == MatchSide::Nobody)
        return u"—"_s;
    const PublicEntry* e = side.state == MatchSide::Entrant ? division.entry(side.entryId) : nullptr;
    if (!e)
        return QString();
    return esc(e->name) + u"<span class=\"sub\">"_s + esc(e->centerName) + u"</span>"_s;
}

// The match's result: "홍길동 승 (12:7, 점수승)", "홍길동 부전승", "".
QString resultHtml(const PublicDivision& division, const MatchLine& line)
{
    // Lines without an outcome (cut-off rounds) show "score confirmed" text once done, and nothing
    // before that.
    if (!line.outcome)
        return line.done ? u"점수 확정"_s : QString();
    const MatchOutcome& m = *line.outcome;
    const PublicEntry* winner = division.entry(m.winner);
    const QString name = esc(winner ? winner->name : QString());
    switch (m.decision) {
    case MatchOutcome::Played: {
        QStringList how;
        if (!m.score.isEmpty())
            how << m.score;
        if (!m.method.isEmpty())
            how << m.method;
        // name is already escaped; score and method are joined with ", " and escaped separately.
        return how.isEmpty() ? name + u" 승"_s : name + u" 승 ("_s + esc(how.join(u", "_s)) + u')';
    }
    case MatchOutcome::Walkover:
    // Byes and walkovers get the same wording.
    case MatchOutcome::Bye:
        return name + u" 부전승"_s;
    case MatchOutcome::NoOneOn:
        return u"경기 없음"_s;
    case MatchOutcome::Waiting:
        break;
    }
    return QString();
}

// Which columns a list of matches shows beside the match's own.
enum MatchColumns
{
    // Bit flags: callers combine them with |, and matchTable tests each one with &.
    WithDivision = 1,
    WithCourt = 2
};

// The header and every row test the same two flags, so the cell count always matches the header.
// Each cell repeats its header text in data-label.
QString matchTable(const SiteContext& site, const QList<MatchLine>& lines, int columns)
{
    const bool showCourt = columns & WithCourt;
    const bool showDivision = columns & WithDivision;
    if (lines.isEmpty())
        return u"<p class=\"muted\">경기가 없습니다.</p>\n"_s;
    QString out = u"<div class=\"scroll\"><table class=\"grid matches\">\n<thead><tr><th>경기</th>"_s;
    if (showDivision)
        out += u"<th>구분</th>"_s;
    out += u"<th>회전</th><th class=\"chung\">청</th><th class=\"hong\">홍</th>"_s;
    if (showCourt)
        out += u"<th>코트</th>"_s;
    out += u"<th>예정</th><th>결과</th></tr></thead>\n<tbody>\n"_s;
    for (const MatchLine& line : lines) {
        const PublicDivision& d = *line.division;
        // A line flagged now gets the "now" class even if it is also done.
        QString cls = line.now ? u"now"_s : line.done ? u"done"_s : QString();
        out += cls.isEmpty() ? u"<tr>"_s : u"<tr class=\""_s + cls + u"\">"_s;
        out += u"<td data-label=\"경기\">"_s + (line.match->matchNo ? n(line.match->matchNo) : QString());
        if (line.now)
            out += u" <span class=\"tag now\">진행 중</span>"_s;
        out += u"</td>"_s;
        if (showDivision)
            out += u"<td class=\"division\" data-label=\"구분\">"_s +
                   link(divisionPath(site, d.id), d.title()) + u"</td>"_s;
        out += u"<td data-label=\"회전\">"_s + esc(PublicView::roundLabel(d, *line.match)) + u"</td>"_s;
        // With an outcome there are two side cells. Without one, a single cell spans both columns
        // and shows the performer count from units.
        if (line.outcome) {
            out += u"<td class=\"chung\" data-label=\"청\">"_s + sideHtml(d, line.outcome->top) +
                   u"</td><td class=\"hong\" data-label=\"홍\">"_s + sideHtml(d, line.outcome->bottom) +
                   u"</td>"_s;
        } else {
            out += u"<td colspan=\"2\" data-label=\"시연\">"_s + n(line.match->units) + u"명 시연</td>"_s;
        }
        if (showCourt) {
            // Same court fallback as the JSON: the match's court first, then the division's, and
            // no link when both are 0.
            const qint64 courtId = line.match->courtId ? line.match->courtId : d.courtId;
            out += u"<td data-label=\"코트\">"_s +
                   (courtId ? link(courtPath(site, courtId), courtName(site.snapshot, courtId)) : QString()) +
                   u"</td>"_s;
        }
        // The estimated start is shortened by startText according to how many days the competition
        // spans.
        out += u"<td data-label=\"예정\">"_s +
               esc(PublicView::startText(site.snapshot, line.match->estStart)) +
               u"</td><td data-label=\"결과\">"_s + resultHtml(d, line) + u"</td></tr>\n"_s;
    }
    return out + u"</tbody></table></div>\n"_s;
}

QString medalTableHtml(const SiteContext& site, const QList<CenterMedals>& rows, bool points)
{
    if (rows.isEmpty())
        return u"<p class=\"muted\">아직 메달을 딴 도장이 없습니다.</p>\n"_s;
    QString out =
        u"<div class=\"scroll\"><table class=\"grid medals\">\n<thead><tr><th>순위</th><th>도장</th>"_s;
    if (points)
        out += u"<th>점수</th>"_s;
    out += u"<th class=\"gold\">금</th><th class=\"silver\">은</th><th class=\"bronze\">동</th><th>합계</th>"
           "</tr></thead>\n<tbody>\n"_s;
    for (const CenterMedals& c : rows) {
        out += u"<tr><td>"_s + n(c.place) + u"</td><td>"_s + link(centerPath(site, c.centerId), c.name) +
               u"</td>"_s;
        if (points)
            out += u"<td>"_s + n(c.points) + u"</td>"_s;
        // The total column is computed here as gold + silver + bronze.
        out += u"<td>"_s + n(c.gold) + u"</td><td>"_s + n(c.silver) + u"</td><td>"_s + n(c.bronze) +
               u"</td><td>"_s + n(c.gold + c.silver + c.bronze) + u"</td></tr>\n"_s;
    }
    return out + u"</tbody></table></div>\n"_s;
}

} // namespace

QString SiteContext::competitionPath() const
{
    // Ends in a slash so that the sub-paths can be appended directly, for example
    // "/<folder>/c/5/".
    return u"/"_s + folder + u"/c/"_s + n(snapshot.info.id) + u'/';
}

namespace PublicView {

const MatchOutcome* outcomeOf(const PublicDivision& division, int round, int index)
{
    // A linear search through the standing's progress. The pointer it returns points into the
    // division and stays valid only as long as the division does.
    for (const MatchOutcome& m : division.standing.progress.matches) {
        if (m.round == round && m.index == index)
            return &m;
    }
    return nullptr;
}

QString roundLabel(const PublicDivision& division, const PublicMatch& match)
{
    // For cut-off divisions the final is the highest round number among the stored matches. With
    // rounds 1 to 3 stored, round 3 is labeled as the final and the others as numbered rounds.
    if (division.format == 2) {
        int last = 0;
        for (const PublicMatch& m : division.matches)
            last = std::max(last, m.round);
        return match.round == last ? u"결선"_s : QString::number(match.round) + u"라운드"_s;
    }
    // Elimination rounds are named by BracketSvg from the slot count, the round and the bronze
    // flag.
    return BracketSvg::roundName(int(division.input.positions.size()), match.round, match.bronze);
}

namespace {

// Whether the line's match is decided, and its outcome.
MatchLine lineOf(const PublicDivision& d, const PublicMatch& m)
{
    MatchLine line;
    line.division = &d;
    line.match = &m;
    if (d.format == 2) {
        const QList<PoomsaeRound>& rounds = d.standing.rounds;
        // A cut-off round counts as done only when the standing has that round and marks it
        // complete; a round beyond the standing's rounds is not done.
        line.done = m.round - 1 < rounds.size() && rounds[m.round - 1].complete;
    } else {
        // Only elimination matches get an outcome; a match the standing does not know gets none
        // and is not done.
        line.outcome = outcomeOf(d, m.round, m.index);
        line.done = line.outcome && line.outcome->decision != MatchOutcome::Waiting;
    }
    return line;
}

} // namespace

QList<MatchLine> courtMatches(const CompetitionSnapshot& snapshot, qint64 courtId)
{
    QList<MatchLine> lines;
    for (const auto& d : snapshot.divisions) {
        for (const PublicMatch& m : d->matches) {
            // The match's court wins over the division's court, and byes are never listed on a
            // court.
            const qint64 court = m.courtId ? m.courtId : d->courtId;
            if (court != courtId || m.bye)
                continue;
            lines << lineOf(*d, m);
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const MatchLine& a, const MatchLine& b) {
        // Sort key: court sequence, then numbered matches before unnumbered ones (false sorts
        // before true), then match number, division court order, round and index. stable_sort
        // keeps the snapshot order for fully equal keys.
        const auto key = [](const MatchLine& l) {
            return std::make_tuple(l.match->courtSeq, l.match->matchNo == 0, l.match->matchNo,
                                   l.division->courtOrder, l.match->round, l.match->index);
        };
        return key(a) < key(b);
    });
    // The first line in this order that is not done is marked now. At most one line gets the flag,
    // and none does when every match is done.
    for (MatchLine& line : lines) {
        if (!line.done) {
            line.now = true;
            break;
        }
    }
    return lines;
}

QList<MatchLine> centerMatches(const CompetitionSnapshot& snapshot, int centerId)
{
    QList<MatchLine> lines;
    for (const auto& d : snapshot.divisions) {
        // The ids of this center's entrants in the division. Divisions where it has none are
        // skipped without looking at their matches.
        QSet<qint64> own;
        for (const PublicEntry& e : d->entries) {
            if (e.centerId == centerId)
                own.insert(e.id);
        }
        if (own.isEmpty())
            continue;
        for (const PublicMatch& m : d->matches) {
            if (m.bye)
                continue;
            MatchLine line = lineOf(*d, m);
            bool takesPart = false;
            // Elimination: the center takes part when either side is one of its entrants. Cut-off:
            // it takes part when the round's performer list contains one, if the standing has that
            // round.
            if (line.outcome) {
                for (const MatchSide* side : {&line.outcome->top, &line.outcome->bottom})
                    takesPart |= side->state == MatchSide::Entrant && own.contains(side->entryId);
            } else if (d->format == 2 && m.round - 1 < d->standing.performers.size()) {
                for (const qint64 id : d->standing.performers[m.round - 1])
                    takesPart |= own.contains(id);
            }
            if (takesPart)
                lines << line;
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const MatchLine& a, const MatchLine& b) {
        // Numbered matches come first, by number, then unnumbered ones. estStart breaks the
        // remaining ties as text, and "yyyy-MM-dd hh:mm" compares in time order. No line is
        // flagged now here.
        return std::make_tuple(a.match->matchNo == 0, a.match->matchNo, a.match->estStart) <
               std::make_tuple(b.match->matchNo == 0, b.match->matchNo, b.match->estStart);
    });
    return lines;
}

QString medalText(const Placing& placing)
{
    const QString medal = Placings::medalName(placing.medal);
    // When Placings::medalName gives an empty string, the place number is shown instead, for
    // example "4위".
    return medal.isEmpty() ? QString::number(placing.place) + u"위"_s : medal;
}

QString startText(const CompetitionSnapshot& snapshot, const QString& estStart)
{
    // Anything shorter than the 16-character "yyyy-MM-dd hh:mm" form, including an empty value or
    // a bare date, is shown unchanged.
    if (estStart.size() < 16)
        return estStart;
    const bool oneDay = snapshot.info.endDate.isEmpty() || snapshot.info.endDate == snapshot.info.startDate;
    // A one-day competition shows only "hh:mm" (from offset 11, length 5). A longer one shows
    // "MM-dd hh:mm" (from offset 5, length 11).
    return oneDay ? estStart.mid(11, 5) : estStart.mid(5, 11);
}

} // namespace PublicView

namespace PublicPages {

Html::Page index(const QList<QPair<QString, QString>>& associations)
{
    Html::Page page;
    page.title = u"경기 정보"_s;
    page.crumbs = {{u"경기 정보"_s, u"/"_s}};
    // The associations are listed in the order given, each one linking to its folder root.
    page.main = u"<h1>경기 정보</h1>\n<ul class=\"list\">\n"_s;
    for (const auto& [folder, name] : associations)
        page.main += u"<li>"_s + link(u"/"_s + folder + u'/', name) + u"</li>\n"_s;
    page.main += u"</ul>\n"_s;
    return page;
}

Html::Page association(const QString& folder, const QString& name, const CompetitionList& list)
{
    Html::Page page;
    page.title = name;
    page.crumbs = {{name, u"/"_s + folder + u'/'}};
    page.main = u"<h1>"_s + esc(name) + u"</h1>\n<h2>대회</h2>\n"_s;
    if (list.competitions.isEmpty()) {
        page.main += u"<p class=\"muted\">공개된 대회가 없습니다.</p>\n"_s;
        return page;
    }
    page.main += u"<ul class=\"list cards\">\n"_s;
    for (const PublicCompetition& c : list.competitions) {
        // Competitions appear in list order, which loadList reads newest start date first.
        page.main += u"<li>"_s + link(u"/"_s + folder + u"/c/"_s + n(c.id) + u'/', c.name) +
                     u"<div class=\"muted\">"_s + esc(dates(c));
        if (!c.place.isEmpty())
            page.main += u" · "_s + esc(c.place);
        page.main += u"</div></li>\n"_s;
    }
    page.main += u"</ul>\n"_s;
    return page;
}

Html::Page competition(const SiteContext& site)
{
    const CompetitionSnapshot& s = site.snapshot;
    Html::Page page;
    page.title = s.info.name;
    page.live = true;
    page.crumbs = crumbs(site);
    QString& m = page.main;
    m = u"<h1>"_s + esc(s.info.name) + u"</h1>\n<p class=\"meta\">"_s + esc(dates(s.info));
    if (!s.info.place.isEmpty())
        m += u" · "_s + esc(s.info.place);
    m += u"</p>\n"_s;
    // The notice is trimmed both for the emptiness test and for display; the pre class keeps its
    // line breaks.
    if (!s.info.notice.trimmed().isEmpty())
        m += u"<section class=\"notice\"><h2>공지</h2><p class=\"pre\">"_s + esc(s.info.notice.trimmed()) +
             u"</p></section>\n"_s;
    m += u"<p class=\"links\">"_s + link(site.competitionPath() + u"medals"_s, u"메달 집계·종합 순위"_s) +
         u"</p>\n"_s;

    m += u"<h2>종목별 구분</h2>\n"_s;
    if (s.divisions.isEmpty())
        m += u"<p class=\"muted\">아직 공개된 대진이 없습니다.</p>\n"_s;
    // A heading and list are opened whenever the event name differs from the previous division's,
    // so groups are runs of equal names in snapshot order. The isNull checks close the open list
    // before a new group and after the last one.
    QString event;
    for (const auto& d : s.divisions) {
        if (d->eventName != event) {
            if (!event.isNull())
                m += u"</ul>\n"_s;
            event = d->eventName;
            m += u"<h3>"_s + esc(event) + u"</h3>\n<ul class=\"list divisions\">\n"_s;
        }
        // The label is the category, followed by the weight class when there is one.
        QStringList parts{d->categoryName};
        if (!d->weightName.isEmpty())
            parts << d->weightName;
        m += u"<li>"_s + link(divisionPath(site, d->id), parts.join(u' ')) + u" <span class=\"muted\">"_s +
             u"참가 "_s + n(d->entries.size()) + u"</span>"_s;
        if (d->standing.placings.complete)
            m += u" <span class=\"tag\">결과 확정</span>"_s;
        m += u"</li>\n"_s;
    }
    if (!event.isNull())
        m += u"</ul>\n"_s;

    QList<QPair<QString, QString>> courts;
    for (const PublicCourt& c : s.courts)
        courts.append({c.name, courtPath(site, c.id)});
    m += linkList(u"코트"_s, u"코트가 정해지지 않았습니다."_s, courts);
    QList<QPair<QString, QString>> centers;
    // Centers are keyed by name with the id as value, the same inversion as in the JSON.
    for (auto it = s.centers.cbegin(); it != s.centers.cend(); ++it)
        centers.append({it.key(), centerPath(site, it.value())});
    m += linkList(u"도장"_s, u"아직 공개된 도장이 없습니다."_s, centers);
    return page;
}

Html::Page division(const SiteContext& site, const PublicDivision& d)
{
    Html::Page page;
    page.title = d.title() + u" - "_s + site.snapshot.info.name;
    page.live = true;
    page.crumbs = crumbs(site);
    page.crumbs.append({d.title(), QString()});
    QString& m = page.main;
    m = u"<h1>"_s + esc(d.title()) + u"</h1>\n<p class=\"meta\">"_s;
    QStringList meta;
    if (!d.weightDesc.isEmpty())
        meta << esc(d.weightDesc);
    // Format 2 is labeled cut-off; every other format is labeled as a tournament.
    meta << (d.format == 2 ? u"컷오프 방식"_s : u"토너먼트"_s);
    if (d.courtId)
        meta << link(courtPath(site, d.courtId), courtName(site.snapshot, d.courtId));
    meta << (d.standing.placings.complete ? u"결과 확정"_s : u"진행 중"_s);
    m += meta.join(u" · "_s) + u"</p>\n"_s;

    m += u"<h2>순위</h2>\n"_s + placingsHtml(site, d);
    if (d.format == 2) {
        m += cutOffHtml(site, d);
    } else {
        m += u"<h2>대진표</h2>\n"_s;
        // An empty SVG means there is nothing to draw, and a note is shown instead of an empty
        // box.
        const QString svg = BracketSvg::render(d);
        if (svg.isEmpty())
            m += u"<p class=\"muted\">경기가 없습니다.</p>\n"_s;
        else
            m += u"<div class=\"scroll bracket-box\">\n"_s + svg + u"</div>\n"_s;
        // Built as lineOf would for an elimination division, with byes dropped. Column flags of 0
        // leave out both the division and court columns, since the page already shows them.
        QList<MatchLine> lines;
        for (const PublicMatch& match : d.matches) {
            if (match.bye)
                continue;
            MatchLine line;
            line.division = &d;
            line.match = &match;
            line.outcome = PublicView::outcomeOf(d, match.round, match.index);
            line.done = line.outcome && line.outcome->decision != MatchOutcome::Waiting;
            lines << line;
        }
        m += u"<h2>경기 결과</h2>\n"_s + matchTable(site, lines, 0);
    }
    m += u"<h2>참가 선수</h2>\n<div class=\"scroll\"><table "
         u"class=\"grid\">\n<thead><tr><th>선수</th><th>도장</th>"
         "<th>비고</th></tr></thead>\n<tbody>\n"_s;
    for (const PublicEntry& e : d.entries) {
        QStringList notes;
        // Seed and out notes can appear together. Out state 1 is a failed weigh-in and 2 is
        // absence.
        if (e.seed > 0)
            notes << u"시드 "_s + n(e.seed);
        if (e.outState == 1)
            notes << u"계체 탈락"_s;
        else if (e.outState == 2)
            notes << u"불참"_s;
        m += u"<tr><td>"_s + esc(e.name) + u"</td><td>"_s + link(centerPath(site, e.centerId), e.centerName) +
             u"</td><td>"_s + esc(notes.join(u", "_s)) + u"</td></tr>\n"_s;
    }
    m += u"</tbody></table></div>\n"_s;
    return page;
}

Html::Page court(const SiteContext& site, const PublicCourt& court)
{
    Html::Page page;
    page.title = court.name + u" - "_s + site.snapshot.info.name;
    page.live = true;
    page.crumbs = crumbs(site);
    page.crumbs.append({court.name, QString()});
    const QList<MatchLine> lines = PublicView::courtMatches(site.snapshot, court.id);
    page.main = u"<h1>"_s + esc(court.name) + u"</h1>\n"_s;
    // Only the line that courtMatches flagged as now produces the box, so at most one box appears.
    for (const MatchLine& line : lines) {
        if (line.now) {
            page.main +=
                u"<p class=\"now-box\">지금 경기: <strong>"_s +
                (line.match->matchNo ? n(line.match->matchNo) + u"번 "_s : QString()) + u"</strong>"_s +
                esc(line.division->title() + u" "_s + PublicView::roundLabel(*line.division, *line.match)) +
                u"</p>\n"_s;
        }
    }
    // Every match here is on the same court, so only the division column is added.
    page.main += matchTable(site, lines, WithDivision);
    return page;
}

Html::Page center(const SiteContext& site, int centerId)
{
    const CompetitionSnapshot& s = site.snapshot;
    const QString name = s.centerName(centerId);
    Html::Page page;
    page.title = name + u" - "_s + s.info.name;
    page.live = true;
    page.crumbs = crumbs(site);
    page.crumbs.append({name, QString()});
    QString& m = page.main;
    m = u"<h1>"_s + esc(name) +
        u"</h1>\n<h2>선수</h2>\n<div class=\"scroll\"><table class=\"grid\">\n"
        "<thead><tr><th>선수</th><th>구분</th><th>순위</th></tr></thead>\n<tbody>\n"_s;
    for (const auto& d : s.divisions) {
        for (const PublicEntry& e : d->entries) {
            if (e.centerId != centerId)
                continue;
            QString place;
            for (const Placing& p : d->standing.placings.placings) {
                // The place text comes from the placings list; an out state of 1 or 2 then
                // replaces it with the weigh-in or absence note.
                if (p.entryId == e.id)
                    place = PublicView::medalText(p);
            }
            if (e.outState == 1)
                place = u"계체 탈락"_s;
            else if (e.outState == 2)
                place = u"불참"_s;
            m += u"<tr><td>"_s + esc(e.name) + u"</td><td>"_s + link(divisionPath(site, d->id), d->title()) +
                 u"</td><td>"_s + esc(place) + u"</td></tr>\n"_s;
        }
    }
    // Center matches span divisions and courts, so both extra columns are shown.
    m += u"</tbody></table></div>\n<h2>경기</h2>\n"_s +
         matchTable(site, PublicView::centerMatches(s, centerId), WithDivision | WithCourt);
    return page;
}

Html::Page medals(const SiteContext& site)
{
    Html::Page page;
    page.title = u"메달 집계 - "_s + site.snapshot.info.name;
    page.live = true;
    page.crumbs = crumbs(site);
    page.crumbs.append({u"메달 집계"_s, QString()});
    page.main = u"<h1>메달 집계</h1>\n<p class=\"muted\">결과가 확정된 구분만 셉니다. 금, 은, 동의 순서로 "
                "순위를 매깁니다.</p>\n"_s +
                medalTableHtml(site, site.snapshot.medals, false);
    const TeamPointRules& rules = site.snapshot.pointRules;
    // Only the default points are printed; a non-empty byEventKind adds a note that points vary by
    // event. The tie-break sentence follows rules.medalsBreakTies.
    page.main += u"<h2>종합 순위</h2>\n<p class=\"muted\">금 "_s + n(rules.points.gold) + u"점, 은 "_s +
                 n(rules.points.silver) + u"점, 동 "_s + n(rules.points.bronze) + u"점"_s +
                 (rules.byEventKind.isEmpty() ? QString() : u"(종목에 따라 다름)"_s) +
                 (rules.medalsBreakTies ? u". 점수가 같으면 금, 은, 동이 많은 도장이 앞섭니다."_s
                                        : u". 점수가 같으면 같은 순위입니다."_s) +
                 u"</p>\n"_s + medalTableHtml(site, site.snapshot.teamRanking, true);
    return page;
}

} // namespace PublicPages
