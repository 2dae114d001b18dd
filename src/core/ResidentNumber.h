#pragma once

#include <QDate>
#include <QString>
#include <optional>

// What a resident registration number tells when it can be read: the birth date
// (its first six digits and the century from the seventh), the sex and whether it
// is a foreigner's number. Only a hint: the numbers are stored as typed, read or not.
struct ResidentNumberInfo
{
    QDate birthDate;
    bool male = false;
    bool foreigner = false;
};

// Reads the 13 digits (a dash after the sixth is allowed); nothing for anything
// else, a seventh digit that names no century, or a date that does not exist.
std::optional<ResidentNumberInfo> readResidentNumber(const QString& number);

// The school year of a child born on birthDate, on day `on`: children born in one
// calendar year Y start the first year of elementary school together in March of
// Y + 7 and move up a year each March. 0 or less: not at school yet; 1 to 6
// elementary, 7 to 9 middle, 10 to 12 high school, 13 and more after school.
int schoolYearOn(const QDate& birthDate, const QDate& on);

// The school division (the catalog's SCHOOL_KIND codes) of a school year:
// 1 kindergarten, 2 elementary, 3 middle, 4 high school, 6 adult.
int schoolDivisionOf(int schoolYear);

// "2015-03-04 남자 초5" style text of a school year: "초1" … "초6", "중1" … "중3",
// "고1" … "고3", "취학 전", "고교 졸업 이후".
QString schoolYearText(int schoolYear);

// Whether an athlete of this sex fits a category's sex (SEX_KIND: 1 male, 2
// female, anything else any), and one of this school year its division
// (SCHOOL_KIND; 0 or less any; 5 university and 6 adult both take anyone past
// high school). The hints and the save's question share them.
bool sexFitsCategory(bool male, int categorySex);
bool yearFitsDivision(int schoolYear, int categoryDivision);

// The hint beside a resident-number box, for an entry in a category of the given
// sex (1 male, 2 female, 0 mixed) and division (SCHOOL_KIND; 0 all) in a
// competition held on `on`: empty when the number cannot be read, otherwise the
// birth date, the sex and the school year it implies, and a warning where that does
// not fit the category ("성별이 종목과 다릅니다", "학년부가 다릅니다").
struct ResidentNumberHint
{
    QString text;
    bool fits = true;
};
ResidentNumberHint residentNumberHint(const QString& number, const QDate& on, int categorySex = -1,
                                      int categoryDivision = -1);

// "150312-3******": the birth date, a dash, the first digit of the rest, then
// asterisks; a number too short to mask shows as typed. What a screen or a printout
// shows unless the user asked to see the numbers.
QString maskResidentNumber(const QString& number);
