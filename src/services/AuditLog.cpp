/*
 * Reads the server's change log through the session's competition connection, and turns each
 * logged procedure name into Korean wording for display. The session is borrowed by reference.
 * actionText is static and needs no session.
 */
#include "services/AuditLog.h"

#include "db/Connection.h"
#include "services/AssociationSession.h"

#include <QHash>

using namespace Qt::StringLiterals;

AuditLog::AuditLog(AssociationSession& session) : m_session(session) {}

RowSet AuditLog::changes(const std::optional<QDateTime>& since) const
{
    // With no since time, SINCE is passed as an empty QVariant rather than a date, and the whole
    // log comes back.
    return m_session.competition.selectProcedure(u"ADM_AUDIT_LIST"_s,
                                                 {{u"SINCE"_s, since ? QVariant(*since) : QVariant()}});
}

QString AuditLog::actionText(const QString& action)
{
    // The table is built once, on the first call, as a function-local static, and is only read
    // after that. Its keys are the procedure names that appear in ACTION.
    static const QHash<QString, QString> words{
        {u"ADM_COMPETITION_SAVE"_s, u"대회 저장"_s},
        {u"ADM_COMPETITION_SET_STATE"_s, u"접수 상태 변경"_s},
        {u"ADM_COMPETITION_ARCHIVE"_s, u"대회 보관"_s},
        {u"ADM_COMPETITION_COPY_CATALOG"_s, u"종목 복사"_s},
        {u"ADM_PICTURE_ADD"_s, u"사진 추가"_s},
        {u"ADM_PICTURE_DEL"_s, u"사진 삭제"_s},
        {u"ADM_PICTURE_MOVE"_s, u"사진 순서 변경"_s},
        {u"ADM_EVENT_SAVE"_s, u"종목 저장"_s},
        {u"ADM_EVENT_DEL"_s, u"종목 삭제"_s},
        {u"ADM_CATEGORY_SAVE"_s, u"학년부 저장"_s},
        {u"ADM_CATEGORY_DEL"_s, u"학년부 삭제"_s},
        {u"ADM_WEIGHT_SAVE"_s, u"체급 저장"_s},
        {u"ADM_WEIGHT_DEL"_s, u"체급 삭제"_s},
        {u"ADM_CENTER_SET_APPROVED"_s, u"도장 승인"_s},
        {u"ADM_CENTER_SET_SUSPENDED"_s, u"도장 사용 중지"_s},
        {u"ADM_CENTER_RESET_PASSWORD"_s, u"도장 비밀번호 초기화"_s},
        {u"ADM_ENTRY_SET_PAID"_s, u"참가신청 납부"_s},
        {u"ADM_CENTER_SET_PAID"_s, u"도장 납부"_s},
        {u"ASSOCIATION_UPD_PASS"_s, u"협회 비밀번호 변경"_s},
        {u"ADM_DAY_DIVISIONS_MAKE"_s, u"대진 구분 만들기"_s},
        {u"ADM_DAY_DIVISION_SET"_s, u"구분 진행 방식 변경"_s},
        {u"ADM_DAY_SEED_SET"_s, u"시드 지정"_s},
        {u"ADM_DAY_WEIGH_IN"_s, u"계체 기록"_s},
        {u"ADM_DAY_DRAW_SAVE"_s, u"추첨 저장"_s},
        {u"ADM_DAY_PUBLISH"_s, u"대진표 공개"_s},
        {u"ADM_DAY_COURTS_SAVE"_s, u"코트 저장"_s},
        {u"ADM_DAY_SETTINGS_SAVE"_s, u"경기일 설정 저장"_s},
        {u"ADM_DAY_EVENT_MINUTES_SET"_s, u"경기 시간 변경"_s},
        {u"ADM_DAY_SCHEDULE_SAVE"_s, u"경기 일정 저장"_s},
    };
    // The key is trimmed before the look-up, so padded names still match. An unknown action comes
    // back untrimmed, exactly as passed: " ADM_X " keeps its spaces.
    return words.value(action.trimmed(), action);
}
