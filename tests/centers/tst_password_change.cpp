// The password change from the entry window, against fresh demo databases: the
// checks in their order, the change reaching the center record, a server failure.
#include "centers/PasswordChangeDialog.h"
#include "services/CenterSession.h"
#include "support/DialogDriver.h"
#include "support/EntryWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QString kSignInPassword = u"hanul2026"_s;
const QString kEmail = u"suwon.hanul@demo.kr"_s;
const QString kDone =
    u"비밀번호 변경이 완료되었습니다. 새 로그인 비밀번호는 프로그램을 재시작하면 반영이 됩니다. "_s;

// What one press of "변경" left behind in the window.
struct Outcome
{
    QString label;
    QString focus;
    bool open = false;
    QStringList boxes;
    bool ran = false;
};

// Opens the change window from the entry window's "비밀번호 변경", types the three
// boxes, presses "변경" and reports what the window shows afterwards.
Outcome changePassword(EntryWindowFixture& f, const QString& current, const QString& next,
                       const QString& confirm)
{
    Outcome out;
    auto watch = whenShown<PasswordChangeDialog>([&](PasswordChangeDialog* d) {
        replaceText(control<QLineEdit>(d, "edtOldPass"), current);
        replaceText(control<QLineEdit>(d, "edtNewPass"), next);
        replaceText(control<QLineEdit>(d, "edtNewPassConfirm"), confirm);
        QTest::mouseClick(control<QPushButton>(d, "btnChange"), Qt::LeftButton);
        out.ran = true;
        out.open = d->isVisible();
        out.label = control<QLabel>(d, "lblMessage")->text();
        out.focus = focusName(d);
        for (const char* name : {"edtOldPass", "edtNewPass", "edtNewPassConfirm"})
            out.boxes << control<QLineEdit>(d, name)->text();
    });
    QTest::mouseClick(f.find<QPushButton>("btnChangePassword"), Qt::LeftButton);
    return out;
}

// Does the center's sign-in accept this password now (a fresh connection, as the
// next start of the program would make)?
bool signsInWith(const EntryWindowFixture& f, const QString& password)
{
    Connection c(u"check"_s);
    c.open(embedded(f.dbs.competitionPath(u"gyeonggi"_s)));
    return !c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                              {{u"E_MAIL"_s, kEmail}, {u"L_PASS"_s, password}})
                .isEmpty();
}

} // namespace

class TestChangePass : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        QCOMPARE(f.find<QPushButton>("btnChangePassword")->text(), u"비밀번호 변경"_s);
        bool checked = false;
        auto watch = whenShown<PasswordChangeDialog>([&](PasswordChangeDialog* d) {
            QCOMPARE(d->windowTitle(), u"비밀번호 변경"_s);
            QVERIFY(d->isModal());
            QCOMPARE(d->minimumSize(), d->maximumSize());
            QCOMPARE(control<QGroupBox>(d, "grpPassword")->title(), u"로그인 비밀번호 변경"_s);
            const QList<std::pair<const char*, QString>> fields = {
                {"edtOldPass", u"기존 비밀번호:"_s},
                {"edtNewPass", u"변경 비밀번호:"_s},
                {"edtNewPassConfirm", u"변경번호 확인:"_s}};
            for (const auto& [name, caption] : fields) {
                auto* box = control<QLineEdit>(d, name);
                QVERIFY2(box, name);
                QCOMPARE(box->text(), QString());
                QCOMPARE(box->echoMode(), QLineEdit::Password);
                QCOMPARE(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box),
                         int(u'*'));
                QCOMPARE(box->maxLength(), 32767); // no limit of its own
                bool labelled = false;
                for (QLabel* label : d->findChildren<QLabel*>())
                    labelled |= label->buddy() == box && label->text() == caption;
                QVERIFY2(labelled, name);
            }
            auto* message = control<QLabel>(d, "lblMessage");
            QCOMPARE(message->text(), QString());
            QCOMPARE(message->palette().color(QPalette::WindowText), QColor(Qt::red));
            QCOMPARE(control<QPushButton>(d, "btnChange")->text(), u"변경"_s);
            QCOMPARE(control<QPushButton>(d, "btnCancel")->text(), u"취소"_s);
            QCOMPARE(focusName(d), u"edtOldPass"_s);

            // Tab order: the three boxes, then the two buttons.
            QStringList order{focusName(d)};
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << focusName(d);
            }
            QCOMPARE(order, (QStringList{u"edtOldPass"_s, u"edtNewPass"_s, u"edtNewPassConfirm"_s,
                                         u"btnChange"_s, u"btnCancel"_s}));

            // Neither button answers Enter or Escape, whatever has the focus.
            replaceText(control<QLineEdit>(d, "edtOldPass"), kSignInPassword);
            replaceText(control<QLineEdit>(d, "edtNewPass"), u"newpass1"_s);
            replaceText(control<QLineEdit>(d, "edtNewPassConfirm"), u"newpass1"_s);
            for (const char* name : {"edtNewPassConfirm", "btnChange", "btnCancel"}) {
                control<QWidget>(d, name)->setFocus();
                QTest::keyClick(control<QWidget>(d, name), Qt::Key_Return);
                QTest::keyClick(control<QWidget>(d, name), Qt::Key_Escape);
                QVERIFY2(d->isVisible(), name);
            }
            QCOMPARE(messages.count(), 0);

            // "취소" closes it, changing nothing.
            QTest::mouseClick(control<QPushButton>(d, "btnCancel"), Qt::LeftButton);
            QVERIFY(!d->isVisible());
            QCOMPARE(d->result(), int(QDialog::Rejected));
            checked = true;
        });
        QTest::mouseClick(f.find<QPushButton>("btnChangePassword"), Qt::LeftButton);
        QVERIFY(checked);
        QCOMPARE(messages.count(), 0);
        QVERIFY(signsInWith(f, kSignInPassword));
    }

    // The checks in their order: the first failure is written into the red label,
    // puts the focus into its box, sends nothing and keeps every box.
    void refused_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString wrong = u"이전비밀번호가 틀립니다."_s;
        const QString mismatch = u"비밀번호와 확인번호가 틀립니다."_s;
        const QString empty = u"변경할 비밀번호를 입력하세요. 빈 비밀번호로는 로그인할 수 없습니다."_s;
        const QString tooLong = u"비밀번호는 20자 이내로 입력하세요."_s;
        const QString long21 = QString(21, u'a');
        QTest::newRow("wrong current") << u"hanul2025"_s << u"abc"_s << u"abc"_s << wrong << u"edtOldPass"_s;
        QTest::newRow("current differs in case")
            << u"HANUL2026"_s << u"abc"_s << u"abc"_s << wrong << u"edtOldPass"_s;
        QTest::newRow("current with a blank")
            << u"hanul2026 "_s << u"abc"_s << u"abc"_s << wrong << u"edtOldPass"_s;
        QTest::newRow("empty current") << QString() << u"abc"_s << u"abc"_s << wrong << u"edtOldPass"_s;
        QTest::newRow("wrong current before a mismatch")
            << u"x"_s << u"abc"_s << u"abd"_s << wrong << u"edtOldPass"_s;
        QTest::newRow("mismatch") << kSignInPassword << u"abc"_s << u"abd"_s << mismatch << u"edtNewPass"_s;
        QTest::newRow("mismatch by case")
            << kSignInPassword << u"abc"_s << u"ABC"_s << mismatch << u"edtNewPass"_s;
        QTest::newRow("empty new before a mismatch")
            << kSignInPassword << QString() << u"a"_s << mismatch << u"edtNewPass"_s;
        QTest::newRow("empty new") << kSignInPassword << QString() << QString() << empty << u"edtNewPass"_s;
        QTest::newRow("21 characters") << kSignInPassword << long21 << long21 << tooLong << u"edtNewPass"_s;
        QTest::newRow("21 Korean characters")
            << kSignInPassword << QString(21, u'가') << QString(21, u'가') << tooLong << u"edtNewPass"_s;
    }
    void refused()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        const Outcome out = changePassword(f, current, next, confirm);
        QVERIFY(out.ran);
        QVERIFY(out.open);
        QCOMPARE(out.label, message);
        QCOMPARE(out.focus, focus);
        QCOMPARE(out.boxes, (QStringList{current, next, confirm}));
        QCOMPARE(messages.count(), 0); // no box: the label says it
        QVERIFY(signsInWith(f, kSignInPassword));
    }

    // Accepted changes are written at once and apply to the next sign-in; the
    // running program keeps the password it was signed in with.
    void changed_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("ordinary") << u"newpass1"_s;
        QTest::newRow("the same as before") << kSignInPassword;
        QTest::newRow("20 characters") << QString(20, u'z');
        QTest::newRow("Korean with blanks") << u" 새 비밀번호 "_s;
    }
    void changed()
    {
        QFETCH(QString, next);
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        // A changed stored hash shows that the same password was sent all the same.
        const Outcome out = changePassword(f, kSignInPassword, next, next);
        QVERIFY(out.ran);
        QVERIFY(!out.open);
        QCOMPARE(out.label, QString());
        QCOMPARE(messages.texts(), QStringList{kDone});
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Information);
        QVERIFY(signsInWith(f, next));
        if (next != kSignInPassword)
            QVERIFY(!signsInWith(f, kSignInPassword));
        QCOMPARE(f.session.loginPassword, kSignInPassword);
    }

    // A second change in the same run asks for the password typed at sign-in, not
    // the one the first change set.
    void secondChange()
    {
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        QVERIFY(!changePassword(f, kSignInPassword, u"first1"_s, u"first1"_s).open);
        QVERIFY(signsInWith(f, u"first1"_s));

        const Outcome refusedOut = changePassword(f, u"first1"_s, u"second2"_s, u"second2"_s);
        QVERIFY(refusedOut.open);
        QCOMPARE(refusedOut.label, u"이전비밀번호가 틀립니다."_s);
        QVERIFY(signsInWith(f, u"first1"_s));

        QVERIFY(!changePassword(f, kSignInPassword, u"second2"_s, u"second2"_s).open);
        QVERIFY(signsInWith(f, u"second2"_s));
        QVERIFY(!signsInWith(f, u"first1"_s));
        QCOMPARE(messages.texts(), (QStringList{kDone, kDone}));
    }

    // The server refuses the change: its error in the error box, no completion
    // message, the window open with its boxes as they were.
    void serverFailure()
    {
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        revokeFromClient(f.dbs.competitionPath(u"gyeonggi"_s), u"REGISTED_CENTER_UPD_PASS"_s);
        const Outcome out = changePassword(f, kSignInPassword, u"newpass1"_s, u"newpass1"_s);
        QVERIFY(out.open);
        QCOMPARE(out.boxes, (QStringList{kSignInPassword, u"newpass1"_s, u"newpass1"_s}));
        QCOMPARE(out.label, QString());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QVERIFY2(messages.last().contains(u"permission"_s, Qt::CaseInsensitive), qPrintable(messages.last()));
        QVERIFY(signsInWith(f, kSignInPassword));
    }
};

QTEST_MAIN(TestChangePass)
#include "tst_password_change.moc"
