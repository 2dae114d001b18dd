#pragma once

#include "db/RowSet.h"

#include <QString>

struct AssociationSession;

// The centers registered with the association, as the console manages them through
// its procedures on the session's competition connection: their list, the
// association's approval (only its mark: sign-in and entries do not depend on it),
// suspension (a suspended center cannot sign in) and a new temporary password.
// Every call throws DbError.
class CenterAdministration
{
public:
    explicit CenterAdministration(AssociationSession& session);

    // ADM_CENTER_LIST: contact details, REG_DATE, APPROVED, CENTER_STATUS (1
    // suspended) and ENTRY_COUNT of every center.
    RowSet centers() const;
    void setApproved(qint64 centerId, bool approved) const;   // ADM_CENTER_SET_APPROVED
    void setSuspended(qint64 centerId, bool suspended) const; // ADM_CENTER_SET_SUSPENDED
    // Replaces the center's password with a temporary one and returns it: the server
    // keeps only its hash, so this is the one time it can be shown.
    QString resetPassword(qint64 centerId) const; // ADM_CENTER_RESET_PASSWORD

private:
    AssociationSession& m_session;
};
