#include "db/DbErrorMapping.h"

#include <QRegularExpression>
#include <cstring>

#include <ibase.h>

using namespace Qt::StringLiterals;

namespace {

// The engine's codes of a value it could not convert.
constexpr qint64 kArithExcept = 335544321;           // isc_arith_except
constexpr qint64 kConvertError = 335544334;          // isc_convert_error
constexpr qint64 kTransliterationFailed = 335544565; // isc_transliteration_failed
constexpr qint64 kIntegerOverflow = 335544779;       // isc_exception_integer_overflow
constexpr qint64 kMalformedString = 335544849;       // isc_malformed_string
constexpr qint64 kStringTruncation = 335544914;      // isc_string_truncation
constexpr qint64 kNumericOutOfRange = 335544916;     // isc_numeric_out_of_range

// The status vector's words as the client library writes them, joined with " - ".
QString statusText(const fb::IStatus* status)
{
    QString text;
    const ISC_STATUS* vector = status->getErrors();
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
        if (!text.isEmpty())
            text += u" - "_s;
        text += QString::fromUtf8(buffer);
    }
    return text.trimmed();
}

// An update refused because another transaction deleted (and committed) its row
// while it waited for it. Firebird 3 has no code of its own for this: it sends
// isc_random with the engine's message as its one argument, and that argument is
// what tells this refusal from the engine's other isc_random ones.
bool erasedUnderUpdate(const fb::IStatus* status)
{
    static constexpr char kErased[] = "cannot update erased record";
    const ISC_STATUS* v = status->getErrors();
    while (v && *v != isc_arg_end) {
        if (v[0] == isc_arg_gds && v[1] == DbError::kRandom && v[2] == isc_arg_string)
            return std::strcmp(reinterpret_cast<const char*>(v[3]), kErased) == 0;
        v += v[0] == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

} // namespace

QList<qint64> statusCodes(const fb::IStatus* status)
{
    QList<qint64> codes;
    const ISC_STATUS* v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const ISC_STATUS kind = v[0];
        if (kind == isc_arg_gds)
            codes.append(qint64(v[1]));
        v += kind == isc_arg_cstring ? 3 : 2;
    }
    return codes;
}

DbError dbErrorOf(const fb::FbException& e)
{
    const QString text = statusText(e.getStatus());
    // An exception our procedures raise speaks to the user: its own text is the
    // message, without the engine's framing of number, name and source line.
    static const QRegularExpression raised(
        uR"(^exception \d+ - ([A-Z][A-Z0-9_$]*) - (.+?)(?: - At (?:procedure|trigger|block|function)\b.*)?$)"_s,
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = raised.match(text);
    const QList<qint64> codes = statusCodes(e.getStatus());
    // Another workstation changed the same rows while this statement waited for
    // them: nothing of the statement was written, and saying so in the engine's
    // English would leave the director guessing.
    if (codes.contains(DbError::kUpdateConflict) || codes.contains(DbError::kDeadlock))
        return DbError(u"다른 곳에서 같은 자료를 막 바꾸어 저장하지 못했습니다. 다시 시도하세요."_s, codes);
    if (codes.contains(DbError::kRandom) && erasedUnderUpdate(e.getStatus()))
        return DbError(
                   u"다른 곳에서 같은 자료를 막 지워 저장하지 못했습니다. 목록을 새로 읽어 다시 시도하세요."_s,
                   codes)
            .setRowErasedMeanwhile();
    if (match.hasMatch())
        return DbError(match.captured(2).trimmed(), codes, match.captured(1));
    // The engine refused a value while converting it to its column's type (the fixed
    // statements' parameters take their columns' types): nothing was written.
    // Bytes that are not UTF-8 (a text sent past the layer's own check).
    if (codes.contains(kMalformedString) || codes.contains(kTransliterationFailed))
        return DbError(u"입력한 글자 중에 올바른 유니코드(UTF-8)가 아닌 것이 있어 저장하지 않았습니다."_s,
                       codes);
    if (codes.contains(kStringTruncation) || codes.contains(kNumericOutOfRange) ||
        codes.contains(kIntegerOverflow) || codes.contains(kArithExcept))
        return DbError(u"입력한 값이 너무 길거나 허용 범위를 벗어나 저장하지 않았습니다."_s, codes);
    // A number written as text the engine does not read as one ("0x4" for a
    // floating-point input, "NaN", "1,000", "4학년", full-width digits), or a date that is none.
    if (codes.contains(kConvertError))
        return DbError(u"입력한 값의 형식이 올바르지 않아 저장하지 않았습니다."_s, codes);
    return DbError(text, codes);
}

DbError lostConnectionError(QList<qint64> codes)
{
    return DbError(u"서버와의 연결이 끊어졌습니다. 다시 시도하세요."_s, std::move(codes));
}

DbError timedOutError(int ms, QList<qint64> codes)
{
    return DbError(
        u"서버가 %1초 동안 응답하지 않아 작업을 멈췄습니다. 다시 시도하세요."_s.arg((ms + 999) / 1000),
        std::move(codes));
}

DbError connectTimedOutError(int ms)
{
    return DbError(
        u"서버가 %1초 안에 응답하지 않아 연결하지 못했습니다. 서버 주소와 네트워크를 확인하세요."_s.arg(
            (ms + 999) / 1000),
        {DbError::kCancelled});
}

DbError interruptedError()
{
    return DbError(u"프로그램을 끝내는 중이라 작업을 멈췄습니다."_s, {DbError::kCancelled});
}

DbError userCancelledError()
{
    return DbError(u"취소를 눌러 작업을 멈췄으며, 그 전까지 저장된 내용은 그대로 남아 있습니다."_s,
                   {DbError::kCancelled});
}
