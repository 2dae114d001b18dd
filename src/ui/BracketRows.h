#pragma once

#include "db/RowSet.h"
#include "ui/BracketSheet.h"

#include <QString>

// A division's bracket sheet from the server's rows, alike for the console and the
// centers' page: the slots (POSITION, A_NAME, CENTER_NAME, SEED, OUT_STATE; an empty
// name is a bye) and the matches (ROUND_NO, IDX, MATCH_NO; BYE and BRONZE where the
// rows have them).
BracketSheetData bracketSheetFromRows(const RowSet& positions, const RowSet& matches, const QString& title,
                                      const QString& competition, const QString& court, int format);

// "결승", "준결승", "8강", … of round `round` of a bracket of `size` positions.
QString roundName(int size, int round);

// The division's title as the sheets and lists show it: "겨루기 · 저학년 · 핀급(-24kg)".
QString divisionTitle(const QString& event, const QString& category, const QString& weightName,
                      const QString& weightDesc);
