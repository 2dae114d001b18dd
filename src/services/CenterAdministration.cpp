/*
 * Passes the console's center-management requests to the association session's competition
 * connection. Each method makes one procedure call, and the class keeps no state beyond the
 * session reference.
 */
#include "services/CenterAdministration.h"

#include "db/Connection.h"
#include "services/AssociationSession.h"

using namespace Qt::StringLiterals;

CenterAdministration::CenterAdministration(AssociationSession& session) : m_session(session) {}

RowSet CenterAdministration::centers() const
{
    return m_session.competition.selectProcedure(u"ADM_CENTER_LIST"_s);
}

void CenterAdministration::setApproved(qint64 centerId, bool approved) const
{
    // The flag is sent as 1 or 0; setSuspended below does the same.
    m_session.competition.executeProcedure(u"ADM_CENTER_SET_APPROVED"_s,
                                           {{u"ID"_s, centerId}, {u"APPROVED"_s, approved ? 1 : 0}});
}

void CenterAdministration::setSuspended(qint64 centerId, bool suspended) const
{
    m_session.competition.executeProcedure(u"ADM_CENTER_SET_SUSPENDED"_s,
                                           {{u"ID"_s, centerId}, {u"SUSPENDED"_s, suspended ? 1 : 0}});
}

QString CenterAdministration::resetPassword(qint64 centerId) const
{
    // The temporary password is the TEMP_PASSWORD text of the procedure's result.
    return m_session.competition.selectProcedure(u"ADM_CENTER_RESET_PASSWORD"_s, {{u"ID"_s, centerId}})
        .text(u"TEMP_PASSWORD"_s);
}
