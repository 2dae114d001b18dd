/*
 * Wraps a center's account procedures on the competition connection, which is held by reference.
 * Each method makes one procedure call, passing the form fields as named parameters.
 */
#include "services/CenterAccount.h"

#include "db/Connection.h"

using namespace Qt::StringLiterals;

CenterAccount::CenterAccount(Connection& competition) : m_competition(competition) {}

std::optional<SignedInCenter> CenterAccount::signIn(const QString& email, const QString& password)
{
    const RowSet center = m_competition.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                                        {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}});
    // An empty row set is the refusal: no center is returned.
    if (center.isEmpty())
        return std::nullopt;
    return SignedInCenter{int(center.integer(u"ID"_s)), center.text(u"C_NAME"_s),
                          center.text(u"CENTER_NAME"_s), center.text(u"MOBILE"_s)};
}

bool CenterAccount::emailTaken(const QString& email)
{
    // The address counts as taken when CENTER_ID is positive; 0 or less means it is free.
    return m_competition.selectProcedure(u"CHECK_EMAIL_EXISTS"_s, {{u"U_EMAIL"_s, email}})
               .integer(u"CENTER_ID"_s) > 0;
}

void CenterAccount::registerCenter(const CenterRegistration& center, const QDate& today)
{
    // TEL is sent empty, APPROVED as 1, and the registration date as yyyy-MM-dd text.
    m_competition.executeProcedure(u"REGISTED_CENTER_INS"_s,
                                   {
                                       {u"C_NAME"_s, center.directorName},
                                       {u"CENTER_NAME"_s, center.centerName},
                                       {u"C_AREA"_s, center.area},
                                       {u"MOBILE"_s, center.mobile},
                                       {u"TEL"_s, u""_s},
                                       {u"EMAIL"_s, center.email},
                                       {u"REG_DATE"_s, today.toString(u"yyyy-MM-dd"_s)},
                                       {u"APPROVED"_s, 1},
                                       {u"LOGIN_PASS"_s, center.password},
                                   });
}

void CenterAccount::changePassword(int centerId, const QString& newPassword)
{
    // The new password is sent as given; no old password is passed or checked here.
    m_competition.executeProcedure(u"REGISTED_CENTER_UPD_PASS"_s,
                                   {{u"ID"_s, centerId}, {u"LOGIN_PASS"_s, newPassword}});
}
