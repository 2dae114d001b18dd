/*
 * Turns the rows of a competition's entries and of its pair and team members into a draw list of
 * one row per athlete, and writes that list as CSV or as an XLSX sheet. build flattens each entry:
 * an individual gives one row, a pair or team gives one row per member, or one row named after the
 * team when it has no members. Each row is tagged with its event, category and weight positions
 * from the lookups, stable-sorted, and only the rows are kept. header and cells share one column
 * order, and both csv and saveXlsx use them.
 */
#include "admin/DrawList.h"

#include "core/Csv.h"
#include "core/ResidentNumber.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <tuple>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// A lookup's keys by their place in it; keys it does not name come after all.
QHash<qint64, int> ranks(const RowSet& lookup)
{
    // The position is the lookup's row index, so IDs 7 then 3 give 7→0 and 3→1; a repeated ID
    // keeps its last row, since insert replaces.
    QHash<qint64, int> out;
    const int id = lookup.columnIndex(u"ID"_s);
    for (int r = 0; r < lookup.rowCount(); ++r)
        out.insert(RowSet::toInteger(lookup.value(r, id)), r);
    return out;
}

// Maps each ID to that row's text in the given column; a repeated ID keeps its last row.
QHash<qint64, QString> texts(const RowSet& lookup, const QString& field)
{
    QHash<qint64, QString> out;
    const int id = lookup.columnIndex(u"ID"_s), text = lookup.columnIndex(field);
    for (int r = 0; r < lookup.rowCount(); ++r)
        out.insert(RowSet::toInteger(lookup.value(r, id)), RowSet::toText(lookup.value(r, text)));
    return out;
}

// A draw row paired with the fields it is ordered by; the fields stay out of the output.
struct Sorted
{
    DrawRow row;
    int event, category, weight, member;
    QString entryName;

    // std::tie compares field by field: event, category, weight, center, entry name, member id,
    // then athlete name.
    auto key() const { return std::tie(event, category, weight, row.center, entryName, member, row.name); }
};

// Fills a copy of the shared entry row with one athlete's data. Birth date and sex are set only
// when readResidentNumber reads the number; otherwise they stay as in the base row.
DrawRow athlete(DrawRow row, const QString& name, const QString& number, int schoolYear)
{
    row.name = name;
    row.residentNumber = number;
    row.schoolYear = schoolYear;
    if (const std::optional<ResidentNumberInfo> info = readResidentNumber(number)) {
        row.birthDate = info->birthDate.toString(u"yyyy-MM-dd"_s);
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
    // Keys a lookup does not name get INT_MAX, so they sort after every known key.
    const auto rankOf = [](const QHash<qint64, int>& in, qint64 key) { return in.value(key, INT_MAX); };

    // Groups member row indices by the team's GUID, each group ordered by ATHLETE_ID.
    QHash<QString, QList<int>> membersOf;
    for (int m = 0; m < s.members.rowCount(); ++m)
        membersOf[s.members.text(m, u"ATHLETE_GUID"_s)].append(m);
    for (QList<int>& list : membersOf) {
        std::sort(list.begin(), list.end(), [&](int a, int b) {
            return s.members.integer(a, u"ATHLETE_ID"_s) < s.members.integer(b, u"ATHLETE_ID"_s);
        });
    }

    const RowSet& e = s.entries;
    QList<Sorted> sorted;
    // Only a capacity hint; append still grows the list if more rows come.
    sorted.reserve(e.rowCount() + s.members.rowCount());
    for (int r = 0; r < e.rowCount(); ++r) {
        const qint64 event = e.integer(r, u"JONGMOK_ID"_s), category = e.integer(r, u"CATEGORY_ID"_s),
                     weight = e.integer(r, u"A_WEIGHT"_s);
        DrawRow base;
        base.event = e.text(r, u"JONGMOK_NAME"_s);
        base.category = e.text(r, u"CATEGORY_NAME"_s);
        // Weight 0 means no weight class: the text stays empty and the weight rank is -1, so such
        // rows come before every ranked weight within the same event and category.
        base.weightClass = weight == 0 ? QString() : weightName.value(weight);
        base.center = e.text(r, u"CENTER_NAME"_s);
        // Member 0 is used for individuals and for teams without members, so these sort as a
        // single row.
        const Sorted place{{},
                           rankOf(eventRank, event),
                           rankOf(categoryRank, category),
                           weight == 0 ? -1 : rankOf(weightRank, weight),
                           0,
                           e.text(r, u"A_NAME"_s)};
        // A SINGLE_GROUP of 1 or less is an individual entry and takes the athlete data from the
        // entry row itself.
        if (e.integer(r, u"SINGLE_GROUP"_s) <= 1) {
            Sorted one = place;
            one.row = athlete(base, e.text(r, u"A_NAME"_s), e.text(r, u"A_JUMIN"_s),
                              int(e.integer(r, u"A_YEAR"_s)));
            sorted.append(one);
            continue;
        }
        // For pairs and teams, A_NAME is the team name, and the members are found by the entry's
        // A_GUID.
        base.team = e.text(r, u"A_NAME"_s);
        const QList<int> members = membersOf.value(e.text(r, u"A_GUID"_s));
        // A team with no member rows still appears once, with its team name as the athlete name
        // and no personal data.
        if (members.isEmpty()) {
            Sorted team = place;
            team.row = base;
            team.row.name = base.team;
            sorted.append(team);
        }
        // The member's ATHLETE_ID is part of the sort key, so a team's members keep id order after
        // sorting.
        for (const int m : members) {
            Sorted one = place;
            one.member = int(s.members.integer(m, u"ATHLETE_ID"_s));
            one.row = athlete(base, s.members.text(m, u"A_NAME"_s), s.members.text(m, u"A_JUMIN"_s),
                              int(s.members.integer(m, u"A_YEAR"_s)));
            sorted.append(one);
        }
    }
    // A stable sort keeps rows whose keys are equal in the order they were built.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.key() < b.key(); });
    DrawList list;
    list.rows.reserve(sorted.size());
    for (const Sorted& one : std::as_const(sorted))
        list.rows.append(one.row);
    return list;
}

// These headings must stay in the same order as cells(); the resident number is always last and is
// optional.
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
    QStringList c{r.event,     r.category, r.weightClass,
                  r.center,    r.team,     r.name,
                  r.birthDate, r.sex,      QString::number(r.schoolYear)};
    if (withResidentNumber)
        c << r.residentNumber;
    return c;
}

QByteArray DrawList::csv(bool withResidentNumber) const
{
    QString text = Csv::record(header(withResidentNumber)) + u"\r\n"_s;
    for (int r = 0; r < rows.size(); ++r)
        text += Csv::record(cells(r, withResidentNumber)) + u"\r\n"_s;
    return Csv::utf8Bom() + text.toUtf8();
}

// Returns false when the workbook, the sheet or any cell cannot be written, or when the file
// cannot be moved into place.
bool DrawList::saveXlsx(const QString& path, bool withResidentNumber) const
{
    // Written beside the target under a name of its own and renamed once whole.
    const QString partial = path + u".part"_s;
    // Removes a partial file left by an earlier failed save before writing again.
    QFile::remove(partial);
    const QByteArray partialName = QFile::encodeName(partial);
    lxw_workbook_options options{};
    // In libxlsxwriter's constant-memory mode, cells must be written row by row from the top. The
    // loops below write the header and then each row in order.
    options.constant_memory = LXW_TRUE; // rows go to disk as written: 200,000 athletes in little memory
    lxw_workbook* book = workbook_new_opt(partialName.constData(), &options);
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, u"추첨명단"_s.toUtf8().constData());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    const QStringList head = header(withResidentNumber);
    // The loops stop at the first failed write.
    bool written = sheet != nullptr;
    if (written) {
        worksheet_set_column(sheet, 0, lxw_col_t(head.size() - 1), 14, nullptr);
        worksheet_freeze_panes(sheet, 1, 0);
        // The filter covers header row 0 through the last data row, whose index equals
        // rows.size().
        worksheet_autofilter(sheet, 0, 0, lxw_row_t(rows.size()), lxw_col_t(head.size() - 1));
    }
    for (int c = 0; written && c < head.size(); ++c)
        written = worksheet_write_string(sheet, 0, lxw_col_t(c), head.at(c).toUtf8().constData(), bold) ==
                  LXW_NO_ERROR;
    for (int r = 0; written && r < rows.size(); ++r) {
        const QStringList line = cells(r, withResidentNumber);
        for (int c = 0; written && c < line.size(); ++c) {
            const lxw_row_t at = lxw_row_t(r + 1);
            // The school year is written as a number so the sheet can sort on it. Empty texts are
            // skipped, which leaves those cells blank.
            if (c == kSchoolYearColumn)
                written = worksheet_write_number(sheet, at, lxw_col_t(c), rows.at(r).schoolYear, nullptr) ==
                          LXW_NO_ERROR;
            else if (!line.at(c).isEmpty())
                written = worksheet_write_string(sheet, at, lxw_col_t(c), line.at(c).toUtf8().constData(),
                                                 nullptr) == LXW_NO_ERROR;
        }
    }
    // The workbook is closed even after a failed write, and on any failure the target path is left
    // as it was.
    const bool closed = workbook_close(book) == LXW_NO_ERROR;
    if (!written || !closed) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    QFile::remove(path);
    return QFile::rename(partial, path);
}
