/*
 * Both dates must parse as yyyy-MM-dd, or the result is empty. Before the start it counts days to
 * the start; otherwise to the end: two days before the end gives D-2 and urgent, and the end day
 * itself gives D-day.
 */
#include "core/Deadline.h"

using namespace Qt::StringLiterals;

RegistrationDeadline registrationDeadline(const QString& start, const QString& end, const QDate& today)
{
    const QDate from = QDate::fromString(start, u"yyyy-MM-dd"_s);
    const QDate to = QDate::fromString(end, u"yyyy-MM-dd"_s);
    if (!from.isValid() || !to.isValid() || !today.isValid())
        return {};
    const QString period = u"접수기간 %1 ~ %2 · "_s.arg(start, end);
    if (today < from)
        return {period + u"접수 시작 D-%1"_s.arg(today.daysTo(from)), false};
    if (today > to)
        return {period + u"접수 마감됨"_s, false};
    const qint64 left = today.daysTo(to);
    return {period + (left == 0 ? u"접수마감 D-day"_s : u"접수마감 D-%1"_s.arg(left)), left < 3};
}
