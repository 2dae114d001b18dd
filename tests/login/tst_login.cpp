// The sign-in window, driven as a user drives it, against fresh demo databases.
#include "centers/CenterRegistrationDialog.h"
#include "core/LoginInfo.h"
#include "db/DbError.h"
#include "login/SignInWindow.h"
#include "support/DialogDriver.h"
#include "support/LoginFixture.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QtTest>

using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

// Sets the update entry's VERSION_NUMBER (a null QString: NULL), or removes the
// entry, as the association's administrator would on the server.
void setServerVersion(const LoginFixture& f, const QString& version, bool removeEntry = false)
{
    Connection admin(u"admin"_s);
    admin.open(embedded(f.dbs.directoryPath(), u"SYSDBA"_s));
    if (removeEntry)
        admin.statement(u"delete from update_files where file_id = '2'"_s);
    else
        admin.statement(u"update update_files set version_number = :V where file_id = '2'"_s,
                        {{u"V"_s, version}});
}

// The center the demo data has under this e-mail address, as the server reports it.
int centerIdOf(const LoginFixture& f, const QString& email, const QString& password)
{
    Connection c(u"check"_s);
    c.open(embedded(f.dbs.competitionPath(u"gyeonggi"_s)));
    return int(
        c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s, {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}})
            .integer(u"ID"_s));
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private slots:

    void layout()
    {
        LoginFixture f;
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), u"Quelvo"_s);
        QCOMPARE(w->minimumSize(), w->maximumSize()); // fixed dialog border

        QCOMPARE(control<QLabel>(w.get(), "lblBanner")->text(), u"Quelvo"_s);
        const QDateTime built = QFileInfo(f.programFile).lastModified();
        const QLocale locale = QLocale::system();
        QCOMPARE(control<QLabel>(w.get(), "lblVersion")->text(),
                 u"Version: 3.1.1.111\nCompiled: "_s + locale.toString(built.date(), QLocale::ShortFormat) +
                     u' ' + locale.toString(built.time(), QLocale::LongFormat));
        QCOMPARE(control<QLabel>(w.get(), "lblTitle")->text(), u"태권도대회 선수등록"_s);

        // Three pages, no tabs to switch them; the sign-in page shows.
        auto* pages = control<QStackedWidget>(w.get(), "pages");
        QVERIFY(pages);
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->currentWidget()->objectName(), u"pageSignIn"_s);
        QCOMPARE(pages->widget(1)->objectName(), u"pageUpdate"_s);
        QCOMPARE(pages->widget(2)->objectName(), u"pageDownload"_s);

        const QList<std::pair<const char*, QString>> captions = {
            {"lblAssociation", u"대회단체:"_s},
            {"lblLoginID", u"로그인ID:"_s},
            {"lblLoginIDNote", u"로그인ID는 이메일주소입니다."_s},
            {"lblPass", u"패스워드:"_s},
            {"lblUpdateMessage",
             u"업데이트 버전이 있습니다. \n다운로드 버튼을 클릭하여 업데이트 프로그램을 \n"
             u"다운로드 하세요. 파일다운로드가 완료되면\n자동으로 설치를 진행합니다."_s},
            {"lblDownloadWarning", u"업데이트 파일을 다운로드 하고 있습니다.\n\n잠시만 기다리세요..."_s},
        };
        for (const auto& [name, text] : captions) {
            auto* label = control<QLabel>(w.get(), name);
            QVERIFY2(label, name);
            QCOMPARE(label->text(), text);
        }
        const QList<std::pair<const char*, QString>> buttons = {{"btnLogin", u"로그인"_s},
                                                                {"btnQuit", u" 취소"_s},
                                                                {"btnAddCenter", u"신규도장등록"_s},
                                                                {"btnDownload", u"다운로드"_s}};
        for (const auto& [name, text] : buttons) {
            auto* button = control<QPushButton>(w.get(), name);
            QVERIFY2(button, name);
            QCOMPARE(button->text(), text);
        }
        QVERIFY(control<QPushButton>(w.get(), "btnLogin")->isDefault());

        // Colours: the login id note red, the update message blue, the download text bold red.
        QCOMPARE(control<QLabel>(w.get(), "lblLoginIDNote")->palette().color(QPalette::WindowText),
                 QColor(Qt::red));
        for (const char* name : {"lblUpdateMessage", "lblDownloadWarning"}) {
            auto* label = control<QLabel>(w.get(), name);
            label->ensurePolished();
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     QColor(QByteArray(name) == "lblDownloadWarning" ? Qt::red : Qt::blue));
        }
        QVERIFY(control<QLabel>(w.get(), "lblDownloadWarning")->font().bold());

        auto* pass = control<QLineEdit>(w.get(), "edtPass");
        QCOMPARE(pass->echoMode(), QLineEdit::Password);
        QCOMPARE(pass->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, pass), int(u'*'));

        // The association list: the rows of ASSOCIATION_LOGIN_SEL in their order, names only.
        auto* cb = control<QComboBox>(w.get(), "cbAssociation");
        QVERIFY(!cb->isEditable());
        QCOMPARE(cb->count(), 3);
        QCOMPARE(cb->itemText(0), kGyeonggi);
        QCOMPARE(cb->itemText(1), u"서울특별시태권도협회"_s);
        QCOMPARE(cb->itemText(2), u"부산광역시태권도협회"_s);

        // Keyboard order.
        QStringList order{focusName(w.get())};
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << focusName(w.get());
        }
        QCOMPARE(order, (QStringList{u"edtLoginID"_s, u"edtPass"_s, u"btnLogin"_s, u"btnQuit"_s,
                                     u"cbAssociation"_s, u"btnAddCenter"_s, u"edtLoginID"_s}));

        QCOMPARE(cutOffCaptions(w.get()), QStringList());
        for (int page : {1, 2}) {
            pages->setCurrentIndex(page);
            QCOMPARE(cutOffCaptions(w.get()), QStringList());
        }
        QCOMPARE(messages.texts(), QStringList());
    }

    // First start: no "LoginInfo.ini", nothing chosen, focus in the login id box.
    void firstStart()
    {
        LoginFixture f;
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);
        QCOMPARE(control<QLineEdit>(w.get(), "edtLoginID")->text(), QString());
        QCOMPARE(control<QLineEdit>(w.get(), "edtPass")->text(), QString());
        QCOMPARE(control<QComboBox>(w.get(), "cbAssociation")->currentIndex(), -1);
        QCOMPARE(focusName(w.get()), u"edtLoginID"_s);
        QCOMPARE(f.session.programVersion, u"3.1.1.111"_s);
        QCOMPARE(f.session.programFolder, QDir::toNativeSeparators(f.programDir.path() + u'/'));
        QVERIFY(!QFile::exists(f.iniPath()));
        QCOMPARE(messages.count(), 0);
    }

    // Steps 1 and 2 test for emptiness only; Enter presses the sign-in button.
    void emptyFields_data()
    {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no id") << QString() << u"hanul2026"_s << u"로그인ID를 입력하세요."_s
                               << u"edtLoginID"_s;
        QTest::newRow("nothing") << QString() << QString() << u"로그인ID를 입력하세요."_s << u"edtLoginID"_s;
        QTest::newRow("no password") << u"suwon.hanul@demo.kr"_s << QString() << u"패스워드를 입력하세요."_s
                                     << u"edtPass"_s;
        QTest::newRow("blank password is a password")
            << u"suwon.hanul@demo.kr"_s << u" "_s << u"이메일 또는 비밀번호를 확인하세요."_s << u"edtPass"_s;
    }
    void emptyFields()
    {
        QFETCH(QString, loginId);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        LoginFixture f;
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);
        chooseAssociation(w.get(), kGyeonggi);
        replaceText(control<QLineEdit>(w.get(), "edtLoginID"), loginId);
        replaceText(control<QLineEdit>(w.get(), "edtPass"), password);
        QTest::keyClick(control<QLineEdit>(w.get(), "edtPass"), Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Information);
        QCOMPARE(focusName(w.get()), focus);
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), 0);
        QCOMPARE(f.session.centerId, 0);
        QVERIFY(!QFile::exists(f.iniPath()));
    }

    void credentials_data()
    {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("director"); // empty: refused
        QTest::newRow("approved center") << u"suwon.hanul@demo.kr"_s << u"hanul2026"_s << u"김민수"_s;
        QTest::newRow("center not approved signs in")
            << u"seongnam.cr@demo.kr"_s << u"cheong2026"_s << u"박준호"_s;
        QTest::newRow("wrong password") << u"suwon.hanul@demo.kr"_s << u"jeil2026"_s << QString();
        QTest::newRow("password of another case") << u"suwon.hanul@demo.kr"_s << u"HANUL2026"_s << QString();
        QTest::newRow("blank-only id") << u"   "_s << u"hanul2026"_s << QString();
        // Sent as typed; the server compares addresses without surrounding blanks or case.
        QTest::newRow("id sent as typed, compared trimmed")
            << u"  Suwon.Hanul@demo.kr "_s << u"hanul2026"_s << u"김민수"_s;
        QTest::newRow("unknown id") << u"nobody@demo.kr"_s << u"hanul2026"_s << QString();
    }
    void credentials()
    {
        QFETCH(QString, loginId);
        QFETCH(QString, password);
        QFETCH(QString, director);
        LoginFixture f;
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);
        chooseAssociation(w.get(), kGyeonggi);
        QCOMPARE(f.session.associationId, 1);
        signIn(w.get(), loginId, password);

        // The association lookup ran either way.
        QCOMPARE(f.session.associationName, kGyeonggi);
        QCOMPARE(f.session.associationFolder, u"gyeonggi"_s);
        QCOMPARE(f.session.serverAddress, QString());
        QCOMPARE(f.session.databasePath, f.dbs.competitionPath(u"gyeonggi"_s));
        QCOMPARE(control<QLabel>(w.get(), "lblTitle")->text(), kGyeonggi);
        QVERIFY(w->competitionConnection().isOpen());

        if (director.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList{u"이메일 또는 비밀번호를 확인하세요."_s});
            QCOMPARE(focusName(w.get()), u"edtPass"_s);
            QVERIFY(w->isVisible());
            QCOMPARE(w->result(), 0);
            QCOMPARE(f.session.centerId, 0);
            QCOMPARE(f.session.directorName, QString());
            QCOMPARE(f.session.loginPassword, QString());
            QVERIFY(!QFile::exists(f.iniPath()));
            QCOMPARE(f.store.count(), 0);
            return;
        }
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(!w->isVisible());
        const int id = centerIdOf(f, loginId, password);
        QVERIFY(id > 0);
        QCOMPARE(f.session.centerId, id);
        QCOMPARE(f.session.directorId, f.session.centerId);
        QCOMPARE(f.session.directorName, director);
        QCOMPARE(f.session.loginPassword, password);
        QCOMPARE(f.session.activeCompetitionId, 0);
        // Remembered: the id and the association in the file, exactly so; the password in the store only.
        QCOMPARE(f.iniText(), (u"[Login]\r\nLogin ID="_s + loginId + u"\r\nAssociation=1\r\n"_s).toUtf8());
        QCOMPARE(f.store.read(LoginInfo::passwordKey()), std::optional<QString>(password));
        // Both connections stay open.
        QVERIFY(w->directoryConnection().isOpen());
        QVERIFY(w->competitionConnection().isOpen());
    }

    // The next start shows the remembered values; a sign-in with another
    // association replaces them.
    void secondStart()
    {
        LoginFixture f;
        MessageRecorder messages;
        {
            auto w = f.openWindow();
            QVERIFY(w);
            chooseAssociation(w.get(), kGyeonggi);
            signIn(w.get(), u"yongin.jeil@demo.kr"_s, u"jeil2026"_s);
            QCOMPARE(w->result(), int(QDialog::Accepted));
        }
        f.session = CenterSession();
        auto w = f.openWindow();
        QVERIFY(w);
        QCOMPARE(control<QLineEdit>(w.get(), "edtLoginID")->text(), u"yongin.jeil@demo.kr"_s);
        QCOMPARE(control<QLineEdit>(w.get(), "edtPass")->text(), u"jeil2026"_s);
        QCOMPARE(control<QComboBox>(w.get(), "cbAssociation")->currentText(), kGyeonggi);
        QCOMPARE(f.session.associationId, 1);
        QCOMPARE(focusName(w.get()), u"edtLoginID"_s);
        // Signing in as it stands works at once.
        QTest::keyClick(control<QLineEdit>(w.get(), "edtLoginID"), Qt::Key_Enter);
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(f.session.directorName, u"이서연"_s);
        // The center's name and telephone for the status bar and the entry sheet.
        QCOMPARE(f.session.centerName, u"용인제일태권도장"_s);
        QCOMPARE(f.session.centerPhone, u"010-3456-7890"_s);
        QCOMPARE(messages.count(), 0);
    }

    // A password an older version left in the file is shown, moved to the store
    // and removed from the file.
    void passwordLeftInFile()
    {
        LoginFixture f;
        MessageRecorder messages;
        QFile ini(f.iniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Login]\r\nLogin ID=suwon.hanul@demo.kr\r\nLogin PW=hanul2026\r\nAssociation=2\r\n");
        ini.close();
        auto w = f.openWindow();
        QVERIFY(w);
        QCOMPARE(control<QLineEdit>(w.get(), "edtPass")->text(), u"hanul2026"_s);
        QCOMPARE(control<QComboBox>(w.get(), "cbAssociation")->currentText(), u"서울특별시태권도협회"_s);
        QCOMPARE(f.store.read(LoginInfo::passwordKey()), std::optional<QString>(u"hanul2026"_s));
        QVERIFY(!f.iniText().contains("hanul2026"));
        QCOMPARE(messages.count(), 0);
    }

    // The update check runs before the credential check: a newer server version
    // shows the update page, checks no credentials and writes nothing.
    void updateCheck_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("server"); // "-": no update entry
        QTest::addColumn<bool>("update");
        const QString v3111111 = QString::fromUtf8(QUELVO_PROBE_3_1_1_111);
        const QString none = QString::fromUtf8(QUELVO_PROBE_NONE);
        QTest::newRow("newer") << v3111111 << u"3.1.1.112"_s << true;
        QTest::newRow("equal") << v3111111 << u"3.1.1.111"_s << false;
        QTest::newRow("older") << v3111111 << u"3.1.1.110"_s << false;
        QTest::newRow("newer by text") << v3111111 << u"3.1.1.99"_s << true;
        QTest::newRow("empty version") << v3111111 << QString() << false;
        QTest::newRow("no update entry") << v3111111 << u"-"_s << false;
        QTest::newRow("program without version") << none << u"1.0.0.1"_s << true;
        QTest::newRow("neither has a version") << none << QString() << false;
    }
    void updateCheck()
    {
        QFETCH(QString, program);
        QFETCH(QString, server);
        QFETCH(bool, update);
        LoginFixture f(program);
        setServerVersion(f, server == u"-"_s ? QString() : server, server == u"-"_s);
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);
        chooseAssociation(w.get(), kGyeonggi);
        // A wrong password shows whether the credentials were checked at all.
        signIn(w.get(), u"suwon.hanul@demo.kr"_s, u"wrong"_s);
        auto* pages = control<QStackedWidget>(w.get(), "pages");
        if (!update) {
            QCOMPARE(messages.texts(), QStringList{u"이메일 또는 비밀번호를 확인하세요."_s});
            QCOMPARE(pages->currentWidget()->objectName(), u"pageSignIn"_s);
            return;
        }
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(pages->currentWidget()->objectName(), u"pageUpdate"_s);
        QVERIFY(control<QPushButton>(w.get(), "btnDownload")->isVisible());
        QCOMPARE(f.session.centerId, 0);
        QCOMPARE(f.session.loginPassword, QString());
        QVERIFY(!QFile::exists(f.iniPath()));
        // The sign-in page cannot be reached again: Enter no longer signs in.
        QTest::keyClick(w.get(), Qt::Key_Return);
        QCOMPARE(pages->currentWidget()->objectName(), u"pageUpdate"_s);
        QVERIFY(w->isVisible());
        QCOMPARE(messages.count(), 0);
        // "다운로드" moves to the download page; the demo's update entry carries no
        // signed installer, so it is refused and nothing is written beside the program.
        const QStringList filesBefore = QDir(f.programDir.path()).entryList(QDir::Files);
        QTest::mouseClick(control<QPushButton>(w.get(), "btnDownload"), Qt::LeftButton);
        QCOMPARE(pages->currentWidget()->objectName(), u"pageDownload"_s);
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), 0);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QCOMPARE(QDir(f.programDir.path()).entryList(QDir::Files), filesBefore);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // A directory call that fails for real (the client's right to the procedure is
    // taken away on the server): the server's error in the error box, the attempt
    // abandoned, the window open on its sign-in page, and nothing of it kept.
    void directoryCallFails_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("action"); // "show", "sign in" or "register"
        QTest::addColumn<bool>("connected"); // the competition connection opened before the failure
        QTest::newRow("association list at showing") << u"ASSOCIATION_LOGIN_SEL"_s << u"show"_s << false;
        QTest::newRow("association lookup during an attempt")
            << u"ASSOCIATION_LOGIN_INFO"_s << u"sign in"_s << false;
        QTest::newRow("update check during an attempt")
            << u"UPDATE_FILE_SEL_VERSION"_s << u"sign in"_s << true;
        QTest::newRow("association lookup when registration starts")
            << u"ASSOCIATION_LOGIN_INFO"_s << u"register"_s << false;
    }
    void directoryCallFails()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, action);
        QFETCH(bool, connected);
        LoginFixture f;
        QVERIFY(f.valid);
        revokeFromClient(f.dbs.directoryPath(), procedure);
        MessageRecorder messages;
        bool registrationOpened = false;
        const auto watch = whenShown<CenterRegistrationDialog>(
            [&registrationOpened](CenterRegistrationDialog*) { registrationOpened = true; });
        auto w = f.openWindow();
        QVERIFY(w);
        if (action == u"sign in"_s) {
            chooseAssociation(w.get(), kGyeonggi);
            signIn(w.get(), u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
        } else if (action == u"register"_s) {
            chooseAssociation(w.get(), kGyeonggi);
            QTest::mouseClick(control<QPushButton>(w.get(), "btnAddCenter"), Qt::LeftButton);
        }

        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QVERIFY2(messages.last().contains(u"no permission"_s, Qt::CaseInsensitive) &&
                     messages.last().contains(procedure),
                 qPrintable(messages.last()));
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), 0);
        QCOMPARE(control<QStackedWidget>(w.get(), "pages")->currentWidget()->objectName(), u"pageSignIn"_s);
        QVERIFY(!registrationOpened);
        QCOMPARE(w->competitionConnection().isOpen(), connected);
        QCOMPARE(f.session.associationName, connected ? kGyeonggi : QString());
        QCOMPARE(f.session.centerId, 0);
        QCOMPARE(f.session.loginPassword, QString());
        QVERIFY(!QFile::exists(f.iniPath()));
        QCOMPARE(f.store.count(), 0);
        if (action == u"show"_s)
            QCOMPARE(control<QComboBox>(w.get(), "cbAssociation")->count(), 0);
    }

    // No association chosen: the lookup finds nothing, the competition database
    // cannot be opened (shown in a plain message box, the attempt goes on), then the
    // credential check on the closed connection fails in the error box.
    void noAssociationChosen()
    {
        LoginFixture f;
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);
        signIn(w.get(), u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.messages().at(0).kind, Messages::Kind::Information);
        QVERIFY2(messages.messages().at(0).text.contains(u"zolmain.fdb"_s),
                 qPrintable(messages.messages().at(0).text));
        QCOMPARE(messages.messages().at(1).kind, Messages::Kind::Error);
        QCOMPARE(messages.messages().at(1).text, u"데이터베이스에 연결되어 있지 않습니다."_s);
        QCOMPARE(f.session.associationId, -1);
        QCOMPARE(f.session.associationFolder, QString());
        QCOMPARE(control<QLabel>(w.get(), "lblTitle")->text(), u"태권도대회 선수등록"_s);
        QVERIFY(!w->competitionConnection().isOpen());
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), 0);
        QCOMPARE(f.session.centerId, 0);
        QVERIFY(!QFile::exists(f.iniPath()));
    }

    // "LoginInfo.ini" cannot be written: an error naming it; the window stays open,
    // though the session is already filled.
    void loginInfoUnwritable()
    {
        LoginFixture f;
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);
        QVERIFY(QDir().mkpath(f.iniPath())); // a folder where the file goes
        chooseAssociation(w.get(), kGyeonggi);
        signIn(w.get(), u"suwon.hanul@demo.kr"_s, u"hanul2026"_s);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QVERIFY2(messages.last().contains(f.iniPath()), qPrintable(messages.last()));
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), 0);
        QVERIFY(f.session.centerId > 0);
        QCOMPARE(f.store.count(), 0);
    }

    // An unreadable "LoginInfo.ini" at showing: the error, and the window shows
    // with the associations listed but nothing filled in.
    void loginInfoUnreadable()
    {
        LoginFixture f;
        QVERIFY(QDir().mkpath(f.iniPath()));
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QVERIFY2(messages.last().contains(f.iniPath()), qPrintable(messages.last()));
        QCOMPARE(control<QComboBox>(w.get(), "cbAssociation")->count(), 3);
        QCOMPARE(control<QComboBox>(w.get(), "cbAssociation")->currentIndex(), -1);
        QVERIFY(w->isVisible());
    }

    // The association choice sets AssociationId at once.
    void associationChoice()
    {
        LoginFixture f;
        MessageRecorder messages;
        auto w = f.openWindow();
        QVERIFY(w);
        auto* cb = control<QComboBox>(w.get(), "cbAssociation");
        QTest::keyClick(cb, Qt::Key_Down);
        QCOMPARE(cb->currentIndex(), 0);
        QCOMPARE(f.session.associationId, 1);
        QTest::keyClick(cb, Qt::Key_Down);
        QCOMPARE(f.session.associationId, 2);
        QTest::keyClick(cb, Qt::Key_Down);
        QCOMPARE(f.session.associationId, 3);
    }

    // Cancel, Escape and the close box end the window with a non-OK result.
    void cancel_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancel()
    {
        QFETCH(int, how);
        LoginFixture f;
        QVERIFY(f.valid);
        MessageRecorder messages;
        SignInWindow w(f.settings, f.programFile, f.store, f.session);
        const auto watch = whenShown<SignInWindow>([how](SignInWindow* d) {
            if (how == 0)
                QTest::mouseClick(control<QPushButton>(d, "btnQuit"), Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(control<QLineEdit>(d, "edtLoginID"), Qt::Key_Escape);
            else
                d->close();
        });
        QCOMPARE(w.exec(), int(QDialog::Rejected));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(f.session.centerId, 0);
        QVERIFY(!QFile::exists(f.iniPath()));
    }

    // The directory database cannot be reached: creating the window fails with the error.
    void directoryUnreachable()
    {
        QTemporaryDir empty;
        Settings settings;
        settings.address.clear();
        settings.databaseRoot = empty.path() + u'/';
        settings.user = clientUser();
        MemoryCredentialStore store;
        CenterSession session;
        try {
            SignInWindow w(settings, QString::fromUtf8(QUELVO_PROBE_3_1_1_111), store, session);
            QFAIL("the window was created without its directory database");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(u"tkd_user.fdb"_s), qPrintable(e.message()));
        }
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
