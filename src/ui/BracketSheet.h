#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// The printed bracket sheet of a division: a single-elimination tree with the
// entrants' names, centers and seed marks, byes ("부전승"), athletes out at the
// weigh-in struck through, the match numbers on the match lines; or, for a division
// in cut-off rounds, the numbered order of performance. One division per A4
// landscape page; a bracket of more than 32 positions takes two pages, one half each,
// with the final noted. Korean text stays text in the PDF (Nanum Barun Gothic of
// fonts-nanum, embedded), so it can be searched and copied.

struct SheetEntrant
{
    QString name;
    QString center;
    int seed = 0;
    bool bye = false;
    bool out = false; /* failed weigh-in: walkover */
};

struct SheetMatch
{
    int round = 1;
    int index = 0;
    int number = 0; /* 0: no number (bye) */
    bool bronze = false;
};

struct BracketSheetData
{
    QString title;                 // "겨루기 · 초등부 고학년 남 · 핀급(-32kg)"
    QString competition;           // competition name
    QString court;                 // court name, may be empty
    int format = 1;                // 1 elimination, 2 performance order (a list, no tree)
    QList<SheetEntrant> positions; // per position
    QList<SheetMatch> matches;
};

namespace BracketSheet {

// 1, or 2 for brackets of more than 32 positions (one half per page).
int pageCount(const BracketSheetData& d);

// Paints page `part` (0 or 1) of a sheet into `page` (device units; the sheet keeps
// its landscape proportions, centred).
void paint(QPainter& p, const QRectF& page, const BracketSheetData& d, int part);

// A4 landscape, one division per page (two for a large bracket), written whole or not
// at all: the file takes its name only once complete. False when it cannot be written
// or there is nothing to write.
bool writePdf(const QString& path, const QList<BracketSheetData>& sheets, const QString& title);

// For QPrinter after the system's print dialog: the pages in landscape, one after the
// other.
void print(QPagedPaintDevice& device, const QList<BracketSheetData>& sheets);

} // namespace BracketSheet
