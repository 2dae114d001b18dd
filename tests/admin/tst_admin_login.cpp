// The console's sign-in window, driven as a user drives it, against fresh demo
// databases: the association's own login binds the competition connection, every
// wrong one is refused alike and leaves it unbound, and the server's refusals show
// as they come.
#include "AdminFixture.h"
#include "admin/AssociationPasswordDialog.h"
#include "admin/AssociationSignInWindow.h"
#include "db/DbError.h"
#include "support/DialogDriver.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

// The one refusal sentence that each wrong-credential row of signIn_data expects: a wrong
// password, a different case, an unknown id, another association's login and a center's login all
// get this same text.
const QString kWrong = u"아이디 또는 비밀번호를 확인하세요."_s;
const QString kGyeonggi = u"대한태권도협회 경기도지부"_s;

struct LoginWindow
{
    DatabaseCopy dbs;
    Settings settings;
    std::unique_ptr<AssociationSignInWindow> window;

    // Each LoginWindow owns a fresh DatabaseCopy, so every test row starts from untouched demo
    // databases. The window is built only after the settings point at that copy.
    LoginWindow()
    {
        // No server address is set. The window works on the databases under the copy's root, which
        // databaseRoot supplies on the next line.
        settings.address.clear();
        settings.databaseRoot = dbs.root();
        settings.user = clientUser();
        window = std::make_unique<AssociationSignInWindow>(settings);
        window->show();
        // Clicks, typing and the focus checks below depend on an active window, so the test run
        // stops here rather than failing later with misleading results.
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the sign-in window did not become active");
    }

    // Drives the window as a user would: choose the association, type over both fields, click the
    // button. The window's response, including any message box that MessageRecorder captures, is
    // what the tests then inspect.
    void signIn(const QString& association, const QString& login, const QString& password)
    {
        auto* list = control<QComboBox>(window.get(), "cbAssociation");
        // If the association is not listed, findText gives -1 and setCurrentIndex(-1) leaves no
        // association chosen.
        list->setCurrentIndex(list->findText(association));
        replaceText(control<QLineEdit>(window.get(), "edtLoginID"), login);
        replaceText(control<QLineEdit>(window.get(), "edtPass"), password);
        QTest::mouseClick(control<QPushButton>(window.get(), "btnLogin"), Qt::LeftButton);
    }

    // The sentence the competition connection's console call fails with; empty when
    // it is bound as the association.
    QString consoleRefusal()
    {
        // The console procedure is the probe for whether the connection is signed in as the
        // association. A DbError's message is the refusal sentence, and returning normally means
        // the call was allowed.
        try {
            window->competitionConnection().selectProcedure(u"ADM_COMPETITION_LIST"_s);
        } catch (const DbError& e) {
            return e.message();
        }
        return {};
    }
};

} // namespace

class TestAdminLogin : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        LoginWindow f;
        QCOMPARE(f.window->windowTitle(), u"Quelvo 관리"_s);
        // The same list as the client's sign-in window, in its order.
        auto* list = control<QComboBox>(f.window.get(), "cbAssociation");
        // The window lists three associations, and the first is kGyeonggi.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), kGyeonggi);
        QCOMPARE(focusName(f.window.get()), u"edtLoginID"_s);
        // An empty list means no caption in the window is cut off.
        QCOMPARE(cutOffCaptions(f.window.get()), QStringList());
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("association");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");
        // An empty message list marks the one row that must be accepted. Its focus value is unused
        // because an accepted window is hidden.
        QTest::newRow("the association's own login")
            << kGyeonggi << kAdminLogin << kAdminPassword << QStringList() << QString();
        QTest::newRow("wrong password")
            << kGyeonggi << kAdminLogin << u"demo-admin-2"_s << QStringList{kWrong} << u"edtPass"_s;
        // The password differs from kAdminPassword only in letter case, so the check must be
        // case-sensitive.
        QTest::newRow("password in another case")
            << kGyeonggi << kAdminLogin << u"DEMO-ADMIN-1"_s << QStringList{kWrong} << u"edtPass"_s;
        QTest::newRow("unknown login id")
            << kGyeonggi << u"gyeonggi"_s << kAdminPassword << QStringList{kWrong} << u"edtPass"_s;
        QTest::newRow("another association's login")
            << kGyeonggi << u"seoul_admin"_s << u"demo-admin-2"_s << QStringList{kWrong} << u"edtPass"_s;
        QTest::newRow("a center's login")
            << kGyeonggi << u"suwon.hanul@demo.kr"_s << u"hanul2026"_s << QStringList{kWrong} << u"edtPass"_s;
        // The check for an empty field comes before the server is asked, and focus goes back to
        // the empty field.
        QTest::newRow("no login id") << kGyeonggi << QString() << kAdminPassword
                                     << QStringList{u"아이디를 입력하세요."_s} << u"edtLoginID"_s;
        QTest::newRow("no password") << kGyeonggi << kAdminLogin << QString()
                                     << QStringList{u"비밀번호를 입력하세요."_s} << u"edtPass"_s;
    }
    void signIn()
    {
        QFETCH(QString, association);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        LoginWindow f;
        MessageRecorder recorder;
        f.signIn(association, login, password);
        QCOMPARE(recorder.texts(), messages);
        // Each row's outcome follows from its messages: no message means accepted, and any message
        // means rejected with the window still shown.
        const bool accepted = messages.isEmpty();
        QCOMPARE(f.window->result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(f.window->isVisible(), !accepted);
        if (!accepted) {
            QCOMPARE(focusName(f.window.get()), focus);
            // Nothing of the console reaches a connection that is not signed in.
            if (f.window->competitionConnection().isOpen())
                QCOMPARE(f.consoleRefusal(), u"협회 관리 프로그램으로 로그인한 연결만 사용할 수 있습니다."_s);
            return;
        }
        QCOMPARE(f.consoleRefusal(), QString());
        const AssociationSession& session = f.window->session();
        QCOMPARE(session.associationName, kGyeonggi);
        QCOMPARE(session.associationFolder, u"gyeonggi"_s);
        QCOMPARE(session.loginId, login);
        // A separate SYSDBA connection to the directory database reads the association id on its
        // own, so the session's id is checked against stored data rather than against the window.
        Connection owner(u"owner"_s);
        owner.open(embedded(f.dbs.directoryPath(), u"SYSDBA"_s));
        QCOMPARE(session.associationId,
                 int(owner.statement(u"select id from associations where folder_name = 'gyeonggi'"_s)
                         .integer(u"ID"_s)));
        // Comparing addresses shows that the session refers to the window's own connection object,
        // not to a copy.
        QCOMPARE(&session.competition, &f.window->competitionConnection());
        QCOMPARE(session.competition.params().path, f.dbs.competitionPath(u"gyeonggi"_s));
    }

    // A second try after a wrong one goes to the association chosen now, and the
    // server's own refusal of a check (too many failures from this workstation) is
    // shown as it comes, in the error box.
    void wrongThenRight()
    {
        LoginWindow f;
        MessageRecorder recorder;
        f.signIn(u"서울특별시태권도협회"_s, kAdminLogin, kAdminPassword);
        QCOMPARE(recorder.texts(), QStringList{kWrong});
        // Even though the Seoul attempt was refused, the connection was already pointed at Seoul's
        // competition database. The next attempt must move it to Gyeonggi.
        QCOMPARE(f.window->competitionConnection().params().path, f.dbs.competitionPath(u"seoul"_s));
        f.signIn(kGyeonggi, kAdminLogin, kAdminPassword);
        // The count is still 1 from the Seoul refusal, so the correct second attempt added no
        // message.
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(f.window->result(), int(QDialog::Accepted));
        QCOMPARE(f.window->session().associationFolder, u"gyeonggi"_s);
    }

    void serverRefusalShown()
    {
        LoginWindow f;
        {
            Connection owner(u"owner"_s);
            owner.open(embedded(f.dbs.competitionPath(u"gyeonggi"_s), u"SYSDBA"_s));
            // With the failure count preset, the one wrong attempt below is enough for the server
            // to refuse the correct attempt after it with its own sentence.
            owner.statement(u"update sign_in_limits set client_failures = 1"_s);
        }
        MessageRecorder recorder;
        f.signIn(kGyeonggi, kAdminLogin, u"wrong"_s);
        f.signIn(kGyeonggi, kAdminLogin, kAdminPassword);
        QCOMPARE(recorder.texts(),
                 (QStringList{kWrong, u"로그인 시도가 너무 많습니다. 잠시 후 다시 시도하세요."_s}));
        // The server's refusal is shown as an error box, unlike the plain wrong-credentials case.
        QCOMPARE(recorder.messages().last().kind, Messages::Kind::Error);
        QVERIFY(f.window->isVisible());
        // After the server refuses, the connection is still not bound to the association.
        QCOMPARE(f.consoleRefusal(), u"협회 관리 프로그램으로 로그인한 연결만 사용할 수 있습니다."_s);
    }
    // "비밀번호 변경" in the console window: the checks of the dialog in its red line, the
    // server's refusal of a wrong password in the error box, and a change that the
    // next sign-in needs (the session keeps it for signing in again).
    void passwordChange_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("line"); // the dialog's red line
        QTest::addColumn<QStringList>("messages");
        // Thirty characters, the longest password the dialog accepts. Row 204 adds one more
        // character to get a refusal.
        const QString longest(30, u'가');
        QTest::newRow("changed") << kAdminPassword << u"새-비밀번호-2027"_s << u"새-비밀번호-2027"_s
                                 << QString()
                                 << QStringList{
                                        u"비밀번호를 바꿨습니다. 다음 로그인부터 새 비밀번호를 쓰세요."_s};
        QTest::newRow("30 characters")
            << kAdminPassword << longest << longest << QString()
            << QStringList{u"비밀번호를 바꿨습니다. 다음 로그인부터 새 비밀번호를 쓰세요."_s};
        // The dialog's own checks pass here, so the wrong current password reaches the server. The
        // refusal appears in a message box, and the red line stays empty.
        QTest::newRow("wrong password now") << u"demo-admin-9"_s << u"새비번"_s << u"새비번"_s << QString()
                                            << QStringList{u"현재 비밀번호가 맞지 않습니다."_s};
        // This row and the two after it are stopped by the dialog itself: the red line shows the
        // text, and no message box appears.
        QTest::newRow("confirmation differs") << kAdminPassword << u"새비번1"_s << u"새비번2"_s
                                              << u"새 비밀번호와 확인이 서로 다릅니다."_s << QStringList();
        QTest::newRow("empty") << kAdminPassword << QString() << QString()
                               << u"새 비밀번호를 입력하세요. 빈 비밀번호로는 바꿀 수 없습니다."_s
                               << QStringList();
        QTest::newRow("31 characters") << kAdminPassword << longest + u'나' << longest + u'나'
                                       << u"비밀번호는 30자 이내로 입력하세요."_s << QStringList();
    }
    void passwordChange()
    {
        QFETCH(QString, old);
        QFETCH(QString, typed);
        QFETCH(QString, again);
        QFETCH(QString, line);
        QFETCH(QStringList, messages);
        // AdminFixture starts with the console already signed in as the demo association with
        // kAdminPassword.
        AdminFixture f;
        MessageRecorder recorder;
        f.show();
        bool stayedOpen = false;
        QString shownLine;
        const auto change = whenShown<AssociationPasswordDialog>([&](AssociationPasswordDialog* d) {
            replaceText(control<QLineEdit>(d, "edtOldPass"), old);
            replaceText(control<QLineEdit>(d, "edtNewPass"), typed);
            replaceText(control<QLineEdit>(d, "edtNewPassConfirm"), again);
            QTest::mouseClick(control<QPushButton>(d, "btnChange"), Qt::LeftButton);
            stayedOpen = d->isVisible();
            shownLine = control<QLabel>(d, "lblMessage")->text();
        });
        QTest::mouseClick(f.find<QPushButton>("btnChangePass"), Qt::LeftButton);
        QCOMPARE(recorder.texts(), messages);
        QCOMPARE(shownLine, line);
        // Only a successful change produces exactly one message, and it is of the Information
        // kind. Refusals produce an Error box or no box at all.
        const bool changed =
            messages.size() == 1 && recorder.messages().first().kind == Messages::Kind::Information;
        QCOMPARE(stayedOpen, !changed);
        // The session keeps the new password only when the change succeeded; otherwise it still
        // holds the old one.
        QCOMPARE(f.session->password, changed ? typed : kAdminPassword);
        // The next sign-in needs the password now in force; this connection stays signed in.
        const auto signsIn = [&](const QString& password) {
            Connection other(u"other"_s);
            other.open(embedded(f.dbs.competitionPath(u"gyeonggi"_s)));
            return AssociationSignIn::signIn(other, kAdminLogin, password).has_value();
        };
        // An empty new password is never tried as a sign-in.
        if (!typed.isEmpty())
            QCOMPARE(signsIn(typed), changed);
        // The old password works exactly when nothing was changed.
        QCOMPARE(signsIn(kAdminPassword), !changed);
        // The fixture's own connection stays bound after the change, so console calls still run.
        QVERIFY(!f.competition.selectProcedure(u"ADM_COMPETITION_LIST"_s).isEmpty());
    }
};

QTEST_MAIN(TestAdminLogin)
#include "tst_admin_login.moc"
