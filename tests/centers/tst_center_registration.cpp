// Center registration: the registration window's checks as the focus leaves each
// box, the duplicate check, and the insert from the sign-in window.
#include "centers/CenterRegistrationDialog.h"
#include "core/Clock.h"
#include "login/SignInWindow.h"
#include "support/DialogDriver.h"
#include "support/LoginFixture.h"
#include "support/MessageRecorder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

// Object names of the seven line edits, in row order. The first five match column names that
// centers() reads back. layout checks that each box exists and starts empty.
const QStringList kBoxes{u"CENTER_NAME"_s, u"C_NAME"_s,     u"C_AREA"_s,      u"MOBILE"_s,
                         u"EMAIL"_s,       u"LOGIN_PASS"_s, u"PASS_CONFIRM"_s};

// Searches every descendant of w, not only direct children, and returns null when no line edit has
// that name. layout verifies each name this way before the other tests rely on it.
QLineEdit* box(QWidget* w, const QString& name)
{
    return w->findChild<QLineEdit*>(name);
}

// Same lookup for push buttons. layout checks every button name before the later tests click them.
QPushButton* button(QWidget* w, const QString& name)
{
    return w->findChild<QPushButton*>(name);
}

// The registered centers of gyeonggi, as the administrator sees them.
RowSet centers(const LoginFixture& f, const QString& where = QString(), const Params& params = {})
{
    // Reads through its own connection, as SYSDBA, on gyeonggi's competition file. It sees exactly
    // what was stored, whatever the dialog's connection did, and unapproved rows are included
    // because the select has no filter on approved.
    Connection admin(u"admin"_s);
    admin.open(embedded(f.dbs.competitionPath(u"gyeonggi"_s), u"SYSDBA"_s));
    // An empty where adds no clause. For example, "lower(email) = :E" gives "... from
    // registed_center where lower(email) = :E order by id", with :E bound from params. Ordering by
    // id lets registerAndSignIn take the last row as the one just inserted.
    return admin.statement(u"select c_name, center_name, c_area, mobile, tel, email, reg_date, approved "
                           u"from registed_center "_s +
                               (where.isEmpty() ? QString() : u"where "_s + where) + u" order by id"_s,
                           params);
}

} // namespace

// Runs the registration dialog both on its own and as opened from the sign-in window. A
// MessageRecorder in each test collects every message box it would have shown.
class TestInsertCenter : public QObject
{
    Q_OBJECT

private:
    // A registration window on its own, shown and active, on f's gyeonggi database
    // (or on a closed connection when f is null).
    struct Window
    {
        // Declared before dialog, so it is destroyed after the dialog that was built on it.
        Connection connection{u"competition"_s};
        std::unique_ptr<CenterRegistrationDialog> dialog;
    };
    // Allocating the Window keeps the connection at one address for as long as the dialog built on
    // it lives. With a null f the connection stays closed. layout, leaveChecks and keys need no
    // database this way, and duplicateCheckFails relies on it to make the query fail.
    std::unique_ptr<Window> openWindow(const LoginFixture* f)
    {
        auto w = std::make_unique<Window>();
        if (f)
            w->connection.open(embedded(f->dbs.competitionPath(u"gyeonggi"_s)));
        w->dialog = std::make_unique<CenterRegistrationDialog>(w->connection);
        w->dialog->show();
        // The leave checks react to real focus changes, which only happen in the active window.
        // Returning null makes the caller's QVERIFY(w) fail.
        if (!QTest::qWaitForWindowActive(w->dialog.get()))
            return {};
        return w;
    }

    // The sign-in window of f, shown, with gyeonggi chosen; null (the test failed) otherwise.
    std::unique_ptr<SignInWindow> openLogin(LoginFixture& f)
    {
        // Choosing the association first matters: noAssociationChosen shows that without it the
        // registration window does not open.
        auto w = f.openWindow();
        if (w)
            chooseAssociation(w.get(), kGyeonggi);
        return w;
    }

private slots:

    // Drops the fixed time registerAndSignIn sets, so it cannot reach the next test function.
    void cleanup() { Clock::setOverride({}); }

    // Runs on a closed connection. Nothing here may produce a message.
    void layout()
    {
        MessageRecorder messages;
        auto w = openWindow(nullptr);
        QVERIFY(w);
        CenterRegistrationDialog* d = w->dialog.get();
        QCOMPARE(d->windowTitle(), u"도장등록"_s);
        // Equal minimum and maximum sizes make the window fixed-size.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QCOMPARE(d->findChild<QGroupBox*>()->title(), u"사용자정보"_s);

        const QList<std::pair<QString, QString>> captions = {
            {u"pnlCenterName"_s, u"도 장 명"_s},
            {u"pnlDirectorName"_s, u"관 장 명"_s},
            {u"pnlArea"_s, u"지 역 명"_s},
            {u"pnlMobile"_s, u"연락처"_s},
            {u"pnlEmail"_s, u"이 메 일"_s},
            {u"pnlPass"_s, u"비밀번호"_s},
            {u"pnlPassConfirm"_s, u"번호확인"_s},
            {u"lblAreaHint"_s, u"(시, 도명만 입력)"_s},
            {u"lblPassHint"_s, u"(영문/숫자만 20자이내)"_s},
            {u"lblPassConfirmHint"_s, u"(영문/숫자만 20자이내)"_s},
            {u"lblNotice"_s,
             u"이메일주소는 로그인 아이디로 사용합니다.\n반드시 중복여부 확인을 하셔야 합니다."_s},
        };
        // QVERIFY2 names the missing label before text() would be called on null.
        for (const auto& [name, text] : captions) {
            auto* label = d->findChild<QLabel*>(name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), text);
        }
        // The ampersands make S and X the access keys that keys() presses with Alt.
        const QList<std::pair<QString, QString>> buttons = {{u"btnCheckEmail"_s, u"중복확인(필수)"_s},
                                                            {u"btnSave"_s, u"저장&s"_s},
                                                            {u"btnCancel"_s, u"취소&x"_s}};
        for (const auto& [name, text] : buttons) {
            QVERIFY2(button(d, name), qPrintable(name));
            QCOMPARE(button(d, name)->text(), text);
            // No default button: Enter presses none of them.
            QVERIFY(!button(d, name)->isDefault());
            // autoDefault is checked too because a push button inside a QDialog is autoDefault
            // unless told otherwise, and Enter would press whichever such button has focus.
            QVERIFY(!button(d, name)->autoDefault());
        }
        for (const QString& name : kBoxes) {
            QVERIFY2(box(d, name), qPrintable(name));
            QCOMPARE(box(d, name)->text(), QString());
        }
        // The 10-character limit is what cuts the 12 typed characters in registerAndSignIn.
        for (const QString& name : {u"LOGIN_PASS"_s, u"PASS_CONFIRM"_s}) {
            QLineEdit* pass = box(d, name);
            QCOMPARE(pass->echoMode(), QLineEdit::Password);
            // The style reports the echo character as an int code point, so '*' is compared as
            // int.
            QCOMPARE(pass->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, pass),
                     int(u'*'));
            QCOMPARE(pass->maxLength(), 10);
        }
        QCOMPARE(focusName(d), u"CENTER_NAME"_s);

        // Tab order: the rows, the duplicate check beside the e-mail, then the buttons.
        QStringList order;
        // Walks the focus chain until it comes back to CENTER_NAME. Only visible widgets that take
        // Tab focus are kept, so the labels and the group box drop out.
        QWidget* at = box(d, u"CENTER_NAME"_s);
        do {
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisible())
                order << at->objectName();
            at = at->nextInFocusChain();
        } while (at != box(d, u"CENTER_NAME"_s));
        QCOMPARE(order, (QStringList{u"CENTER_NAME"_s, u"C_NAME"_s, u"C_AREA"_s, u"MOBILE"_s, u"EMAIL"_s,
                                     u"btnCheckEmail"_s, u"LOGIN_PASS"_s, u"PASS_CONFIRM"_s, u"btnSave"_s,
                                     u"btnCancel"_s}));
        // At the fixed size no caption may be clipped.
        QCOMPARE(cutOffCaptions(d), QStringList());
        QCOMPARE(messages.count(), 0);
    }

    // Each box's check as the focus leaves it: its message, the focus back in the
    // box and the move without further effect; blanks pass.
    void leaveChecks_data()
    {
        // A row sets from's text, leaves the box by move, and then checks the messages, focus,
        // visibility and result.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("password"); // LOGIN_PASS, for the confirmation
        QTest::addColumn<QString>("move");     // "tab", "backtab" or the name of the control clicked
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("result"); // the dialog's result afterwards; -1: still open

        // ok and cancelled are QDialog codes (1 and 0). open is only a marker that leaveChecks
        // maps to result() 0.
        const int open = -1, ok = QDialog::Accepted, cancelled = QDialog::Rejected;
        QTest::newRow("center name empty") << u"CENTER_NAME"_s << QString() << QString() << u"tab"_s
                                           << u"도장명을 입력하세요."_s << u"CENTER_NAME"_s << open;
        // Blanks count as filled, so the focus simply moves on to C_NAME.
        QTest::newRow("center name blanks")
            << u"CENTER_NAME"_s << u"  "_s << QString() << u"tab"_s << QString() << u"C_NAME"_s << open;
        QTest::newRow("director name empty, backtab") << u"C_NAME"_s << QString() << QString() << u"backtab"_s
                                                      << u"관장명을 입력하세요."_s << u"C_NAME"_s << open;
        QTest::newRow("director name, backtab") << u"C_NAME"_s << u"홍길동"_s << QString() << u"backtab"_s
                                                << QString() << u"CENTER_NAME"_s << open;
        QTest::newRow("region empty, click into another box")
            << u"C_AREA"_s << QString() << QString() << u"MOBILE"_s << u"지역명을 입력하세요."_s
            << u"C_AREA"_s << open;
        // The leave check wins over the click: focus returns to MOBILE and the window stays open.
        QTest::newRow("contact empty, click on save") << u"MOBILE"_s << QString() << QString() << u"btnSave"_s
                                                      << u"연락처를 입력하세요."_s << u"MOBILE"_s << open;
        // The click accepts with no message although every other box is still empty.
        QTest::newRow("contact, click on save") << u"MOBILE"_s << u"010-1111-2222"_s << QString()
                                                << u"btnSave"_s << QString() << u"btnSave"_s << ok;
        QTest::newRow("e-mail empty") << u"EMAIL"_s << QString() << QString() << u"tab"_s
                                      << u"이메일을 입력하세요."_s << u"EMAIL"_s << open;
        // Only the empty-box message appears, not a duplicate-check message.
        QTest::newRow("e-mail empty, click on check")
            << u"EMAIL"_s << QString() << QString() << u"btnCheckEmail"_s << u"이메일을 입력하세요."_s
            << u"EMAIL"_s << open;
        QTest::newRow("password empty") << u"LOGIN_PASS"_s << QString() << QString() << u"tab"_s
                                        << u"비밀번호를 입력하세요."_s << u"LOGIN_PASS"_s << open;
        // Compare the next row: the same click with a password typed rejects the dialog.
        QTest::newRow("password empty, click on cancel")
            << u"LOGIN_PASS"_s << QString() << QString() << u"btnCancel"_s << u"비밀번호를 입력하세요."_s
            << u"LOGIN_PASS"_s << open;
        QTest::newRow("password, click on cancel")
            << u"LOGIN_PASS"_s << u"pw"_s << QString() << u"btnCancel"_s << QString() << u"btnCancel"_s
            << cancelled;
        // Empty equals empty, so the confirmation passes and Tab reaches btnSave.
        QTest::newRow("both passwords empty")
            << u"PASS_CONFIRM"_s << QString() << QString() << u"tab"_s << QString() << u"btnSave"_s << open;
        QTest::newRow("confirmation differs")
            << u"PASS_CONFIRM"_s << u"abc"_s << u"abd"_s << u"tab"_s
            << u"비밀번호와 확인번호가 틀립니다. 다시하세요."_s << u"PASS_CONFIRM"_s << open;
        // The comparison is case-sensitive: "ABC" and "abc" differ.
        QTest::newRow("confirmation differs in case, click on save")
            << u"PASS_CONFIRM"_s << u"ABC"_s << u"abc"_s << u"btnSave"_s
            << u"비밀번호와 확인번호가 틀립니다. 다시하세요."_s << u"PASS_CONFIRM"_s << open;
        // Unlike the other boxes, an empty confirmation fails when LOGIN_PASS is not empty.
        QTest::newRow("confirmation empty, password not")
            << u"PASS_CONFIRM"_s << QString() << u"abc"_s << u"backtab"_s
            << u"비밀번호와 확인번호가 틀립니다. 다시하세요."_s << u"PASS_CONFIRM"_s << open;
        // Spaces and punctuation are accepted; the two texts only have to be equal.
        QTest::newRow("confirmation matches, click on save")
            << u"PASS_CONFIRM"_s << u"a b!"_s << u"a b!"_s << u"btnSave"_s << QString() << u"btnSave"_s << ok;
    }
    // LOGIN_PASS is set before from. In the LOGIN_PASS rows the second setText therefore
    // overwrites the empty password with the row's text.
    void leaveChecks()
    {
        QFETCH(QString, from);
        QFETCH(QString, text);
        QFETCH(QString, password);
        QFETCH(QString, move);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, result);
        MessageRecorder messages;
        auto w = openWindow(nullptr);
        QVERIFY(w);
        CenterRegistrationDialog* d = w->dialog.get();
        box(d, u"LOGIN_PASS"_s)->setText(password);
        box(d, from)->setText(text);
        // Putting the focus into the box first is what makes the move a leave that runs the check.
        box(d, from)->setFocus();
        QCOMPARE(QApplication::focusWidget(), box(d, from));
        QCOMPARE(messages.count(), 0);

        // Backtab goes with Shift, as a keyboard sends it. Any other value names the control to
        // click.
        if (move == u"tab"_s)
            QTest::keyClick(box(d, from), Qt::Key_Tab);
        else if (move == u"backtab"_s)
            QTest::keyClick(box(d, from), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::mouseClick(d->findChild<QWidget*>(move), Qt::LeftButton);

        // A move shows at most one message.
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(focusName(d), focus);
        // result() stays 0 while the dialog is open, hence the mapping of -1.
        QCOMPARE(d->isVisible(), result == -1);
        QCOMPARE(d->result(), result == -1 ? 0 : result);
        // What was typed stays.
        QCOMPARE(box(d, from)->text(), text);
    }

    // The access keys press their buttons without moving the focus: no check runs.
    // Enter and Escape press nothing.
    void keys_data()
    {
        // Key and modifiers are kept as ints and cast back when the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("result"); // -1: still open
        QTest::newRow("Alt+S saves") << int(Qt::Key_S) << int(Qt::AltModifier) << int(QDialog::Accepted);
        QTest::newRow("Alt+X cancels") << int(Qt::Key_X) << int(Qt::AltModifier) << int(QDialog::Rejected);
        // Enter presses nothing because layout() found no default or autoDefault button.
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << -1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << -1;
        // Escape leaves the window open, where a plain QDialog would reject it.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << -1;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, result);
        MessageRecorder messages;
        auto w = openWindow(nullptr);
        QVERIFY(w);
        CenterRegistrationDialog* d = w->dialog.get();
        // Any focus change would fail CENTER_NAME's check with a message. A message count of 0
        // therefore shows the access keys did not move the focus.
        QCOMPARE(QApplication::focusWidget(), box(d, u"CENTER_NAME"_s)); // empty, would fail its check
        QTest::keyClick(box(d, u"CENTER_NAME"_s), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // An access key animates its button's click, so the close comes later and is polled for.
        if (result != -1)
            QTRY_VERIFY(!d->isVisible());
        else
            QTest::qWait(200); // longer than a button's animated click
        QCOMPARE(d->isVisible(), result == -1);
        QCOMPARE(d->result(), result == -1 ? 0 : result);
        QCOMPARE(messages.count(), 0);
    }

    // The duplicate check, by its button and on leaving a non-empty e-mail box.
    void duplicateCheck_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>(
            "how"); // "button": pressed from another box; "tab"/a control: leaving EMAIL
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Both outcomes arrive as Information messages.
        const QString taken = u"이미 등록된 이메일주소입니다."_s;
        const QString free = u"사용가능한 이메일주소입니다."_s;
        QTest::newRow("registered, button") << u"suwon.hanul@demo.kr"_s << u"button"_s << taken << u"EMAIL"_s;
        // The lookup ignores case: this differs from the stored address only in letter case.
        QTest::newRow("registered in other case")
            << u"SUWON.Hanul@demo.kr"_s << u"button"_s << taken << u"EMAIL"_s;
        // A center that is not yet approved still holds its address.
        QTest::newRow("not approved is registered too")
            << u"seongnam.cr@demo.kr"_s << u"button"_s << taken << u"EMAIL"_s;
        // A free address sends the focus on to LOGIN_PASS; a taken one keeps it in EMAIL.
        QTest::newRow("new, button") << u"new.center@demo.kr"_s << u"button"_s << free << u"LOGIN_PASS"_s;
        QTest::newRow("registered, leaving") << u"yongin.jeil@demo.kr"_s << u"tab"_s << taken << u"EMAIL"_s;
        QTest::newRow("new, leaving") << u"new.center@demo.kr"_s << u"tab"_s << free << u"LOGIN_PASS"_s;
        // Leaving by a click on the button runs the check once; the check decides the focus.
        QTest::newRow("new, leaving by the button")
            << u"new.center@demo.kr"_s << u"btnCheckEmail"_s << free << u"LOGIN_PASS"_s;
        // Clicking save while leaving a free address only moves the focus; the dialog stays open.
        QTest::newRow("new, leaving by a click on save")
            << u"new.center@demo.kr"_s << u"btnSave"_s << free << u"LOGIN_PASS"_s;
    }
    // Needs f's database, so the check can find the addresses already registered.
    void duplicateCheck()
    {
        QFETCH(QString, email);
        QFETCH(QString, how);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        LoginFixture f;
        QVERIFY(f.valid);
        MessageRecorder messages;
        auto w = openWindow(&f);
        QVERIFY(w);
        CenterRegistrationDialog* d = w->dialog.get();
        box(d, u"EMAIL"_s)->setText(email);
        // The button is clicked while focus is in CENTER_NAME. Its text "x" makes that box's own
        // leave check pass, so the only message is the duplicate check's.
        if (how == u"button"_s) {
            box(d, u"CENTER_NAME"_s)->setText(u"x"_s);
            QTest::mouseClick(button(d, u"btnCheckEmail"_s), Qt::LeftButton);
        } else {
            box(d, u"EMAIL"_s)->setFocus();
            if (how == u"tab"_s)
                QTest::keyClick(box(d, u"EMAIL"_s), Qt::Key_Tab);
            else
                QTest::mouseClick(button(d, how), Qt::LeftButton);
        }
        // Exactly one message per row, whichever way the check ran.
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Information);
        QCOMPARE(focusName(d), focus);
        QVERIFY(d->isVisible());
        QCOMPARE(d->result(), 0);
    }

    // A failed duplicate check shows the error and neither of its messages.
    void duplicateCheckFails()
    {
        MessageRecorder messages;
        // The closed connection makes the duplicate query fail.
        auto w = openWindow(nullptr); // the connection is closed
        QVERIFY(w);
        CenterRegistrationDialog* d = w->dialog.get();
        box(d, u"EMAIL"_s)->setText(u"new.center@demo.kr"_s);
        // Calling the slot directly runs the check without any focus change.
        d->btnCheckEmailClick();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        // Leaving the box runs the check again. It fails again, and the focus stays in EMAIL as it
        // does for a taken address.
        box(d, u"EMAIL"_s)->setFocus();
        QTest::keyClick(box(d, u"EMAIL"_s), Qt::Key_Tab);
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.messages().at(1).kind, Messages::Kind::Error);
        QCOMPARE(focusName(d), u"EMAIL"_s);
    }

    // Pressing "신규도장등록" with no association chosen shows only the association message.
    void noAssociationChosen()
    {
        // No association is chosen here, unlike openLogin.
        LoginFixture f;
        MessageRecorder messages;
        auto login = f.openWindow();
        QVERIFY(login);
        // A registration window would open inside the click; the watch would see it.
        bool opened = false;
        // The watch must exist before the click, since a window shown inside the click would
        // otherwise go unseen.
        const auto watch =
            whenShown<CenterRegistrationDialog>([&opened](CenterRegistrationDialog*) { opened = true; });
        QTest::mouseClick(login->findChild<QPushButton*>(u"btnAddCenter"_s), Qt::LeftButton);
        QVERIFY(!opened);
        QCOMPARE(messages.texts(), QStringList{u"대회단체(협회명)를 선택하세요."_s});
        QCOMPARE(f.session.associationName, QString()); // no lookup ran
    }

    // A registration typed as a user types it, saved, and signed in with.
    void registerAndSignIn()
    {
        LoginFixture f;
        MessageRecorder messages;
        // The server takes a client's registration on its own date only.
        const QDate today = QDate::currentDate();
        // The date is later compared with REG_DATE as yyyy-MM-dd.
        Clock::setOverride([today] { return QDateTime(today, QTime(9, 30)); });
        auto login = openLogin(f);
        QVERIFY(login);
        // Counted now so the insert can be seen as exactly one more row.
        const int before = centers(f).rowCount();

        // Runs while the click below is still inside the modal window. Each Tab runs that box's
        // leave check, and the focus landing on the next name shows it passed.
        const auto watch = whenShown<CenterRegistrationDialog>([](CenterRegistrationDialog* d) {
            QCOMPARE(focusName(d), u"CENTER_NAME"_s);
            const QList<std::pair<QString, QString>> typed = {{u"CENTER_NAME"_s, u"새빛태권도장"_s},
                                                              {u"C_NAME"_s, u"최유나"_s},
                                                              {u"C_AREA"_s, u" 경기도 "_s},
                                                              {u"MOBILE"_s, u"010-5555-6666"_s},
                                                              {u"EMAIL"_s, u"Saebit.TKD@demo.kr"_s}};
            for (const auto& [name, text] : typed) {
                QCOMPARE(focusName(d), name);
                typeText(box(d, name), text);
                QTest::keyClick(box(d, name), Qt::Key_Tab);
            }
            // Leaving the e-mail box ran the duplicate check, which put the focus here.
            QCOMPARE(focusName(d), u"LOGIN_PASS"_s);
            typeText(box(d, u"LOGIN_PASS"_s), u"saebit2026!!"_s); // 12 typed, 10 taken
            QCOMPARE(box(d, u"LOGIN_PASS"_s)->text(), u"saebit2026"_s);
            QTest::keyClick(box(d, u"LOGIN_PASS"_s), Qt::Key_Tab);
            typeText(box(d, u"PASS_CONFIRM"_s), u"saebit2026"_s);
            QTest::mouseClick(button(d, u"btnSave"_s), Qt::LeftButton);
            // Accepted here, still inside the click that opened the window.
            QCOMPARE(d->result(), int(QDialog::Accepted));
        });
        // Returns only after the registration window has closed.
        QTest::mouseClick(login->findChild<QPushButton*>(u"btnAddCenter"_s), Qt::LeftButton);

        // Exactly two messages: the check made on leaving EMAIL, then the completion. Saving adds
        // no second check message.
        QCOMPARE(messages.texts(),
                 (QStringList{u"사용가능한 이메일주소입니다."_s,
                              u"도장등록이 완료되었습니다.입력하신 이메일과 비밀번호로 로그인하세요."_s}));
        // The window was a child of the sign-in window and is gone after closing.
        QVERIFY(login->findChildren<CenterRegistrationDialog*>().isEmpty()); // destroyed
        // In noAssociationChosen this stayed empty; here the session carries the chosen
        // association.
        QCOMPARE(f.session.associationName, kGyeonggi);

        // The last row by id is the new one.
        const RowSet rows = centers(f);
        QCOMPARE(rows.rowCount(), before + 1);
        const int r = rows.rowCount() - 1;
        QCOMPARE(rows.text(r, u"CENTER_NAME"_s), u"새빛태권도장"_s);
        QCOMPARE(rows.text(r, u"C_NAME"_s), u"최유나"_s);
        QCOMPARE(rows.text(r, u"C_AREA"_s), u" 경기도 "_s); // as typed, untrimmed
        QCOMPARE(rows.text(r, u"MOBILE"_s), u"010-5555-6666"_s);
        QCOMPARE(rows.text(r, u"EMAIL"_s), u"Saebit.TKD@demo.kr"_s);
        QCOMPARE(rows.value(r, u"TEL"_s), QVariant(u""_s)); // empty text, not NULL
        // Stored from the overridden Clock date.
        QCOMPARE(rows.text(r, u"REG_DATE"_s), today.toString(u"yyyy-MM-dd"_s));
        // A new registration is stored with approved set to 1.
        QCOMPARE(rows.integer(r, u"APPROVED"_s), 1);

        // The sign-in boxes are left as they were; the association stays chosen.
        QCOMPARE(login->findChild<QLineEdit*>(u"edtLoginID"_s)->text(), QString());
        QCOMPARE(login->findChild<QLineEdit*>(u"edtPass"_s)->text(), QString());
        QCOMPARE(login->findChild<QComboBox*>(u"cbAssociation"_s)->currentText(), kGyeonggi);

        // Cleared so only messages from the sign-in itself are compared.
        messages.clear();
        // Signs in with the mixed-case address and the 10 characters actually stored. director
        // name then comes from the C_NAME just saved.
        signIn(login.get(), u"Saebit.TKD@demo.kr"_s, u"saebit2026"_s);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(login->result(), int(QDialog::Accepted));
        QCOMPARE(f.session.directorName, u"최유나"_s);
    }

    // The duplicate check is required: saving a registered address without it runs
    // it, says so and keeps the window open with everything typed; nothing is stored.
    void registeredAddressRefused()
    {
        // setText moves no focus, so filling the boxes runs no leave checks.
        LoginFixture f;
        MessageRecorder messages;
        auto login = openLogin(f);
        QVERIFY(login);
        const int before = centers(f).rowCount();
        const auto watch = whenShown<CenterRegistrationDialog>([](CenterRegistrationDialog* d) {
            const QList<std::pair<QString, QString>> typed = {{u"CENTER_NAME"_s, u"가짜도장"_s},
                                                              {u"C_NAME"_s, u"가짜"_s},
                                                              {u"C_AREA"_s, u"경기도"_s},
                                                              {u"MOBILE"_s, u"010"_s},
                                                              {u"EMAIL"_s, u"Suwon.Hanul@demo.kr"_s},
                                                              {u"LOGIN_PASS"_s, u"other"_s},
                                                              {u"PASS_CONFIRM"_s, u"other"_s}};
            for (const auto& [name, text] : typed)
                box(d, name)->setText(text);
            box(d, u"PASS_CONFIRM"_s)->setFocus();
            // Save runs the duplicate check that was never made. The address is taken, so the
            // focus goes to EMAIL and the window stays.
            QTest::mouseClick(button(d, u"btnSave"_s), Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::focusWidget(), box(d, u"EMAIL"_s));
            for (const auto& [name, text] : typed)
                QCOMPARE(box(d, name)->text(), text);
            // Found free after a correction, it saves at once.
            box(d, u"EMAIL"_s)->setText(u"gajja@demo.kr"_s);
            // The focus goes back to PASS_CONFIRM, whose check passes ("other" twice). Alt+S then
            // saves without moving it.
            box(d, u"PASS_CONFIRM"_s)->setFocus();
            QTest::keyClick(box(d, u"PASS_CONFIRM"_s), Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(!d->isVisible());
        });
        QTest::mouseClick(login->findChild<QPushButton*>(u"btnAddCenter"_s), Qt::LeftButton);
        QCOMPARE(messages.texts(),
                 (QStringList{u"이미 등록된 이메일주소입니다."_s,
                              u"도장등록이 완료되었습니다.입력하신 이메일과 비밀번호로 로그인하세요."_s}));
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Information);
        QVERIFY(login->findChildren<CenterRegistrationDialog*>().isEmpty());
        // Only the corrected registration was stored.
        QCOMPARE(centers(f).rowCount(), before + 1);
        // The sign-in window is still shown, ready for the sign-in below.
        QVERIFY(login->isVisible());

        // The registered center keeps its password.
        messages.clear();
        signIn(login.get(), u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
        QCOMPARE(login->result(), int(QDialog::Accepted));
        QCOMPARE(f.session.directorName, u"김민수"_s);
    }

    // Cancel, the close box, and a click on save while a box fails: nothing saved,
    // and nothing shown but the failing box's message.
    void nothingSaved_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("cancel") << u"cancel"_s << QStringList();
        QTest::newRow("close box") << u"close"_s << QStringList();
        QTest::newRow("save while a box fails")
            << u"failing save"_s << QStringList{u"비밀번호와 확인번호가 틀립니다. 다시하세요."_s};
    }
    void nothingSaved()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        LoginFixture f;
        MessageRecorder messages;
        auto login = openLogin(f);
        QVERIFY(login);
        const int before = centers(f).rowCount();
        // how is captured by value; the lambda runs later, inside the click.
        const auto watch = whenShown<CenterRegistrationDialog>([how](CenterRegistrationDialog* d) {
            const QList<std::pair<QString, QString>> typed = {
                {u"CENTER_NAME"_s, u"미등록도장"_s},  {u"C_NAME"_s, u"나미등"_s},
                {u"C_AREA"_s, u"경기도"_s},           {u"MOBILE"_s, u"010"_s},
                {u"EMAIL"_s, u"not.saved@demo.kr"_s}, {u"LOGIN_PASS"_s, u"abc"_s},
                {u"PASS_CONFIRM"_s, u"abd"_s}};
            for (const auto& [name, text] : typed)
                box(d, name)->setText(text);
            box(d, u"PASS_CONFIRM"_s)->setFocus();
            if (how == u"cancel"_s) {
                // Equal passwords first, so PASS_CONFIRM's leave check passes and cancel rejects
                // with no message.
                box(d, u"PASS_CONFIRM"_s)->setText(u"abc"_s);
                QTest::mouseClick(button(d, u"btnCancel"_s), Qt::LeftButton);
            } else if (how == u"close"_s) {
                // close() moves no focus, so no leave check runs.
                d->close();
            } else {
                // "abc" against "abd" fails on leaving PASS_CONFIRM. The short wait lets a close
                // that should not happen show up before the visibility check.
                QTest::mouseClick(button(d, u"btnSave"_s), Qt::LeftButton);
                QTest::qWait(50);
                QVERIFY(d->isVisible());
                QCOMPARE(focusName(d), u"PASS_CONFIRM"_s);
                d->close();
            }
        });
        QTest::mouseClick(login->findChild<QPushButton*>(u"btnAddCenter"_s), Qt::LeftButton);
        QCOMPARE(messages.texts(), expected);
        // Both checks hold: the count is unchanged, and no row carries the address in any letter
        // case.
        QCOMPARE(centers(f).rowCount(), before);
        QCOMPARE(centers(f, u"lower(email) = :E"_s, {{u"E"_s, u"not.saved@demo.kr"_s}}).rowCount(), 0);
    }

    // The competition database cannot be opened: the failed open is shown in a plain
    // message box, the window opens all the same, and its duplicate check fails in
    // an error box, also the one that saving runs, which keeps the window open.
    void competitionUnreachable()
    {
        LoginFixture f;
        MessageRecorder messages;
        auto login = openLogin(f);
        QVERIFY(login);
        // Removed after the sign-in window has opened, so only the registration window meets the
        // missing file.
        QVERIFY(QFile::remove(f.dbs.competitionPath(u"gyeonggi"_s)));
        bool opened = false;
        const auto watch =
            whenShown<CenterRegistrationDialog>([&opened, &messages](CenterRegistrationDialog* d) {
                opened = true;
                box(d, u"EMAIL"_s)->setText(u"a@demo.kr"_s);
                // First Error: the direct check on the unopened connection.
                d->btnCheckEmailClick();
                // Saving runs the check it requires, which fails too: the window stays.
                QTest::keyClick(d, Qt::Key_S, Qt::AltModifier);
                // Waits for the animated Alt+S click to deliver its message.
                QTRY_COMPARE(messages.count(), 3);
                QVERIFY(d->isVisible());
                QCOMPARE(box(d, u"EMAIL"_s)->text(), u"a@demo.kr"_s);
            });
        QTest::mouseClick(login->findChild<QPushButton*>(u"btnAddCenter"_s), Qt::LeftButton);
        QVERIFY(opened);
        QCOMPARE(messages.count(), 3);
        QCOMPARE(messages.messages().at(0).kind, Messages::Kind::Information);
        QCOMPARE(messages.messages().at(1).kind, Messages::Kind::Error);
        QCOMPARE(messages.messages().at(2).kind, Messages::Kind::Error);
        // The first message must name the database file whose open failed.
        QVERIFY2(messages.messages().at(0).text.contains(u"zolmain.fdb"_s),
                 qPrintable(messages.messages().at(0).text));
        QVERIFY(!messages.texts().contains(
            u"도장등록이 완료되었습니다.입력하신 이메일과 비밀번호로 로그인하세요."_s));
    }
};

// Supplies main(), which creates the QApplication the widgets need and runs each slot, with its
// _data rows, in turn.
QTEST_MAIN(TestInsertCenter)
#include "tst_center_registration.moc"
