#pragma once

#include <QDate>
#include <QString>

// The registration period of a competition as the entry window shows it: the period
// and the days left, "접수기간 2026-12-01 ~ 2027-01-10 · 접수마감 D-3". Urgent in the
// last three days (D-2, D-1 and the last day, "D-day"). Empty when a date cannot
// be read.
struct RegistrationDeadline
{
    QString text;
    bool urgent = false;
};
RegistrationDeadline registrationDeadline(const QString& start, const QString& end, const QDate& today);
