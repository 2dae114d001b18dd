/*
 * Builds a center's invoice for one competition as an HTML QTextDocument and saves it as PDF, and
 * explains each entry's fee in one Korean line. total adds every entry's fee and every EXTRA_DUE,
 * and paid adds only the fees of entries whose A_PAYED is 1. The header's due is the difference
 * between the two. document() builds a table row for each entry from these sums and from
 * feeExplanation; savePdf builds a fresh document on each call.
 */
#include "admin/Invoice.h"

#include "ui/GridColumn.h"
#include "ui/PdfFile.h"

#include <QList>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// Compares amounts in whole won, so 29999.6 and 30000.4 both round to 30000 and count as equal.
bool same(double a, double b)
{
    return qRound64(a) == qRound64(b);
}

// The fees (paid ones only, or all with what paid entries still owe).
double sumOf(const RowSet& entries, bool paidOnly)
{
    // Example: a paid entry of 30000 owing an EXTRA_DUE of 5000, and an unpaid entry of 20000,
    // give a total of 55000 and a paid sum of 30000, so 25000 is due.
    double sum = 0;
    for (int r = 0; r < entries.rowCount(); ++r) {
        if (!paidOnly || entries.integer(r, u"A_PAYED"_s) == 1)
            sum += entries.number(r, u"ATT_PRICE"_s);
        if (!paidOnly)
            sum += entries.number(r, u"EXTRA_DUE"_s);
    }
    return sum;
}

} // namespace

// The cases are tried in order. An individual fee of 20000 with a category fee of 30000 and a
// discount of 10000 gives the discount line. A per-person team of 2 at 30000 each matches when the
// fee is 60000. A fee that fits no case falls through to the last line.
QString feeExplanation(const FeeFacts& f)
{
    if (f.singleGroup <= 1) {
        if (same(f.fee, f.categoryFee))
            return u"학년부 참가비"_s;
        if (f.discount > 0 && same(f.fee, f.categoryFee - f.discount))
            return u"학년부 참가비 %1 - 중복 신청 할인 %2"_s.arg(formatWon(f.categoryFee),
                                                                 formatWon(f.discount));
    } else if (f.perPerson == 1) {
        if (same(f.fee, f.categoryFee * f.count))
            return u"1인 %1 × %2명"_s.arg(formatWon(f.categoryFee)).arg(f.count);
    } else if (same(f.fee, f.categoryFee)) {
        return u"팀당 %1"_s.arg(formatWon(f.categoryFee));
    }
    // Reached whenever the entry's fee fits none of today's rules.
    return u"신청(납부) 당시 참가비 (지금 학년부 참가비 %1)"_s.arg(formatWon(f.categoryFee));
}

double Invoice::total() const
{
    return sumOf(entries, false);
}

double Invoice::paid() const
{
    return sumOf(entries, true);
}

std::unique_ptr<QTextDocument> Invoice::document() const
{
    // Member names are grouped by the team's GUID, in the order the member rows come.
    QHash<QString, QStringList> membersOf;
    for (int m = 0; m < members.rowCount(); ++m)
        membersOf[members.text(m, u"ATHLETE_GUID"_s)] << members.text(m, u"A_NAME"_s);

    QString rows;
    for (int r = 0; r < entries.rowCount(); ++r) {
        const FeeFacts facts{
            int(entries.integer(r, u"SINGLE_GROUP"_s)), int(entries.integer(r, u"C_METHODE"_s)),
            entries.number(r, u"PRICE_ORG"_s),          entries.number(r, u"ATT_PRICE"_s),
            int(entries.integer(r, u"ATHLETE_CNT"_s)),  discount};
        QString explanation = feeExplanation(facts);
        // Only a positive extra due is added to the explanation.
        if (const double owed = entries.number(r, u"EXTRA_DUE"_s); owed > 0)
            explanation += u" · 할인이 끝나 추가 납부 %1"_s.arg(formatWon(owed));
        QString name = esc(entries.text(r, u"A_NAME"_s));
        const QStringList team = membersOf.value(entries.text(r, u"A_GUID"_s));
        if (!team.isEmpty())
            name += u"<br>&nbsp;&nbsp;└ "_s + esc(team.join(u", "_s));
        // A single multi-argument arg() fills %1 to %8 in one pass, so a '%' inside escaped text
        // is never substituted again. An unknown weight id gives an empty cell.
        rows += u"<tr><td align=\"center\">%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td>"
                "<td align=\"right\">%6</td><td>%7</td><td align=\"center\">%8</td></tr>"_s.arg(
                    QString::number(r + 1), esc(entries.text(r, u"JONGMOK_NAME"_s)),
                    esc(entries.text(r, u"CATEGORY_NAME"_s)),
                    esc(weights.value(entries.integer(r, u"A_WEIGHT"_s))), name, formatAmount(facts.fee),
                    esc(explanation), entries.integer(r, u"A_PAYED"_s) == 1 ? u"완납"_s : u"미납"_s);
    }
    // The rows and all other texts are filled in one pass as well. Every text except the amounts
    // and the date is HTML-escaped.
    const QString html =
        u"<html><body style=\"font-size:9pt\">"
        "<h2 align=\"center\">청구서</h2>"
        "<p align=\"center\">%1 · %2</p>"
        "<p>도장: %3 &nbsp;&nbsp; 관장: %4 &nbsp;&nbsp; 발행일: %5</p>"
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<thead><tr style=\"background:#c8d4f0\"><th>번호</th><th>종목</th><th>학년부</th><th>체급</th>"
        "<th>성명</th><th>참가비</th><th>내역</th><th>납부</th></tr></thead>%6</table>"
        "<p><b>합계</b>: 신청 %7건, 참가비 %8, 납부 %9</p>"
        "<p><b>납부하실 금액: %10</b></p>"
        "<p>참가비 입금계좌: %11</p></body></html>"_s.arg(
            esc(association), esc(competition), esc(center), esc(director), date.toString(u"yyyy-MM-dd"_s),
            rows, QString::number(entries.rowCount()), formatWon(total()), formatWon(paid()),
            formatWon(due()), esc(bankInfo));
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}

bool Invoice::savePdf(const QString& path) const
{
    // The PDF title is the competition name, "청구서" and the center.
    return saveDocumentAsPdf(*document(), path, competition + u" 청구서 - "_s + center);
}
