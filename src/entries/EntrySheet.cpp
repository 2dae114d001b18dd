/*
 * Builds a center's entry sheet from two RowSets. document() orders entries by their shown event
 * and category text and emits one HTML table with a header row per group. Each entry row carries
 * its fee, paid state and notes, with its members indented below it. The totals and signature
 * block follow. csv() writes the same entries in list order, with unmasked numbers and one line
 * per member. Both look up members through membersByEntry and read cell text through the caller's
 * shown function. duplicateEntries marks the same athlete entered twice in one event and category.
 */
#include "entries/EntrySheet.h"

#include "core/Csv.h"
#include "core/ResidentNumber.h"
#include "ui/GridColumn.h"
#include "ui/PdfFile.h"

#include <QHash>
#include <QList>
#include <QTextDocument>
#include <algorithm>
#include <numeric>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

QString esc(const QString& text)
{
    // Every text from the rows or the caller is escaped before it enters the HTML.
    return text.toHtmlEscaped();
}

QString paidText(qint64 paid)
{
    // Only 1 counts as paid; 0 or any other value reads as unpaid.
    return paid == 1 ? u"완납"_s : u"미납"_s;
}

// Whole won as a plain number, for a spreadsheet.
QString plainAmount(double value)
{
    // qRound64 rounds halves away from zero, so 1500.5 becomes 1501.
    return QString::number(qRound64(value));
}

// A pair or team entry has no school year of its own: its members have.
QString schoolYearOf(const RowSet& entries, int row)
{
    // SINGLE_GROUP 0 or 1 shows the entry's own year.
    return entries.integer(row, u"SINGLE_GROUP"_s) > 1 ? QString() : entries.text(row, u"A_YEAR"_s);
}

// "정가 30,000 − 할인 10,000" for an entry charged less than its category's fee (per
// person where the event charges so); empty otherwise.
QString discountText(const RowSet& entries, int row)
{
    const double fee = entries.number(row, u"ATT_PRICE"_s);
    double full = entries.number(row, u"PRICE_ORG"_s);
    // Example: PRICE_ORG 30,000 with C_METHODE 1 and 3 athletes gives a full fee of 90,000; an
    // ATT_PRICE of 60,000 then shows a discount of 30,000.
    if (entries.integer(row, u"C_METHODE"_s) == 1)
        full *= double(entries.integer(row, u"ATHLETE_CNT"_s));
    // Compared in whole won, so sub-won differences and fees at or above the full price give no
    // note.
    if (qRound64(fee) >= qRound64(full))
        return QString();
    return u"정가 %1 − 할인 %2"_s.arg(formatAmount(full), formatAmount(full - fee));
}

// Member rows by the key of their entry, in the order read.
QHash<QString, QList<int>> membersByEntry(const RowSet& members)
{
    QHash<QString, QList<int>> membersOf;
    // Keyed by ATHLETE_GUID and looked up by an entry's A_GUID; members whose key matches no entry
    // are never written.
    for (int m = 0; m < members.rowCount(); ++m)
        membersOf[members.text(m, u"ATHLETE_GUID"_s)].append(m);
    return membersOf;
}

} // namespace

QSet<int> duplicateEntries(const RowSet& rows)
{
    // Runs at every read of the list: the columns are found once and the rows are
    // sorted by athlete, so that equal neighbours are the duplicates.
    const int event = rows.columnIndex(u"JONGMOK_ID"_s), category = rows.columnIndex(u"CATEGORY_ID"_s);
    const int name = rows.columnIndex(u"A_NAME"_s), number = rows.columnIndex(u"A_JUMIN"_s);
    struct Athlete
    {
        qint64 event, category;
        QString name, number;
        int row;
        auto key() const { return std::tie(event, category, name, number); }
    };
    QList<Athlete> athletes;
    athletes.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        athletes.append({RowSet::toInteger(rows.value(r, event)), RowSet::toInteger(rows.value(r, category)),
                         RowSet::toText(rows.value(r, name)), RowSet::toText(rows.value(r, number)), r});
    // Sorting by the (event, category, name, number) tuple makes equal keys adjacent, giving O(n
    // log n) instead of comparing every pair. The stored row index maps results back to the
    // unsorted rows.
    std::sort(athletes.begin(), athletes.end(),
              [](const Athlete& a, const Athlete& b) { return a.key() < b.key(); });
    QSet<int> duplicates;
    for (qsizetype i = 1; i < athletes.size(); ++i) {
        // Both neighbours are inserted. With three equal rows, the pairs (a,b) and (b,c) mark all
        // three; QSet ignores the repeat of b.
        if (athletes.at(i).key() == athletes.at(i - 1).key()) {
            duplicates.insert(athletes.at(i - 1).row);
            duplicates.insert(athletes.at(i).row);
        }
    }
    return duplicates;
}

std::unique_ptr<QTextDocument> EntrySheet::document() const
{
    // Entries grouped by event, then category, each group in list order.
    QList<int> order(entries.rowCount());
    std::iota(order.begin(), order.end(), 0);
    // Compares the shown texts as strings; stable_sort keeps list order within a group.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const QString ea = shown(a, u"JONGMOK_ID"_s), eb = shown(b, u"JONGMOK_ID"_s);
        if (ea != eb)
            return ea < eb;
        return shown(a, u"CATEGORY_ID"_s) < shown(b, u"CATEGORY_ID"_s);
    });
    const QHash<QString, QList<int>> membersOf = membersByEntry(members);
    const QSet<int> duplicates = duplicateEntries(entries);

    double total = 0, unpaid = 0;
    qint64 athletes = 0;
    QString rows;
    QString group;
    int number = 0;
    for (const int r : order) {
        // A group header row is written whenever the combined event and category text changes from
        // the previous entry's.
        const QString here = shown(r, u"JONGMOK_ID"_s) + u" · "_s + shown(r, u"CATEGORY_ID"_s);
        if (here != group) {
            group = here;
            rows +=
                u"<tr><td colspan=\"9\" style=\"background:#e8e8e8\"><b>%1</b></td></tr>"_s.arg(esc(group));
        }
        const double fee = entries.number(r, u"ATT_PRICE"_s);
        const qint64 paid = entries.integer(r, u"A_PAYED"_s);
        // What a paid entry still owes since its discount ended counts as unpaid.
        const double owed = entries.number(r, u"EXTRA_DUE"_s);
        // Example: a paid 30,000 fee with 5,000 owed adds 35,000 to the total and 5,000 to unpaid;
        // an unpaid 30,000 fee with nothing owed adds 30,000 to both.
        total += fee + owed;
        // Sums ATHLETE_CNT, so a team of three counts three athletes, while the entry count in the
        // totals is the row count.
        athletes += entries.integer(r, u"ATHLETE_CNT"_s);
        unpaid += owed;
        if (paid != 1)
            unpaid += fee;
        QStringList notes;
        if (owed > 0)
            notes << u"추가 납부 %1원"_s.arg(formatAmount(owed));
        if (duplicates.contains(r))
            notes << u"<font color=\"#C00000\"><b>중복 신청</b></font>"_s;
        if (const QString discount = discountText(entries, r); !discount.isEmpty())
            notes << esc(discount);
        // Nine cells, matching the nine header columns and the group row's colspan; the number
        // runs on across groups, and the resident number is masked.
        rows +=
            u"<tr><td align=\"center\">%1</td><td>%2</td><td>%3</td><td align=\"center\">%4</td>"
            "<td>%5</td><td align=\"center\">%6</td><td align=\"right\">%7</td><td align=\"center\">%8</td>"
            "<td>%9</td></tr>"_s.arg(QString::number(++number), esc(entries.text(r, u"A_NAME"_s)),
                                     esc(maskResidentNumber(entries.text(r, u"A_JUMIN"_s))),
                                     esc(schoolYearOf(entries, r)), esc(shown(r, u"A_WEIGHT"_s)),
                                     esc(entries.text(r, u"ATHLETE_CNT"_s)), formatAmount(fee),
                                     paidText(paid), notes.join(u"<br>"_s));
        for (const int m : membersOf.value(entries.text(r, u"A_GUID"_s))) {
            // Member rows fill the first four columns, with the ATHLETE_ID before the name, and
            // span the other five.
            rows += u"<tr><td></td><td>&nbsp;&nbsp;└ %1. %2</td><td>%3</td><td align=\"center\">%4</td>"
                    "<td colspan=\"5\"></td></tr>"_s.arg(
                        esc(members.text(m, u"ATHLETE_ID"_s)), esc(members.text(m, u"A_NAME"_s)),
                        esc(maskResidentNumber(members.text(m, u"A_JUMIN"_s))),
                        esc(members.text(m, u"A_YEAR"_s)));
        }
    }

    // The signature block is a separate literal with its own arg call, filled after the first has
    // been substituted; a single multi-argument arg does not rescan the text it inserts.
    const QString html =
        u"<html><body style=\"font-size:9pt\">"
        "<h2 align=\"center\">%1 참가신청서</h2>"
        "<p align=\"center\">%2</p>"
        "<p>도장: %3 &nbsp;&nbsp; 관장: %4 &nbsp;&nbsp; 전화: %5 &nbsp;&nbsp; 출력일: %6</p>"
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<thead><tr style=\"background:#c8d4f0\"><th>번호</th><th>성명</th><th>주민번호</th><th>학년</th>"
        "<th>체급</th><th>인원</th><th>참가비</th><th>납부</th><th>비고</th></tr></thead>%7</table>"
        "<p><b>합계</b>: 신청 %8건, 선수 %9명, 참가비 %10원, 미납 %11원</p>"
        "<p>참가비 입금계좌: %12</p>"_s.arg(esc(association), esc(competition), esc(center), esc(director),
                                            esc(phone), date.toString(u"yyyy-MM-dd"_s), rows,
                                            QString::number(entries.rowCount()), QString::number(athletes),
                                            formatAmount(total), formatAmount(unpaid), esc(bankInfo)) +
        u"<p align=\"center\"><br>위와 같이 참가를 신청합니다.</p>"
        "<p align=\"center\">%1</p>"
        "<p align=\"right\">%2 (전화 %3)<br>%4 관장 (인)</p>"
        "<p align=\"center\"><b>%5 귀중</b></p></body></html>"_s.arg(
            date.toString(u"yyyy년 M월 d일"_s), esc(center), esc(phone), esc(director), esc(association));
    // The caller owns the returned document.
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}

QByteArray EntrySheet::csv() const
{
    const QHash<QString, QList<int>> membersOf = membersByEntry(members);
    QStringList lines;
    // Eleven columns; every entry line and every member line has eleven fields.
    lines << u"종목,학년부,체급,성명,주민번호,학년,인원,참가비,납부,등록일자,팀명"_s;
    for (int r = 0; r < entries.rowCount(); ++r) {
        // The event, category and weight fields are reused on each member's line.
        const QStringList entry{Csv::field(shown(r, u"JONGMOK_ID"_s)), Csv::field(shown(r, u"CATEGORY_ID"_s)),
                                Csv::field(shown(r, u"A_WEIGHT"_s))};
        // The school year, athlete count, amount and paid text are not passed through Csv::field;
        // the resident number is written unmasked.
        lines << (entry + QStringList{Csv::field(entries.text(r, u"A_NAME"_s)),
                                      Csv::field(entries.text(r, u"A_JUMIN"_s)), schoolYearOf(entries, r),
                                      entries.text(r, u"ATHLETE_CNT"_s),
                                      plainAmount(entries.number(r, u"ATT_PRICE"_s)),
                                      paidText(entries.integer(r, u"A_PAYED"_s)),
                                      Csv::field(entries.text(r, u"REG_DATE"_s)), QString()})
                     .join(u',');
        // Each member on a line of its own under its entry, named with its team; the
        // fee stays on the entry's line, so the column's sum is the entries' total.
        for (const int m : membersOf.value(entries.text(r, u"A_GUID"_s))) {
            lines << (entry + QStringList{Csv::field(members.text(m, u"A_NAME"_s)),
                                          Csv::field(members.text(m, u"A_JUMIN"_s)),
                                          members.text(m, u"A_YEAR"_s), QString(), QString(), QString(),
                                          QString(), Csv::field(entries.text(r, u"A_NAME"_s))})
                         .join(u',');
        }
    }
    // CRLF line ends, a final CRLF, and the BOM in front.
    return Csv::utf8Bom() + lines.join(u"\r\n"_s).toUtf8() + "\r\n";
}

bool EntrySheet::savePdf(const QString& path) const
{
    // Builds a fresh document on each call and returns saveDocumentAsPdf's result.
    return saveDocumentAsPdf(*document(), path, competition + u" 참가신청서"_s);
}
