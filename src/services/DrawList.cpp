/*
 * Turns a competition's entry and member rows into the draw sheet's rows. Catalogue lookups give
 * each event, category and weight class its position, and member rows are grouped by their entry
 * key and ordered by ATHLETE_ID. Each entry becomes one row, or one row per member for a pair or
 * team, recorded in build order alongside a Place holding its sort key. A stable sort of the
 * places then moves the rows into draw order. The header and cells give the sheet's columns, and
 * SheetFile writes them as CSV or .xlsx.
 */
#include "services/DrawList.h"

#include "core/ResidentNumber.h"
#include "services/SheetFile.h"

#include <QHash>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// A lookup's keys by their place in it; keys it does not name come after all.
QHash<qint64, int> ranks(const RowSet& lookup)
{
    // insert replaces, so an ID listed twice keeps the position of its last row.
    QHash<qint64, int> out;
    const int id = lookup.columnIndex(u"ID"_s);
    for (int r = 0; r < lookup.rowCount(); ++r)
        out.insert(RowSet::toInteger(lookup.value(r, id)), r);
    return out;
}

// Maps each ID to the field's text; an ID listed twice keeps its last row's text.
QHash<qint64, QString> texts(const RowSet& lookup, const QString& field)
{
    QHash<qint64, QString> out;
    const int id = lookup.columnIndex(u"ID"_s), text = lookup.columnIndex(field);
    for (int r = 0; r < lookup.rowCount(); ++r)
        out.insert(RowSet::toInteger(lookup.value(r, id)), RowSet::toText(lookup.value(r, text)));
    return out;
}

// Where a row goes in the draw's order.
struct Place
{
    int event, category, weight;
    QString center, entryName;
    int member;
    QString name;
    // Not part of key(); it points back into the unsorted list so the sort moves small Places, not
    // rows.
    int row; // in the list being built

    // Compares field by field. QString's operator< orders center and names by UTF-16 code units,
    // not by locale.
    auto key() const { return std::tie(event, category, weight, center, entryName, member, name); }
};

DrawRow athlete(DrawRow row, const QString& name, const QString& number, int schoolYear)
{
    row.name = name;
    row.residentNumber = number;
    row.schoolYear = schoolYear;
    // When the number cannot be read, birthDate and sex stay empty.
    if (const std::optional<ResidentNumberInfo> info = readResidentNumber(number)) {
        row.birthDate = info->birthDate.toString(Qt::ISODate);
        row.sex = info->male ? u"남"_s : u"여"_s;
    }
    return row;
}

} // namespace

DrawList DrawList::build(const DrawSources& s)
{
    const QHash<qint64, int> eventRank = ranks(s.events), categoryRank = ranks(s.categories),
                             weightRank = ranks(s.weights);
    const QHash<qint64, QString> weightName = texts(s.weights, u"W_NAME"_s);
    // INT_MAX puts an ID missing from its lookup after every listed one.
    const auto rankOf = [](const QHash<qint64, int>& in, qint64 key) { return in.value(key, INT_MAX); };

    // The columns found once: the lists run to 200,000 rows.
    const RowSet& m = s.members;
    const int mGuid = m.columnIndex(u"ATHLETE_GUID"_s), mName = m.columnIndex(u"A_NAME"_s),
              mNumber = m.columnIndex(u"A_JUMIN"_s), mYear = m.columnIndex(u"A_YEAR"_s),
              mNo = m.columnIndex(u"ATHLETE_ID"_s);
    const RowSet& e = s.entries;
    const int cEvent = e.columnIndex(u"JONGMOK_ID"_s), cCategory = e.columnIndex(u"CATEGORY_ID"_s),
              cWeight = e.columnIndex(u"A_WEIGHT"_s), cEventName = e.columnIndex(u"JONGMOK_NAME"_s),
              cCategoryName = e.columnIndex(u"CATEGORY_NAME"_s), cCenter = e.columnIndex(u"CENTER_NAME"_s),
              cName = e.columnIndex(u"A_NAME"_s), cNumber = e.columnIndex(u"A_JUMIN"_s),
              cYear = e.columnIndex(u"A_YEAR"_s), cForm = e.columnIndex(u"SINGLE_GROUP"_s),
              cGuid = e.columnIndex(u"A_GUID"_s);
    const auto text = [](const RowSet& rows, int r, int c) { return RowSet::toText(rows.value(r, c)); };
    const auto number = [](const RowSet& rows, int r, int c) { return RowSet::toInteger(rows.value(r, c)); };

    // Member rows grouped by the key of the entry they belong to, each group ordered by
    // ATHLETE_ID, which is also their member key below.
    QHash<QString, QList<int>> membersOf;
    for (int r = 0; r < m.rowCount(); ++r)
        membersOf[text(m, r, mGuid)].append(r);
    for (QList<int>& list : membersOf) {
        std::sort(list.begin(), list.end(),
                  [&](int a, int b) { return number(m, a, mNo) < number(m, b, mNo); });
    }

    DrawList unsorted;
    QList<Place> places;
    // A reserve guess of one row per entry plus one per member.
    const qsizetype expected = e.rowCount() + m.rowCount();
    unsorted.rows.reserve(expected);
    places.reserve(expected);
    const auto add = [&](const Place& place, DrawRow row, int member) {
        Place p = place;
        p.member = member;
        p.name = row.name;
        // Taken before the append, so it is the index the row gets in unsorted.rows.
        p.row = int(unsorted.rows.size());
        places.append(std::move(p));
        unsorted.rows.append(std::move(row));
    };
    for (int r = 0; r < e.rowCount(); ++r) {
        const qint64 weight = number(e, r, cWeight);
        DrawRow base;
        base.event = text(e, r, cEventName);
        base.category = text(e, r, cCategoryName);
        // Weight 0 means no class: empty text, and rank -1 so it sorts before any listed class.
        base.weightClass = weight == 0 ? QString() : weightName.value(weight);
        base.center = text(e, r, cCenter);
        const QString entryName = text(e, r, cName);
        // member and name are placeholders; add fills them for each row.
        const Place place{rankOf(eventRank, number(e, r, cEvent)),
                          rankOf(categoryRank, number(e, r, cCategory)),
                          weight == 0 ? -1 : rankOf(weightRank, weight),
                          base.center,
                          entryName,
                          0,
                          {},
                          0};
        // A SINGLE_GROUP of 0 or 1 counts as individual, giving one row under the entry's own
        // name.
        if (number(e, r, cForm) <= 1) {
            add(place, athlete(base, entryName, text(e, r, cNumber), int(number(e, r, cYear))), 0);
            continue;
        }
        // entryName in the key keeps a team's members together under their center, ordered by
        // member number.
        base.team = entryName;
        const QList<int> members = membersOf.value(text(e, r, cGuid));
        // A team without members still gets one row: member 0, no resident number, birth date, sex
        // or school year.
        if (members.isEmpty()) {
            DrawRow team = base;
            team.name = entryName;
            add(place, team, 0);
        }
        for (const int t : members)
            add(place, athlete(base, text(m, t, mName), text(m, t, mNumber), int(number(m, t, mYear))),
                int(number(m, t, mNo)));
    }
    // Stable, so rows with equal keys keep their build order.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.key() < b.key(); });
    DrawList list;
    list.rows.reserve(places.size());
    for (const Place& p : std::as_const(places))
        list.rows.append(std::move(unsorted.rows[p.row]));
    return list;
}

QStringList DrawList::header(bool withResidentNumber)
{
    QStringList h{u"종목"_s, u"학년부"_s,   u"체급"_s, u"도장"_s, u"팀명"_s,
                  u"성명"_s, u"생년월일"_s, u"성별"_s, u"학년"_s};
    if (withResidentNumber)
        h << u"주민번호"_s;
    return h;
}

QStringList DrawList::cells(int row, bool withResidentNumber) const
{
    const DrawRow& r = rows.at(row);
    // The order must match header(): schoolYear sits at index 8, kSchoolYearColumn. The resident
    // number goes last, so that index holds with or without it.
    QStringList c{r.event,     r.category, r.weightClass,
                  r.center,    r.team,     r.name,
                  r.birthDate, r.sex,      QString::number(r.schoolYear)};
    if (withResidentNumber)
        c << r.residentNumber;
    return c;
}

QByteArray DrawList::csv(bool withResidentNumber) const
{
    return SheetFile::csv(header(withResidentNumber), int(rows.size()),
                          [&](int r) { return cells(r, withResidentNumber); });
}

bool DrawList::saveXlsx(const QString& path, bool withResidentNumber) const
{
    // Cells come through the same callback as csv(); the school-year column goes to SheetFile in
    // the last argument.
    return SheetFile::saveXlsx(path, u"추첨명단"_s, header(withResidentNumber), int(rows.size()),
                               [&](int r) { return cells(r, withResidentNumber); }, {kSchoolYearColumn});
}
