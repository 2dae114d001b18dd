/*
 * Turns a bank's exported deposit list into Deposit records. read decodes the bytes (UTF-8 with or
 * without a BOM, otherwise CP949), then looks for a header record by known column names, trying
 * comma separators first and tab second. It then walks the records below that header. Withdrawals
 * and zero amounts are skipped. An amount that cannot be read stops the whole import with a
 * message naming its record.
 */
#include "services/BankStatement.h"

#include "core/Csv.h"

#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace BankStatement {

namespace {

// How many records may stand above the header (titles, account, period).
constexpr int kHeaderSearch = 30;

// Normalises header cells for matching: first all whitespace goes, then a trailing parenthesised
// unit, so "입금액 (원) " becomes "입금액". Blanks go first so that a space after the bracket does not
// keep it from the end anchor.
QStringList cleaned(const QStringList& names)
{
    static const QRegularExpression unit(u"\\([^)]*\\)$"_s);
    static const QRegularExpression blanks(u"\\s"_s);
    QStringList out;
    for (QString name : names) {
        name.remove(blanks);
        name.remove(unit);
        out << name;
    }
    return out;
}

// The header's column of a kind: the earliest name of the kind's list; -1 for none.
int columnOf(const QStringList& header, const QStringList& names)
{
    // The order of the list decides, not the order of the header. A header holding both 일자 and
    // 거래일시 gives 거래일시, because it comes earlier in dateColumns.
    for (const QString& name : names) {
        const qsizetype at = header.indexOf(name);
        if (at >= 0)
            return int(at);
    }
    return -1;
}

// records holds every parsed record. headerRecord and the column indexes point into it, and -1
// means not found.
struct Layout
{
    QList<QStringList> records;
    int headerRecord = -1;
    int depositor = -1, date = -1, amount = -1, kind = -1;
};

std::optional<Layout> layoutOf(const QString& text, QChar separator)
{
    Layout layout;
    layout.records = Csv::records(text, separator);
    // Only the first kHeaderSearch records, or fewer in a short file, are tried as the header. A
    // header further down is never found.
    const int search = int(std::min<qsizetype>(layout.records.size(), kHeaderSearch));
    for (int r = 0; r < search; ++r) {
        const QStringList header = cleaned(layout.records.at(r));
        layout.depositor = columnOf(header, depositorColumns());
        layout.date = columnOf(header, dateColumns());
        layout.amount = columnOf(header, amountColumns());
        // Depositor, date and amount are required. The kind column is looked up only once those
        // three are found, and it may stay at -1.
        if (layout.depositor >= 0 && layout.date >= 0 && layout.amount >= 0) {
            layout.kind = columnOf(header, kindColumns());
            layout.headerRecord = r;
            return layout;
        }
    }
    return std::nullopt;
}

// A missing column (-1), or a record shorter than the header, gives empty text instead of an
// out-of-range read.
QString cell(const QStringList& record, int column)
{
    return column >= 0 && column < record.size() ? record.at(column).trimmed() : QString();
}

} // namespace

QStringList depositorColumns()
{
    return {u"입금자명"_s, u"입금자"_s,   u"보낸분"_s, u"의뢰인"_s,
            u"의뢰인명"_s, u"기재내용"_s, u"적요"_s,   u"내용"_s};
}

QStringList dateColumns()
{
    return {u"거래일시"_s, u"거래일자"_s, u"거래일"_s, u"입금일시"_s,
            u"입금일자"_s, u"입금일"_s,   u"날짜"_s,   u"일자"_s};
}

QStringList amountColumns()
{
    return {u"입금액"_s, u"입금금액"_s, u"맡기신금액"_s, u"입금"_s, u"금액"_s};
}

QStringList kindColumns()
{
    return {u"구분"_s, u"입출금구분"_s, u"거래구분"_s};
}

QString decode(const QByteArray& bytes)
{
    // A UTF-8 byte-order mark is dropped by skipping its three bytes.
    if (bytes.startsWith(Csv::utf8Bom()))
        return QString::fromUtf8(bytes.mid(3));
    // A stateless decoder makes one pass over the whole buffer. hasError then tells whether any
    // byte was not valid UTF-8, which sends the file on to CP949.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // CP949 is EUC-KR with the rest of the Hangul syllables: it reads both. Named as
    // Windows names it: to ICU, "CP949" is IBM's code page of that number.
    QStringDecoder korean("windows-949");
    if (!korean.isValid())
        throw BankStatementError(u"이 컴퓨터에서는 CP949(EUC-KR) 파일을 읽을 수 없습니다. "
                                 "은행 파일을 UTF-8로 저장한 뒤 다시 가져오세요."_s);
    return korean(bytes);
}

std::optional<qint64> readAmount(const QString& text)
{
    // Spaces, thousands commas and won signs are stripped. An empty leftover counts as 0, which
    // read then skips as no deposit.
    static const QRegularExpression decoration(u"[\\s,원₩￦]"_s);
    QString digits = text;
    digits.remove(decoration);
    if (digits.isEmpty())
        return 0;
    // Accepts up to 15 digits, with an optional fraction made only of zeros. "12,000.00" gives
    // 12000, while "-500" or "12.50" fails and returns none.
    static const QRegularExpression whole(u"^([0-9]{1,15})(\\.0*)?$"_s);
    const QRegularExpressionMatch m = whole.match(digits);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

QDate readDate(const QString& text)
{
    // Reads year, month and day from the start of the text, separated by -, ., / or 년 and 월.
    // Anything after the day, such as a time, is ignored. The compact form needs eight digits with
    // no further digit after them.
    static const QRegularExpression separated(
        u"^\\s*([0-9]{4})\\s*[-./년]\\s*([0-9]{1,2})\\s*[-./월]\\s*([0-9]{1,2})"_s);
    static const QRegularExpression compact(u"^\\s*([0-9]{4})([0-9]{2})([0-9]{2})(?![0-9])"_s);
    QRegularExpressionMatch m = separated.match(text);
    if (!m.hasMatch())
        m = compact.match(text);
    if (!m.hasMatch())
        return {};
    // Digits that do not form a real day, such as month 13, give an invalid QDate, just as no
    // match does.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QList<Deposit> read(const QByteArray& bytes)
{
    const QString text = decode(bytes);
    // Text that is only whitespace counts as empty.
    if (text.trimmed().isEmpty())
        throw BankStatementError(u"입금 내역 파일이 비어 있습니다."_s);
    // The tab parse is tried only when no header is found in the comma parse.
    std::optional<Layout> layout = layoutOf(text, u',');
    if (!layout)
        layout = layoutOf(text, u'\t');
    if (!layout)
        throw BankStatementError(u"입금 내역에서 입금자명, 거래일시, 입금액 열을 찾을 수 없습니다. "
                                 "이 열 이름이 있는 은행의 CSV 파일을 고르세요."_s);
    QList<Deposit> deposits;
    // Rows start just below the header. r + 1 is the record's 1-based number; it is used in
    // messages and kept in each Deposit.
    for (int r = layout->headerRecord + 1; r < layout->records.size(); ++r) {
        const QStringList& record = layout->records.at(r);
        const QString kind = cell(record, layout->kind);
        // A row is dropped when its kind cell mentions 출금 or 지급. With no kind column, the cell is
        // empty and every row is kept.
        if (kind.contains(u"출금"_s) || kind.contains(u"지급"_s))
            continue;
        const QString amountText = cell(record, layout->amount);
        const std::optional<qint64> amount = readAmount(amountText);
        if (!amount)
            throw BankStatementError(
                u"입금 내역 %1번째 줄의 입금액 \"%2\"을(를) 읽을 수 없습니다."_s.arg(r + 1).arg(amountText));
        // Zero amounts, including empty amount cells, are skipped without any error.
        if (*amount == 0)
            continue;
        const QString dateText = cell(record, layout->date);
        // The date is kept both parsed and as its original text, so a date readDate could not
        // parse still shows as written.
        deposits.append({r + 1, cell(record, layout->depositor), *amount, readDate(dateText), dateText});
    }
    return deposits;
}

} // namespace BankStatement
