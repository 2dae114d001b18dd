#pragma once

#include "db/RowSet.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct AssociationSession;

// What the console changed, as the server logged it with each of the console's
// writes: read through ADM_AUDIT_LIST on the session's competition connection.
class AuditLog
{
public:
    explicit AuditLog(AssociationSession& session);

    // The changes from `since` on (all without it), newest first: ID, AT,
    // CLIENT_ADDRESS, ACTION, SUBJECT, DETAIL. Throws DbError.
    RowSet changes(const std::optional<QDateTime>& since) const;

    // What a change's ACTION (the procedure that made it) did, in a secretary's
    // words; an action not known here comes back as the server wrote it.
    static QString actionText(const QString& action);

private:
    AssociationSession& m_session;
};
