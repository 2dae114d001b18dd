#include "core/EntryDoubts.h"

#include "core/ResidentNumber.h"

#include <QRegularExpression>
#include <array>

using namespace Qt::StringLiterals;

namespace EntryDoubts {

QStringList residentNumberProblems(const QString& number)
{
    QString digits = number;
    if (digits.size() == 14 && digits.at(6) == u'-')
        digits.remove(6, 1);
    bool allDigits = digits.size() == 13;
    for (const QChar c : digits)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    if (!allDigits)
        return {u"13자리 숫자가 아닙니다"_s};

    QStringList problems;
    const int code = digits.at(6).digitValue();
    if (code < 1 || code > 8)
        problems << u"7번째 자리(성별)는 1부터 8까지여야 합니다"_s;
    const std::optional<ResidentNumberInfo> info = readResidentNumber(digits);
    // 9 and 0 name the 1800s: a birth date is read, but no living athlete has one.
    if (!info) {
        problems << u"생년월일 %1은(는) 없는 날짜입니다"_s.arg(digits.left(6));
        return problems;
    }
    // The last digit checks the others, in numbers issued before October 2020 (a
    // foreigner's with a shifted rule); later numbers end at random.
    if (code >= 1 && code <= 8 && info->birthDate < QDate(2020, 10, 1)) {
        static constexpr std::array<int, 12> weights{2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
        int sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += digits.at(i).digitValue() * weights.at(size_t(i));
        const int expected = ((info->foreigner ? 13 : 11) - sum % 11) % 10;
        if (digits.at(12).digitValue() != expected)
            problems << u"마지막 자리(검증번호)가 맞지 않습니다"_s;
    }
    return problems;
}

std::optional<std::pair<int, int>> categoryYears(const QString& categoryName, int division)
{
    // The first school year of each division, counted from elementary school's first.
    int first = 0;
    switch (division) {
    case 2:
        first = 1;
        break;
    case 3:
        first = 7;
        break;
    case 4:
        first = 10;
        break;
    default:
        return std::nullopt;
    }
    static const QRegularExpression range(u"(\\d+)\\s*[-~]\\s*(\\d+)\\s*학년"_s);
    static const QRegularExpression single(u"(\\d+)\\s*학년"_s);
    if (const auto m = range.match(categoryName); m.hasMatch())
        return std::pair{first - 1 + m.captured(1).toInt(), first - 1 + m.captured(2).toInt()};
    if (const auto m = single.match(categoryName); m.hasMatch())
        return std::pair{first - 1 + m.captured(1).toInt(), first - 1 + m.captured(1).toInt()};
    // "저학년" and "고학년" split elementary school differently from one
    // association to the next: they give no years.
    return std::nullopt;
}

QStringList categoryMismatches(const QString& number, int schoolYear, const Category& category,
                               const QDate& on)
{
    const std::optional<ResidentNumberInfo> info = readResidentNumber(number);
    QStringList out;
    const QString subject = u"학년부 %1: "_s.arg(category.text);
    if (info && !sexFitsCategory(info->male, category.sex))
        out << subject + u"%1 선수는 성별이 맞지 않습니다"_s.arg(info->male ? u"남자"_s : u"여자"_s);
    // Without a year given or a readable number and a date, nothing tells the year.
    if (schoolYear <= 0 && !(info && on.isValid()))
        return out;
    const int year = schoolYear > 0 ? schoolYear : schoolYearOn(info->birthDate, on);
    if (!yearFitsDivision(year, category.division)) {
        out << subject + u"%1 선수는 학교급이 맞지 않습니다"_s.arg(schoolYearText(year));
        return out;
    }
    if (const auto band = categoryYears(category.name, category.division);
        band && (year < band->first || year > band->second))
        out << subject + u"%1 선수는 학년이 맞지 않습니다"_s.arg(schoolYearText(year));
    return out;
}

QStringList individualEntryDoubts(const QString& number, int schoolYear, const Category& category,
                                  const QDate& on)
{
    QStringList out;
    if (!number.isEmpty()) {
        const QStringList problems = residentNumberProblems(number);
        if (!problems.isEmpty())
            out << u"주민번호 %1: %2"_s.arg(number, problems.join(u", "_s));
    }
    return out + categoryMismatches(number, schoolYear, category, on);
}

QString question(const QStringList& doubts, int shown)
{
    QStringList lines = doubts.mid(0, shown);
    if (doubts.size() > shown)
        lines << u"… 그 밖에 %1건"_s.arg(doubts.size() - shown);
    return lines.join(u'\n') + u"\n\n그래도 저장할까요?"_s;
}

} // namespace EntryDoubts
