#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Connection;

// The center a sign-in check found: its record as the windows show it.
struct SignedInCenter
{
    int id = 0;
    QString directorName; // C_NAME
    QString centerName;   // CENTER_NAME
    QString phone;        // MOBILE
};

// What the registration window collects of a new center.
struct CenterRegistration
{
    QString directorName;
    QString centerName;
    QString area;
    QString mobile;
    QString email;
    QString password;
};

// A center's account on the competition connection of its association: the
// sign-in check (which binds the connection to the center), the registration and
// its e-mail check, and the password change. Every call throws DbError.
class CenterAccount
{
public:
    explicit CenterAccount(Connection& competition);

    // REGISTED_CENTER_SEL_EMAIL: the center whose e-mail and password these are,
    // with the connection bound to it; none when the server refuses them.
    std::optional<SignedInCenter> signIn(const QString& email, const QString& password);
    // CHECK_EMAIL_EXISTS: a center already registered with this e-mail address.
    bool emailTaken(const QString& email);
    // REGISTED_CENTER_INS: a new center, registered on `today`.
    void registerCenter(const CenterRegistration& center, const QDate& today);
    // REGISTED_CENTER_UPD_PASS: the signed-in center's new password.
    void changePassword(int centerId, const QString& newPassword);

private:
    Connection& m_competition;
};
