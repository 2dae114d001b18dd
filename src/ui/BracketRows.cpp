/*
 * Turns the server's position and match rows into a BracketSheetData and names rounds and
 * divisions for display. Slots are laid out by POSITION, matches are copied row by row, and the
 * optional BYE and BRONZE columns are honoured only when present.
 */
#include "ui/BracketRows.h"

#include <algorithm>

using namespace Qt::StringLiterals;

BracketSheetData bracketSheetFromRows(const RowSet& positionRows, const RowSet& matches, const QString& title,
                                      const QString& competition, const QString& court, int format)
{
    BracketSheetData sheet;
    sheet.title = title;
    sheet.competition = competition;
    sheet.court = court;
    sheet.format = format;
    // The slot count is the highest POSITION plus one, so gaps in the numbering become slots.
    int size = 0;
    for (int r = 0; r < positionRows.rowCount(); ++r)
        size = std::max(size, int(positionRows.integer(r, u"POSITION"_s)) + 1);
    sheet.positions.resize(size);
    // Every slot starts as a bye, so a position without a row stays a bye.
    for (SheetEntrant& slot : sheet.positions)
        slot.bye = true;
    for (int r = 0; r < positionRows.rowCount(); ++r) {
        SheetEntrant& slot = sheet.positions[positionRows.integer(r, u"POSITION"_s)];
        slot.name = positionRows.text(r, u"A_NAME"_s);
        slot.center = positionRows.text(r, u"CENTER_NAME"_s);
        slot.seed = int(positionRows.integer(r, u"SEED"_s));
        // A row with an empty name is a bye as well.
        slot.bye = slot.name.isEmpty();
        slot.out = positionRows.integer(r, u"OUT_STATE"_s) != 0;
    }
    // Checked once, because older row sets may lack these columns.
    const bool hasBye = matches.hasColumn(u"BYE"_s);
    const bool hasBronze = matches.hasColumn(u"BRONZE"_s);
    for (int r = 0; r < matches.rowCount(); ++r) {
        SheetMatch match;
        match.round = int(matches.integer(r, u"ROUND_NO"_s));
        match.index = int(matches.integer(r, u"IDX"_s));
        // A bye match gets number 0, which the sheet treats as having no number to show.
        match.number = hasBye && matches.integer(r, u"BYE"_s) ? 0 : int(matches.integer(r, u"MATCH_NO"_s));
        match.bronze = hasBronze && matches.integer(r, u"BRONZE"_s) != 0;
        sheet.matches.append(match);
    }
    return sheet;
}

QString roundName(int size, int round)
{
    // rounds is the smallest power-of-two exponent covering size: 16 positions give 4, and 12 also
    // give 4.
    int rounds = 0;
    while ((1 << rounds) < size)
        ++rounds;
    const int left = rounds - round; // 0: the final
    if (left == 0)
        return u"결승"_s;
    if (left == 1)
        return u"준결승"_s;
    // left counts rounds after this one: with 16 positions, round 2 has left 2 and yields 1 << 3 =
    // "8강", and round 1 yields "16강".
    return u"%1강"_s.arg(1 << (left + 1));
}

QString divisionTitle(const QString& event, const QString& category, const QString& weightName,
                      const QString& weightDesc)
{
    QString title = event + u" · "_s + category;
    // The weight part is added only when there is a weight name, and the description goes in
    // parentheses only when it is given.
    if (!weightName.isEmpty())
        title += u" · "_s + weightName + (weightDesc.isEmpty() ? QString() : u"("_s + weightDesc + u")"_s);
    return title;
}
