#include "entries/EntrySheet.h"

#include "core/Csv.h"
#include "ui/GridColumn.h"
#include "ui/PdfFile.h"

#include <QHash>
#include <QList>
#include <QTextDocument>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString paidText(qint64 paid)
{
    return paid == 1 ? u"완납"_s : u"미납"_s;
}

// Whole won as a plain number, for a spreadsheet.
QString plainAmount(double value)
{
    return QString::number(qRound64(value));
}

} // namespace

QString maskResidentNumber(const QString& number)
{
    QString digits = number;
    if (digits.size() == 14 && digits.at(6) == u'-')
        digits.remove(6, 1);
    if (digits.size() < 7)
        return number;
    return digits.left(6) + u'-' + digits.at(6) + QString(digits.size() - 7, u'*');
}

std::unique_ptr<QTextDocument> EntrySheet::document() const
{
    // Entries grouped by event, then category, each group in list order.
    QList<int> order(entries.rowCount());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const QString ea = shown(a, u"JONGMOK_ID"_s), eb = shown(b, u"JONGMOK_ID"_s);
        if (ea != eb)
            return ea < eb;
        return shown(a, u"CATEGORY_ID"_s) < shown(b, u"CATEGORY_ID"_s);
    });
    QHash<QString, QList<int>> membersOf;
    for (int m = 0; m < members.rowCount(); ++m)
        membersOf[members.text(m, u"ATHLETE_GUID"_s)].append(m);

    double total = 0, unpaid = 0;
    qint64 athletes = 0;
    QString rows;
    QString group;
    int number = 0;
    for (const int r : order) {
        const QString here = shown(r, u"JONGMOK_ID"_s) + u" · "_s + shown(r, u"CATEGORY_ID"_s);
        if (here != group) {
            group = here;
            rows +=
                u"<tr><td colspan=\"8\" style=\"background:#e8e8e8\"><b>%1</b></td></tr>"_s.arg(esc(group));
        }
        const double fee = entries.number(r, u"ATT_PRICE"_s);
        const qint64 paid = entries.integer(r, u"A_PAYED"_s);
        total += fee;
        athletes += entries.integer(r, u"ATHLETE_CNT"_s);
        if (paid != 1)
            unpaid += fee;
        rows +=
            u"<tr><td align=\"center\">%1</td><td>%2</td><td>%3</td><td align=\"center\">%4</td><td>%5</td>"
            "<td align=\"center\">%6</td><td align=\"right\">%7</td><td align=\"center\">%8</td></tr>"_s.arg(
                QString::number(++number), esc(entries.text(r, u"A_NAME"_s)),
                esc(maskResidentNumber(entries.text(r, u"A_JUMIN"_s))), esc(entries.text(r, u"A_YEAR"_s)),
                esc(shown(r, u"A_WEIGHT"_s)), esc(entries.text(r, u"ATHLETE_CNT"_s)), formatAmount(fee),
                paidText(paid));
        for (const int m : membersOf.value(entries.text(r, u"A_GUID"_s))) {
            rows += u"<tr><td></td><td>&nbsp;&nbsp;└ %1. %2</td><td>%3</td><td align=\"center\">%4</td>"
                    "<td colspan=\"4\"></td></tr>"_s.arg(
                        esc(members.text(m, u"ATHLETE_ID"_s)), esc(members.text(m, u"A_NAME"_s)),
                        esc(maskResidentNumber(members.text(m, u"A_JUMIN"_s))),
                        esc(members.text(m, u"A_YEAR"_s)));
        }
    }

    const QString html =
        u"<html><body style=\"font-size:9pt\">"
        "<h2 align=\"center\">%1 참가신청서</h2>"
        "<p align=\"center\">%2</p>"
        "<p>도장: %3 &nbsp;&nbsp; 관장: %4 &nbsp;&nbsp; 출력일: %5</p>"
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<thead><tr style=\"background:#c8d4f0\"><th>번호</th><th>성명</th><th>주민번호</th><th>학년</th>"
        "<th>체급</th><th>인원</th><th>참가비</th><th>납부</th></tr></thead>%6</table>"
        "<p><b>합계</b>: 신청 %7건, 선수 %8명, 참가비 %9원, 미납 %10원</p>"
        "<p>참가비 입금계좌: %11</p></body></html>"_s.arg(
            esc(association), esc(competition), esc(center), esc(director), date.toString(u"yyyy-MM-dd"_s),
            rows, QString::number(entries.rowCount()), QString::number(athletes), formatAmount(total),
            formatAmount(unpaid), esc(bankInfo));
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}

QByteArray EntrySheet::csv() const
{
    QStringList lines;
    lines << u"종목,학년부,체급,성명,주민번호,학년,인원,참가비,납부,등록일자"_s;
    for (int r = 0; r < entries.rowCount(); ++r) {
        lines << QStringList{Csv::field(shown(r, u"JONGMOK_ID"_s)),
                             Csv::field(shown(r, u"CATEGORY_ID"_s)),
                             Csv::field(shown(r, u"A_WEIGHT"_s)),
                             Csv::field(entries.text(r, u"A_NAME"_s)),
                             Csv::field(entries.text(r, u"A_JUMIN"_s)),
                             entries.text(r, u"A_YEAR"_s),
                             entries.text(r, u"ATHLETE_CNT"_s),
                             plainAmount(entries.number(r, u"ATT_PRICE"_s)),
                             paidText(entries.integer(r, u"A_PAYED"_s)),
                             Csv::field(entries.text(r, u"REG_DATE"_s))}
                     .join(u',');
    }
    return Csv::utf8Bom() + lines.join(u"\r\n"_s).toUtf8() + "\r\n";
}

bool EntrySheet::savePdf(const QString& path) const
{
    return saveDocumentAsPdf(*document(), path, competition + u" 참가신청서"_s);
}
