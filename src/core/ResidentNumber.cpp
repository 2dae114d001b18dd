/*
 * Reads a 13-digit resident number for birth date, sex and foreign status, then turns the birth
 * date into a school year on a given day. That year is sorted into a division number and a label,
 * and residentNumberHint checks sex and year against a category's codes to build a one-line hint.
 * maskResidentNumber hides everything after the seventh digit.
 */
#include "core/ResidentNumber.h"

using namespace Qt::StringLiterals;

std::optional<ResidentNumberInfo> readResidentNumber(const QString& number)
{
    QString digits = number;
    // Accepts "yymmdd-nnnnnnn" or the 13 digits without the dash; any other length or character
    // gives nullopt.
    if (digits.size() == 14 && digits.at(6) == u'-')
        digits.remove(6, 1);
    if (digits.size() != 13)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int code = digits.at(6).digitValue();
    // 1-4 citizens, 5-8 foreigners (1900s, then 2000s), 9 and 0 the 1800s.
    static const int centuries[10] = {1800, 1900, 1900, 2000, 2000, 1900, 1900, 2000, 2000, 1800};
    // "900101-1234567": code 1 gives 1900 + 90, so the birth date is 1990-01-01.
    const int year = centuries[code] + digits.left(2).toInt();
    const QDate birth(year, digits.mid(2, 2).toInt(), digits.mid(4, 2).toInt());
    if (!birth.isValid())
        return std::nullopt;
    ResidentNumberInfo info;
    info.birthDate = birth;
    // Odd codes (1, 3, 5, 7, 9) are male, even ones (including 0) female.
    info.male = code % 2 == 1;
    info.foreigner = code >= 5 && code <= 8;
    return info;
}

int schoolYearOn(const QDate& birthDate, const QDate& on)
{
    const int startYear = birthDate.year() + 7;
    // School starts in the March of the year the child turns seven: born 2015, on 2024-03-10 gives
    // 2024 - 2022 + 1 = 3, shown as "초3"; on 2024-02-10 it gives 2.
    return on.year() - startYear + (on.month() >= 3 ? 1 : 0);
}

int schoolDivisionOf(int schoolYear)
{
    if (schoolYear <= 0)
        return 1;
    if (schoolYear <= 6)
        return 2;
    if (schoolYear <= 9)
        return 3;
    if (schoolYear <= 12)
        return 4;
    return 6;
}

QString schoolYearText(int schoolYear)
{
    if (schoolYear <= 0)
        return u"취학 전"_s;
    if (schoolYear <= 6)
        return u"초%1"_s.arg(schoolYear);
    if (schoolYear <= 9)
        return u"중%1"_s.arg(schoolYear - 6);
    if (schoolYear <= 12)
        return u"고%1"_s.arg(schoolYear - 9);
    return u"고교 졸업 이후"_s;
}

bool sexFitsCategory(bool male, int categorySex)
{
    // Category sex 1 rejects females and 2 rejects males; any other value accepts both.
    return !((categorySex == 1 && !male) || (categorySex == 2 && male));
}

bool yearFitsDivision(int schoolYear, int categoryDivision)
{
    const int division = schoolDivisionOf(schoolYear);
    // A category division of 0 or less accepts any year, and one of 5 or more also accepts
    // division 6, the years past 12.
    return categoryDivision <= 0 || categoryDivision == division || (categoryDivision >= 5 && division == 6);
}

ResidentNumberHint residentNumberHint(const QString& number, const QDate& on, int categorySex,
                                      int categoryDivision)
{
    const auto info = readResidentNumber(number);
    // An unreadable number or an invalid day gives the default hint.
    if (!info || !on.isValid())
        return {};
    const int year = schoolYearOn(info->birthDate, on);
    ResidentNumberHint hint;
    hint.text =
        u"%1 %2%3 %4"_s.arg(info->birthDate.toString(u"yyyy-MM-dd"_s), info->male ? u"남자"_s : u"여자"_s,
                            info->foreigner ? u"(외국인)"_s : QString(), schoolYearText(year));
    QStringList warnings;
    if (!sexFitsCategory(info->male, categorySex))
        warnings << u"성별이 종목과 다릅니다"_s;
    if (!yearFitsDivision(year, categoryDivision))
        warnings << u"학년부가 다릅니다"_s;
    if (!warnings.isEmpty()) {
        hint.fits = false;
        hint.text += u" · "_s + warnings.join(u", "_s);
    }
    return hint;
}

QString maskResidentNumber(const QString& number)
{
    QString digits = number;
    if (digits.size() == 14 && digits.at(6) == u'-')
        digits.remove(6, 1);
    if (digits.size() < 7)
        return number;
    // "9001011234567" becomes "900101-1******"; fewer than seven characters return the input
    // unchanged.
    return digits.left(6) + u'-' + digits.at(6) + QString(digits.size() - 7, u'*');
}
