#pragma once

#include <QString>
#include <optional>

class Connection;
struct AssociationSession;

// The association's sign-in on a competition connection: ASSOCIATION_SIGN_IN binds
// that same connection to the association (and unbinds it from any center).
namespace AssociationSignIn {

// The association's id; none when the login id or the password is wrong (the
// connection is then unbound). The server's refusals (too many attempts, ...) throw
// DbError with the server's sentence.
std::optional<int> signIn(Connection& competition, const QString& loginId, const QString& password);

// A competition connection that lost its server connects again by itself: this signs
// it in again with the session's login before its next call, so that the console's
// calls stay bound. A login no longer valid fails that call with a sentence saying so.
void keepBound(AssociationSession& session);

} // namespace AssociationSignIn
