/*
 * Signs an association in through ASSOCIATION_SIGN_IN, and installs a reconnect hook that repeats
 * that sign-in with the login the session has stored.
 */
#include "services/AssociationSignIn.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "services/AssociationSession.h"

using namespace Qt::StringLiterals;

namespace AssociationSignIn {

std::optional<int> signIn(Connection& competition, const QString& loginId, const QString& password)
{
    const RowSet association = competition.selectProcedure(
        u"ASSOCIATION_SIGN_IN"_s, {{u"LOGIN_ID"_s, loginId}, {u"L_PASS"_s, password}});
    // An empty result is the wrong-login case. Otherwise ASSOCIATION_ID is read with integer() and
    // narrowed to int.
    if (association.isEmpty())
        return std::nullopt;
    return int(association.integer(u"ASSOCIATION_ID"_s));
}

void keepBound(AssociationSession& session)
{
    // The lambda captures the session by reference, so each reconnect reads its current password,
    // including one set after a change. The session must therefore outlive the connection's hook.
    session.competition.setReconnected([&session](Connection& connection) {
        if (!signIn(connection, session.loginId, session.password))
            throw DbError(u"협회 로그인 정보가 바뀌어 다시 연결할 수 없습니다. 프로그램을 다시 시작하여 "
                          u"로그인하세요."_s);
    });
}

} // namespace AssociationSignIn
