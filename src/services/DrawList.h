#pragma once

#include "db/RowSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the draw needs of a competition's entries: one row per athlete (the members
// of a pair or team entry each on a row of their own), sorted as the draw goes
// through them: event and category in the catalogue's order, weight class in the
// order the catalogue made them, then center and name (a team's members under
// their team's name, in member order).
struct DrawRow
{
    QString event;
    QString category;
    QString weightClass; // empty where the category has none
    QString center;
    QString team; // the pair's or team's name; empty for an individual entry
    QString name;
    QString birthDate; // yyyy-MM-dd from the resident number; empty when it cannot be read
    QString sex;       // 남 / 여 from the resident number; empty when it cannot be read
    int schoolYear = 0;
    QString residentNumber;
};

// Where the rows come from: rows of ADM_ENTRY_LIST and ADM_MEMBER_LIST of one
// competition, and lists in the catalogue's order: the events (JONGMOK_MIX_LOOKUP),
// the categories (CATEGORY_MIX_LOOKUP) and the weight classes of each category,
// lightest first (ATHLETE_WEIGHT_SEL of each, one after the other; ID and W_NAME).
// A pair or team entry without members gives one row with the team's name,
// without birth date and sex.
struct DrawSources
{
    RowSet entries;
    RowSet members;
    RowSet events;
    RowSet categories;
    RowSet weights;
};

struct DrawList
{
    QList<DrawRow> rows;

    static DrawList build(const DrawSources& sources);

    // The sheet's columns; the resident number's only when asked for.
    static QStringList header(bool withResidentNumber);
    // The column of the school year, the one number of the sheet.
    static constexpr int kSchoolYearColumn = 8;
    QStringList cells(int row, bool withResidentNumber) const;
    // UTF-8 with a byte-order mark, one line per row, CRLF line ends.
    QByteArray csv(bool withResidentNumber) const;
    // As a spreadsheet file (.xlsx), one sheet "추첨명단" with a bold header row;
    // false when the file cannot be written (nothing is left under path then).
    bool saveXlsx(const QString& path, bool withResidentNumber) const;
};
