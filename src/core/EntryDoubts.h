#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// What looks wrong about an entry without being refused: a resident number that
// cannot be one, a category that does not fit the athlete. Each doubt is one
// sentence naming its subject ("주민번호 …: …", "학년부 …: …"); the windows ask
// once, with all of them, whether to save anyway.
namespace EntryDoubts {

// What is wrong with a resident number, each a phrase ("13자리 숫자가 아닙니다"):
// not 13 digits (a dash after the sixth allowed), a seventh digit outside 1-8, a
// birth date that does not exist, a wrong check digit (numbers issued before
// October 2020 carry one). Empty when the number can be one.
QStringList residentNumberProblems(const QString& number);

// The school years a category's name gives within its division ("3-4학년",
// "5학년"; "저학년" and "고학년" give none), as years counted
// from the first year of elementary school (middle school's first is 7); none
// when the name gives no band.
std::optional<std::pair<int, int>> categoryYears(const QString& categoryName, int division);

// The category an entry goes into, as far as it tells who fits.
struct Category
{
    QString text;      // as the window shows it
    QString name;      // K_NAME
    int sex = -1;      // SEX_KIND: 1 male, 2 female, anything else any
    int division = -1; // SCHOOL_KIND: 1 kindergarten … 6 adult; 0 or less any
};

// What does not fit between the athlete (a resident number, a school year, 0 for
// none given) and the category, in a competition held on `on`: the sex, the
// division, the category's own years. The school year given counts before the one
// the number implies.
QStringList categoryMismatches(const QString& number, int schoolYear, const Category& category,
                               const QDate& on);

// The doubts of an individual entry: the number's problems (when a number is
// given) and the category's mismatches, each a sentence.
QStringList individualEntryDoubts(const QString& number, int schoolYear, const Category& category,
                                  const QDate& on);

// The one question for a list of doubts (at most `shown` of them listed, the rest
// counted), to be answered before saving; its default answer is No.
QString question(const QStringList& doubts, int shown = 10);

} // namespace EntryDoubts
