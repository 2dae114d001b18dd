#pragma once

#include <QString>

struct AssociationSession;

// The association's console password, changed on the session's competition
// connection (ASSOCIATION_UPD_PASS).
namespace AssociationPassword {

// The server checks the password now (counted like a sign-in) and ends the
// association's other console connections. This connection stays signed in: the
// session keeps the new password for signing in again after a lost connection.
// Throws DbError with the server's sentence when it refuses; the session is then
// unchanged.
void change(AssociationSession& session, const QString& oldPassword, const QString& newPassword);

} // namespace AssociationPassword
