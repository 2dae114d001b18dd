/*
 * Changes the password on the server first, and only then stores it in the session.
 */
#include "services/AssociationPassword.h"

#include "db/Connection.h"
#include "services/AssociationSession.h"

using namespace Qt::StringLiterals;

namespace AssociationPassword {

void change(AssociationSession& session, const QString& oldPassword, const QString& newPassword)
{
    session.competition.executeProcedure(u"ASSOCIATION_UPD_PASS"_s,
                                         {{u"OLD_PASS"_s, oldPassword}, {u"NEW_PASS"_s, newPassword}});
    // The new password is stored after the call returns, so a later reconnect signs in with the
    // one the server now holds.
    session.password = newPassword;
}

} // namespace AssociationPassword
