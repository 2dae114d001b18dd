/*
 * Converts a catalogue of events, their categories and the categories' weight classes to and from
 * a flat CSV of fifteen columns, with one row per weight class, or one row for a category that has
 * none. write() repeats each event's and category's fields on every row beneath it, and read()
 * folds the rows back together. Read keys events by their four codes and categories by name,
 * order, school kind and sex kind, and refuses rows whose repeated fields disagree. RowReader
 * parses and range-checks one record's fields and throws CatalogCsvError naming the record's line.
 * Reading needs UTF-8 and header() as the first non-blank record.
 */
#include "services/CatalogCsv.h"

#include "core/Csv.h"

#include <QHash>
#include <QStringDecoder>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Field indices of a row, in the same order as header(), so a Column indexes both a record's
// fields and its column name; ColumnCount (15) is the width every data row must have.
enum Column
{
    Jongmok,
    SingleGroup,
    JoKind,
    Pumdan,
    EventOrder,
    ChargeMethod,
    CategoryName,
    CategoryOrder,
    Fee,
    SchoolKind,
    SexKind,
    HeadCount,
    WeightName,
    WeightDescription,
    WeightOrder,
    ColumnCount
};

// The stored columns' sizes, in characters, and the ranges of the numbers.
constexpr int kCategoryNameLength = 20;
// Lengths are checked in Unicode code points (see name()), so one Hangul syllable counts as one
// character.
constexpr int kWeightNameLength = 10;
constexpr int kWeightDescriptionLength = 15;
constexpr int kMaxOrder = 32767;
constexpr int kMaxHeadCount = 999;
constexpr qint64 kMaxFee = 100000000;

using Csv::Record;

// Rows end in CRLF, including the last one, so the file ends with a line break.
QString rowText(const QStringList& fields)
{
    return Csv::record(fields) + u"\r\n"_s;
}

// A record of only whitespace fields counts as blank, so read() skips it wherever it stands.
bool isBlank(const Record& record)
{
    for (const QString& field : record.fields) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

// Reads the fields of one row, naming the row in every refusal.
class RowReader
{
public:
    RowReader(const Record& record, const CatalogCodes& codes) : m_record(record), m_codes(codes) {}

    // Every refusal goes through here, so each message starts with the record's line, e.g. "12행:
    // …".
    [[noreturn]] void fail(const QString& what) const
    {
        throw CatalogCsvError(u"%1행: %2"_s.arg(m_record.line).arg(what));
    }

    QString field(Column column) const { return m_record.fields.at(column); }

    // Fee alone may carry thousands separators: "30,000" becomes 30000 before the range check. An
    // empty field fails when required, and otherwise gives nullopt so the caller can tell "not
    // written" from 0.
    std::optional<qint64> number(Column column, qint64 minimum, qint64 maximum, bool required = true) const
    {
        QString text = field(column).trimmed();
        if (column == Fee)
            text.remove(u',');
        const QString name = CatalogCsv::header().at(column);
        if (text.isEmpty()) {
            if (required)
                fail(u"%1 값이 없습니다."_s.arg(name));
            return std::nullopt;
        }
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (!ok)
            fail(u"%1 값 \"%2\"은(는) 정수가 아닙니다."_s.arg(name, field(column)));
        if (value < minimum || value > maximum)
            fail(
                u"%1 값 %2은(는) %3부터 %4까지여야 합니다."_s.arg(name).arg(value).arg(minimum).arg(maximum));
        return value;
    }

    int code(Column column, const QSet<int>& allowed) const
    {
        // The field is first read as any integer in int range, so the message for a non-number
        // differs from the one for a number that is missing from the code table.
        const int value =
            int(*number(column, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        if (!allowed.contains(value))
            fail(u"%1 %2은(는) 코드표에 없는 값입니다."_s.arg(CatalogCsv::header().at(column)).arg(value));
        return value;
    }

    // Surrounding blanks are trimmed before the control-character check, so only tabs or line
    // breaks inside the text are refused.
    QString name(Column column, int maxLength, bool required) const
    {
        const QString text = field(column).trimmed();
        const QString label = CatalogCsv::header().at(column);
        if (text.isEmpty() && required)
            fail(u"%1 값이 없습니다."_s.arg(label));
        if (text.toUcs4().size() > maxLength)
            fail(u"%1 \"%2\"은(는) %3자 이내여야 합니다."_s.arg(label, text).arg(maxLength));
        for (const QChar c : text) {
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                fail(u"%1에 탭, 줄바꿈 같은 제어 문자를 쓸 수 없습니다."_s.arg(label));
        }
        return text;
    }

    // Called only after read() has checked the field count, because field() uses at() and would
    // fail on a short row.
    CatalogEvent event() const
    {
        CatalogEvent e;
        e.jongmok = code(Jongmok, m_codes.jongmok);
        e.singleGroup = code(SingleGroup, m_codes.singleGroup);
        e.joKind = code(JoKind, m_codes.joKind);
        e.pumdan = code(Pumdan, m_codes.pumdan);
        e.order = int(*number(EventOrder, 0, kMaxOrder));
        e.chargeMethod = int(*number(ChargeMethod, 0, 1));
        e.line = m_record.line;
        return e;
    }

    CatalogCategory category() const
    {
        CatalogCategory c;
        c.name = name(CategoryName, kCategoryNameLength, true);
        c.order = int(*number(CategoryOrder, 0, kMaxOrder));
        c.fee = *number(Fee, 0, kMaxFee);
        c.schoolKind = code(SchoolKind, m_codes.schoolKind);
        c.sexKind = code(SexKind, m_codes.sexKind);
        c.headCount = int(*number(HeadCount, 0, kMaxHeadCount));
        c.line = m_record.line;
        return c;
    }

    // The row's weight class; none for a category without weight classes.
    std::optional<CatalogWeight> weight() const
    {
        CatalogWeight w;
        w.name = name(WeightName, kWeightNameLength, false);
        w.description = name(WeightDescription, kWeightDescriptionLength, false);
        // The weight order is required only when a weight name is given. With no name, an empty
        // order or 0 is accepted, and anything else fails below.
        const std::optional<qint64> order = number(WeightOrder, 0, kMaxOrder, !w.name.isEmpty());
        if (w.name.isEmpty()) {
            if (!w.description.isEmpty() || order.value_or(0) != 0)
                fail(u"체급 없이 체급설명이나 체급순서를 쓸 수 없습니다."_s);
            return std::nullopt;
        }
        w.order = int(*order);
        w.line = m_record.line;
        return w;
    }

private:
    const Record& m_record;
    const CatalogCodes& m_codes;
};

} // namespace

namespace CatalogCsv {

// Must list exactly ColumnCount names in Column order, because number(), code() and name() look up
// their labels by Column index.
QStringList header()
{
    return {u"종목코드"_s,   u"형태"_s,   u"조"_s,         u"급"_s,       u"종목순서"_s,
            u"참가비방식"_s, u"학년부"_s, u"학년부순서"_s, u"참가비"_s,   u"학교급"_s,
            u"성별"_s,       u"인원"_s,   u"체급"_s,       u"체급설명"_s, u"체급순서"_s};
}

// An event with no categories writes no row, so it is lost on a round trip. eventsLeftOut() counts
// such events.
QByteArray write(const Catalog& catalog)
{
    QString text = rowText(header());
    for (const CatalogEvent& e : catalog) {
        const QStringList eventFields{QString::number(e.jongmok), QString::number(e.singleGroup),
                                      QString::number(e.joKind),  QString::number(e.pumdan),
                                      QString::number(e.order),   QString::number(e.chargeMethod)};
        for (const CatalogCategory& c : e.categories) {
            const QStringList categoryFields = eventFields + QStringList{c.name,
                                                                         QString::number(c.order),
                                                                         QString::number(c.fee),
                                                                         QString::number(c.schoolKind),
                                                                         QString::number(c.sexKind),
                                                                         QString::number(c.headCount)};
            // The empty weight fields keep the row at fifteen columns and mark it, on reading, as
            // a category without weight classes.
            if (c.weights.isEmpty())
                text += rowText(categoryFields + QStringList{QString(), QString(), QString()});
            for (const CatalogWeight& w : c.weights)
                text +=
                    rowText(categoryFields + QStringList{w.name, w.description, QString::number(w.order)});
        }
    }
    // The byte-order mark is put first so that spreadsheet programs detect UTF-8. read() strips it
    // again.
    return Csv::utf8Bom() + text.toUtf8();
}

int eventsLeftOut(const Catalog& catalog)
{
    int count = 0;
    for (const CatalogEvent& e : catalog)
        count += e.categories.isEmpty() ? 1 : 0;
    return count;
}

Catalog read(const QByteArray& bytes, const CatalogCodes& codes)
{
    QByteArray data = bytes;
    // Only the mark's three bytes are removed, so the strict decoder below sees no U+FEFF in the
    // first header field.
    if (data.startsWith(Csv::utf8Bom()))
        data.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder reports invalid bytes through hasError() rather than failing, so the check must
    // come after decode().
    const QString text = decoder.decode(data);
    if (decoder.hasError())
        throw CatalogCsvError(
            u"파일이 UTF-8 형식이 아닙니다. 스프레드시트에서 'CSV UTF-8' 형식으로 저장한 뒤 "
            u"다시 가져오세요."_s);

    const Csv::Parsed parsed = Csv::parse(text);
    if (parsed.unclosedQuoteLine > 0)
        throw CatalogCsvError(
            u"%1행: 따옴표로 시작한 칸이 닫히지 않았습니다."_s.arg(parsed.unclosedQuoteLine));
    QList<Record> rows = parsed.records;
    // Leading blank records are dropped, so the header may stand below empty lines, and the error
    // message names the header's real line.
    while (!rows.isEmpty() && isBlank(rows.first()))
        rows.removeFirst();
    if (rows.isEmpty())
        throw CatalogCsvError(u"파일이 비어 있습니다."_s);
    QStringList first;
    for (const QString& field : rows.first().fields)
        first.append(field.trimmed());
    // Each header field is trimmed before comparing, but the count and order must match exactly,
    // so an extra empty column fails.
    if (first != header())
        throw CatalogCsvError(
            u"%1행: 첫 행은 머리글 \"%2\"이어야 합니다."_s.arg(rows.first().line).arg(header().join(u',')));

    Catalog catalog;
    // Where each event and category sits in the catalogue, by the fields that name it.
    QHash<QString, int> eventAt;
    QHash<QString, int> categoryAt;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const Record& record = rows.at(r);
        if (isBlank(record))
            continue;
        // The reader is built before the width check so that even this refusal names the row.
        const RowReader row(record, codes);
        if (record.fields.size() != ColumnCount)
            row.fail(u"칸이 %1개여야 하는데 %2개입니다."_s.arg(int(ColumnCount)).arg(record.fields.size()));

        const CatalogEvent event = row.event();
        // Example: codes 1, 2, 0, 3 give "1/2/0/3". The first row with a key creates the event,
        // and every later row with that key must repeat its order and charge method.
        const QString eventKey =
            u"%1/%2/%3/%4"_s.arg(event.jongmok).arg(event.singleGroup).arg(event.joKind).arg(event.pumdan);
        if (!eventAt.contains(eventKey)) {
            eventAt.insert(eventKey, int(catalog.size()));
            catalog.append(event);
        }
        CatalogEvent& e = catalog[eventAt.value(eventKey)];
        if (e.order != event.order || e.chargeMethod != event.chargeMethod)
            row.fail(u"같은 종목의 %1행과 종목순서나 참가비방식이 다릅니다."_s.arg(e.line));

        const CatalogCategory category = row.category();
        // The fee and head count are not part of the key. A row that matches name, order, school
        // kind and sex kind joins the existing category, so those two fields must agree with it.
        const QString categoryKey = eventKey + u"/%1/%2/%3/%4"_s.arg(category.name)
                                                   .arg(category.order)
                                                   .arg(category.schoolKind)
                                                   .arg(category.sexKind);
        if (!categoryAt.contains(categoryKey)) {
            categoryAt.insert(categoryKey, int(e.categories.size()));
            e.categories.append(category);
        } else {
            const CatalogCategory& c = e.categories.at(categoryAt.value(categoryKey));
            if (c.fee != category.fee || c.headCount != category.headCount)
                row.fail(u"같은 학년부의 %1행과 참가비나 인원이 다릅니다."_s.arg(c.line));
            // The category was created by a row without a weight, so no later row may add to it.
            // The reverse case is caught after row.weight() below.
            if (c.weights.isEmpty())
                row.fail(u"%1행에서 체급 없이 적은 학년부입니다. 체급이 있는 학년부는 모든 행에 체급을 "
                         u"적으세요."_s.arg(c.line));
        }
        CatalogCategory& c = e.categories[categoryAt.value(categoryKey)];

        const std::optional<CatalogWeight> weight = row.weight();
        // category() stamps the creating row's line, so only that row sees its own line here. A
        // weightless later row of a weighted category fails.
        const bool firstRow = c.line == record.line;
        if (!weight) {
            if (!firstRow)
                row.fail(u"체급이 있는 학년부(%1행)에 체급이 없는 행을 둘 수 없습니다."_s.arg(c.line));
            continue;
        }
        // Weight names must be unique within a category. Duplicates across categories are allowed.
        for (const CatalogWeight& w : std::as_const(c.weights)) {
            if (w.name == weight->name)
                row.fail(u"같은 학년부에 체급 \"%1\"이(가) %2행에 이미 있습니다."_s.arg(w.name).arg(w.line));
        }
        c.weights.append(*weight);
    }
    // A file with a header and only blank records below it is refused rather than read as an empty
    // catalogue.
    if (catalog.isEmpty())
        throw CatalogCsvError(u"머리글 아래에 가져올 행이 없습니다."_s);
    return catalog;
}

} // namespace CatalogCsv
