#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class Connection;
class LeaveChecks;
class QLineEdit;

namespace Ui {
class CenterRegistrationDialog;
}

// The registration window of a new center: one row per value of the center record,
// each checked when the keyboard focus leaves its box. Saving closes it with the OK
// result; its opener then inserts the record. The duplicate check asks the
// competition database the sign-in window has attached.
class CenterRegistrationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CenterRegistrationDialog(Connection& competition, QWidget* parent = nullptr);
    ~CenterRegistrationDialog() override;

    // The boxes' texts, as typed.
    QString centerName() const;
    QString directorName() const;
    QString area() const;
    QString mobile() const;
    QString email() const;
    QString password() const;

public slots:
    void btnCheckEmailClick();

    // Saves only when every box fits its column of the center record and the e-mail
    // address has been found free (checked here unless the duplicate check already
    // did): an access key saves without leaving the box it was typed in.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The check of box as the focus leaves it (by Tab, Shift+Tab or a click). False
    // when it put the focus back (or elsewhere) itself, so that the move the user
    // made has no further effect.
    bool leaveCheck(QLineEdit* box);
    // False, with the message and the focus in box, when box holds what the center
    // record does not take: nothing, hidden characters, more characters than its
    // column holds, or a password of blanks.
    bool acceptable(QLineEdit* box);
    // Takes the blanks around the typed e-mail address away, in the box itself.
    void trimEmail();
    void checkEmail();
    // CHECK_EMAIL_EXISTS for the address typed; remembers an address found free.
    bool emailTaken();

    std::unique_ptr<Ui::CenterRegistrationDialog> ui;
    Connection& m_competition;
    LeaveChecks* m_leaveChecks;
    QString m_emailFoundFree;
};
