#pragma once

#include "core/UserError.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// One competition's catalogue as the console's CSV file holds it: events, their
// categories and the categories' weight classes. `line` is the file's row (the
// header is row 1) a part was read from, 0 when it did not come from a file; it
// names the row in a message and takes no part in comparisons.
struct CatalogWeight
{
    QString name;        // 체급
    QString description; // 체급설명
    int order = 0;       // 체급순서
    int line = 0;

    friend bool operator==(const CatalogWeight& a, const CatalogWeight& b)
    {
        return a.name == b.name && a.description == b.description && a.order == b.order;
    }
};

struct CatalogCategory
{
    QString name;       // 학년부
    int order = 0;      // 학년부순서
    qint64 fee = 0;     // 참가비, whole won
    int schoolKind = 0; // 학교급
    int sexKind = 0;    // 성별
    int headCount = 0;  // 인원
    QList<CatalogWeight> weights;
    int line = 0;

    friend bool operator==(const CatalogCategory& a, const CatalogCategory& b)
    {
        return a.name == b.name && a.order == b.order && a.fee == b.fee && a.schoolKind == b.schoolKind &&
               a.sexKind == b.sexKind && a.headCount == b.headCount && a.weights == b.weights;
    }
};

struct CatalogEvent
{
    int jongmok = 0;      // 종목코드
    int singleGroup = 0;  // 형태: 1 개인, 2 복식, 3 단체
    int joKind = 0;       // 조
    int pumdan = 0;       // 급
    int order = 0;        // 종목순서
    int chargeMethod = 0; // 참가비방식: 0 팀당, 1 인당
    QList<CatalogCategory> categories;
    int line = 0;

    friend bool operator==(const CatalogEvent& a, const CatalogEvent& b)
    {
        return a.jongmok == b.jongmok && a.singleGroup == b.singleGroup && a.joKind == b.joKind &&
               a.pumdan == b.pumdan && a.order == b.order && a.chargeMethod == b.chargeMethod &&
               a.categories == b.categories;
    }
};

using Catalog = QList<CatalogEvent>;

// The codes a file may use, per column, as the code tables number them.
struct CatalogCodes
{
    QSet<int> jongmok;
    QSet<int> singleGroup;
    QSet<int> joKind;
    QSet<int> pumdan;
    QSet<int> schoolKind;
    QSet<int> sexKind;
};

// A file the reader refuses: the message names the row and what is wrong with it.
class CatalogCsvError : public UserError
{
public:
    using UserError::UserError;
};

// The catalogue's CSV layout: one row per weight class or, for a category without
// weight classes, per category, under the header row; UTF-8 with a byte order mark.
// Widget-free, so that reading and writing are tested as plain functions.
namespace CatalogCsv {

// 종목코드,형태,조,급,종목순서,참가비방식,학년부,학년부순서,참가비,학교급,성별,인원,체급,체급설명,체급순서
QStringList header();

// The file's bytes: the header and the rows, CRLF line ends, a field quoted where it
// holds a comma, a quote or a line end. An event without categories has no row to
// go on and is left out (eventsLeftOut counts them).
QByteArray write(const Catalog& catalog);
int eventsLeftOut(const Catalog& catalog);

// Reads a file written by write() or by a spreadsheet in the same layout. Every row
// is checked (codes against `codes`, numbers, lengths, the rows of one event or
// category agreeing with each other) before anything is returned; the first wrong
// row throws CatalogCsvError naming it. Blank rows are skipped.
Catalog read(const QByteArray& bytes, const CatalogCodes& codes);

} // namespace CatalogCsv
