// The production server's tools on a private Firebird server of the test's own:
// quelvo-server-setup (a new association's server, a second association, a second
// run that changes nothing, the network settings, entries never overwritten, the
// public site's database user, password file, configuration and restarts) and
// quelvo-server-backup / quelvo-server-restore (a season's entries back whole, the
// procedures' contracts unchanged).
#include "core/FileError.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/KnownProcedures.h"
#include "support/Files.h"
#include "support/TestDatabases.h"
#include "web/PublicSite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

struct Run
{
    int exitCode = -1;
    QString output; // standard output and error together
};

// Runs program with args and input to its end (minutes at most, on a busy machine).
Run runProgram(const QString& program, const QStringList& args, const QByteArray& input,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    Run run;
    if (p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit)
        run.exitCode = p.exitCode();
    run.output = QString::fromUtf8(p.readAll());
    return run;
}

const auto kAssociation = u"테스트 '협회'"_s; // a quote in the name goes through as typed
const auto kFolder = u"testa"_s;
const auto kLogin = u"test_admin"_s;
const auto kPassword = u"season-2026"_s;

} // namespace

class TestServerDeploy : public QObject
{
    Q_OBJECT

    OwnServer m_server;
    QTemporaryDir m_work; // data/ (databases, backups), etc/ (the settings handed out), web/ (the site's)

    QString conf() const { return m_server.folder() + u"/conf"_s; }
    QString data() const { return m_work.filePath(u"data"_s); }
    QString state() const { return m_work.filePath(u"etc"_s); }
    QString web() const { return m_work.filePath(u"web"_s); }
    // Where the site's restart command leaves a line each time the setup runs it.
    QString restarts() const { return m_work.filePath(u"web-restarts"_s); }
    int restartCount() const { return int(readFile(restarts()).count('\n')); }
    QString serverName() const { return u"127.0.0.1/%1"_s.arg(m_server.server().port); }

    // One of the deploy tools, with the options that point it at the test's server.
    Run tool(const QString& name, QStringList args, const QByteArray& input = {})
    {
        args << u"--firebird-conf"_s << conf() << u"--data"_s << data() << u"--server"_s << serverName();
        if (name == u"quelvo-server-setup"_s) {
            args << u"--state"_s << state() << u"--address"_s << u"127.0.0.1"_s << u"--listen"_s
                 << u"127.0.0.1"_s << u"--restart-command"_s
                 << u"%1/tools/fb-server restart %2"_s.arg(QString::fromUtf8(QUELVO_SOURCE_DIR),
                                                           m_server.folder())
                 << u"--web-state"_s << web() << u"--web-restart-command"_s
                 << u"echo restarted >> %1"_s.arg(restarts());
        }
        return runProgram(QString::fromUtf8(QUELVO_SOURCE_DIR "/server/deploy/") + name, args, input);
    }

    Run setup(const QString& name, const QString& folder, const QString& login,
              const QString& passwordFile = {}, const QStringList& more = {})
    {
        QStringList args{u"--association"_s, name, u"--folder"_s, folder, u"--login"_s, login};
        if (!passwordFile.isEmpty())
            args << u"--password-file"_s << passwordFile;
        return tool(u"quelvo-server-setup"_s, args + more);
    }

    // The site's database password as the setup kept it (its first line).
    QString webPassword() const
    {
        return QString::fromUtf8(readFile(web() + u"/password"_s)).section(u'\n', 0, 0);
    }

    // The lines of the site's configuration that say something (no comments).
    QStringList webConfig() const
    {
        QStringList lines;
        for (const QString& line : QString::fromUtf8(readFile(web() + u"/quelvo-web.ini"_s)).split(u'\n'))
            if (!line.isEmpty() && !line.startsWith(u';'))
                lines << line;
        return lines;
    }

    // The site's configuration with the defaults, for the associations given
    // (folder, name), as the setup writes it.
    QStringList expectedWebConfig(const QList<QPair<QString, QString>>& associations,
                                  const QString& port = u"8090"_s) const
    {
        QStringList lines{u"[Web]"_s,
                          u"Listen=127.0.0.1"_s,
                          u"Port="_s + port,
                          u"[Database]"_s,
                          u"Server="_s + serverName(),
                          u"User=QUELVO_WEB"_s,
                          u"PasswordFile="_s + web() + u"/password"_s,
                          u"[Associations]"_s};
        for (const auto& [folder, name] : associations)
            lines << folder + u'=' + alias(folder);
        lines << u"[Names]"_s;
        for (const auto& [folder, name] : associations)
            lines << folder + u'=' + name;
        return lines;
    }

    // SYSDBA's password as the setup left it in Debian's file.
    QString sysdbaPassword() const
    {
        const QString text = QString::fromUtf8(readFile(conf() + u"/SYSDBA.password"_s));
        const QRegularExpressionMatch m =
            QRegularExpression(u"^ISC_PASSWORD=\"?([^\"\\n]*)\"?$"_s, QRegularExpression::MultilineOption)
                .match(text);
        return m.captured(1);
    }

    // isql-fb's output of sql on alias as SYSDBA, or as a client whose own
    // firebird.conf says clientConf; empty output and the message on failure.
    Run isql(const QString& alias, const QString& sql, const QString& user = u"SYSDBA"_s,
             const QString& password = {}, const QByteArray& clientConf = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QTemporaryDir clientDir;
        if (!clientConf.isEmpty()) {
            if (!writeFile(clientDir.filePath(u"firebird.conf"_s), clientConf))
                return {};
            env.insert(u"FIREBIRD"_s, clientDir.path());
        }
        return runProgram(u"isql-fb"_s,
                          {u"-q"_s, u"-bail"_s, u"-ch"_s, u"UTF8"_s, u"-user"_s, user, u"-password"_s,
                           password.isEmpty() ? sysdbaPassword() : password, serverName() + u':' + alias},
                          sql.toUtf8(), env);
    }

    static QString alias(const QString& folder) { return u"quelvo/%1/zolmain.fdb"_s.arg(folder); }

    // A connection of the program's own layer as the settings file handed out says.
    ConnectionParams handedOut(const QString& databasePath) const
    {
        const Settings s = settings();
        return {s.address, s.port, databasePath, s.user, s.password};
    }

    // The settings file handed out; the defaults when there is none (a failed setup).
    Settings settings() const
    {
        try {
            return Settings::load(state());
        } catch (const FileError&) {
            return {};
        }
    }

    // The named sign-in on a fresh connection of the handed-out settings: true when
    // it bound the connection.
    bool signIn(const QString& databasePath, const QString& procedure, const Params& params)
    {
        Connection c(u"sign-in"_s);
        try {
            c.open(handedOut(databasePath));
            return !c.selectProcedure(procedure, params).isEmpty();
        } catch (const DbError& e) {
            qInfo("%s: %s", qPrintable(procedure), qPrintable(e.message()));
            return false;
        }
    }

    QByteArray configFiles() const
    {
        QByteArray all;
        for (const QString& f :
             {conf() + u"/firebird.conf"_s, conf() + u"/databases.conf"_s, conf() + u"/SYSDBA.password"_s,
              state() + u"/Quelvo.ini"_s, web() + u"/password"_s, web() + u"/quelvo-web.ini"_s})
            all += f.toUtf8() + '\n' + readFile(f);
        return all;
    }

    // Every row of the tables that hold a season, in a fixed order.
    QString season(const QString& folder)
    {
        const Run r = isql(alias(folder), u"select * from registed_center order by id;\n"
                                          u"select * from applied_athlete_data order by id;\n"
                                          u"select * from applied_athlete_team_data order by id;\n"_s);
        return r.exitCode == 0 ? r.output : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        QVERIFY2(m_server.start(), qPrintable(m_server.problem()));
        // As Debian's server package leaves it.
        QVERIFY(
            writeFile(conf() + u"/SYSDBA.password"_s,
                      "ISC_USER=sysdba\nISC_PASSWORD=" + m_server.server().sysdbaPassword.toUtf8() + '\n'));
    }

    // From a bare server to an association's: databases by alias, the settings file
    // to hand out, the association's console login; a second association by the
    // same command, its password made and printed once.
    void setUpAssociations()
    {
        const QString passwordFile = m_work.filePath(u"password"_s);
        QVERIFY(writeFile(passwordFile, kPassword.toUtf8() + '\n'));
        Run run = setup(kAssociation, kFolder, kLogin, passwordFile);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(u"설정을 마쳤습니다"_s), qPrintable(run.output));
        QVERIFY2(!run.output.contains(kPassword), "a password given is not printed");
        // The private server runs with the settings the setup writes (tools/fb-server
        // writes them from the same place): nothing of firebird.conf to change.
        QVERIFY2(!run.output.contains(u"firebird.conf"_s), qPrintable(run.output));

        const Settings s = settings();
        QCOMPARE(s.address, u"127.0.0.1"_s);
        QCOMPARE(s.port, m_server.server().port);
        QCOMPARE(s.user, u"QUELVO_CLIENT"_s);
        QVERIFY(s.password.size() >= 16);
        QCOMPARE(s.password == m_server.server().clientPassword, false);
        QCOMPARE(QFile::permissions(state() + u"/Quelvo.ini"_s) & QFileDevice::ReadOther,
                 QFileDevice::Permissions());

        // The public site: its own database user's password, for root and the
        // site's group only and never printed, its configuration, one restart.
        const QString webPw = webPassword();
        QVERIFY(webPw.size() >= 16);
        QVERIFY(webPw != s.password);
        QVERIFY2(!run.output.contains(webPw), "the site's password is not printed");
        const auto rootAndGroupRead = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup;
        QCOMPARE(QFile::permissions(web() + u"/password"_s), rootAndGroupRead);
        QCOMPARE(QFile::permissions(web() + u"/quelvo-web.ini"_s), rootAndGroupRead);
        QCOMPARE(webConfig(), expectedWebConfig({{kFolder, kAssociation}}));
        QCOMPARE(restartCount(), 1);

        // The program's own paths from those settings reach the new databases.
        Connection directory(u"directory"_s);
        directory.open(handedOut(s.directoryDatabasePath()));
        const RowSet listed = directory.selectProcedure(u"ASSOCIATION_LOGIN_SEL"_s);
        QCOMPARE(listed.rowCount(), 1);
        QCOMPARE(listed.text(0, u"A_NAME"_s), kAssociation);
        QVERIFY(signIn(s.competitionDatabasePath(kFolder), u"ASSOCIATION_SIGN_IN"_s,
                       {{u"LOGIN_ID"_s, kLogin}, {u"L_PASS"_s, kPassword}}));
        QVERIFY(!signIn(s.competitionDatabasePath(kFolder), u"ASSOCIATION_SIGN_IN"_s,
                        {{u"LOGIN_ID"_s, kLogin}, {u"L_PASS"_s, u"wrong-password"_s}}));
        // No demo data: no center, no entry.
        QCOMPARE(isql(alias(kFolder), u"set heading off; select count(*) from registed_center;"_s)
                     .output.trimmed(),
                 u"0"_s);

        run = setup(u"부산 협회"_s, u"busan"_s, u"busan_admin"_s);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QRegularExpressionMatch made = QRegularExpression(u"비밀번호: (\\S+)"_s).match(run.output);
        QVERIFY2(made.hasMatch(), qPrintable(run.output));
        QVERIFY(signIn(s.competitionDatabasePath(u"busan"_s), u"ASSOCIATION_SIGN_IN"_s,
                       {{u"LOGIN_ID"_s, u"busan_admin"_s}, {u"L_PASS"_s, made.captured(1)}}));
        QCOMPARE(settings().password, s.password); // the same file serves both
        QCOMPARE(webPassword(), webPw);
        QCOMPARE(webConfig(), expectedWebConfig({{kFolder, kAssociation}, {u"busan"_s, u"부산 협회"_s}}));
        QCOMPARE(restartCount(), 2);
        directory.close();
        directory.open(handedOut(s.directoryDatabasePath()));
        QCOMPARE(directory.selectProcedure(u"ASSOCIATION_LOGIN_SEL"_s).rowCount(), 2);
    }

    // The server as it faces the network: by alias only, Srp256 only, encrypted
    // only, SYSDBA's password no longer the package's.
    void serverFacesNetwork()
    {
        const Settings s = settings();
        const auto refused = [&](const ConnectionParams& params) {
            Connection c(u"refused"_s);
            try {
                c.open(params);
                c.statement(u"select 1 from rdb$database"_s);
            } catch (const DbError&) {
                return true;
            }
            return false;
        };
        QVERIFY(!refused(handedOut(s.competitionDatabasePath(kFolder))));
        // The file's path on the server instead of its alias.
        QVERIFY(refused(handedOut(data() + u"/db/testa/zolmain.fdb"_s)));
        ConnectionParams oldSysdba = handedOut(s.directoryDatabasePath());
        oldSysdba.user = u"SYSDBA"_s;
        oldSysdba.password = m_server.server().sysdbaPassword;
        QVERIFY(refused(oldSysdba));
        QVERIFY(sysdbaPassword() != m_server.server().sysdbaPassword);
        QCOMPARE(QFile::permissions(conf() + u"/SYSDBA.password"_s) & QFileDevice::ReadOther,
                 QFileDevice::Permissions());

        const QString sql = u"select 1 from rdb$database;"_s;
        QCOMPARE(isql(alias(kFolder), sql, s.user, s.password).exitCode, 0);
        // A client that will not encrypt, or offers only the older authentications.
        QVERIFY(isql(alias(kFolder), sql, s.user, s.password, "WireCrypt = Disabled\n").exitCode != 0);
        QVERIFY(isql(alias(kFolder), sql, s.user, s.password, "AuthClient = Srp, Legacy_Auth\n").exitCode !=
                0);
        const QString conf = QString::fromUtf8(readFile(this->conf() + u"/firebird.conf"_s));
        for (const auto& line :
             {u"RemoteBindAddress = 127.0.0.1"_s, u"AuthServer = Srp256"_s, u"UserManager = Srp"_s,
              u"WireCrypt = Required"_s, u"DatabaseAccess = None"_s, u"UdfAccess = None"_s,
              u"ExternalFileAccess = None"_s})
            QVERIFY2(conf.contains(u'\n' + line + u'\n'), qPrintable(line));
    }

    // A second run with the same values touches no file and says so.
    void secondRunChangesNothing()
    {
        const QByteArray before = configFiles();
        const Run run = setup(kAssociation, kFolder, kLogin);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(u"바뀐 것이 없습니다"_s), qPrintable(run.output));
        QCOMPARE(configFiles(), before);
        QCOMPARE(restartCount(), 2);
    }

    // The site's database user reaches, over the server, what the public sees and
    // nothing of the entries.
    void webUserReadsPublicViewsOnly()
    {
        const Run pub = isql(alias(kFolder), u"select count(*) from public_competition;"_s, u"QUELVO_WEB"_s,
                             webPassword());
        QVERIFY2(pub.exitCode == 0, qPrintable(pub.output));
        const Run entries = isql(alias(kFolder), u"select count(*) from applied_athlete_data;"_s,
                                 u"QUELVO_WEB"_s, webPassword());
        QVERIFY(entries.exitCode != 0);
        QVERIFY2(entries.output.contains(u"no permission"_s), qPrintable(entries.output));
    }

    // The configuration the setup wrote is the site's: read by the site's own
    // loader, the site started from it reaches the association's database over
    // the server as its own user and shows the association's page.
    void siteServesFromSetupConfig()
    {
        QString error;
        std::optional<PublicSiteConfig> config = loadPublicSiteConfig(web() + u"/quelvo-web.ini"_s, &error);
        QVERIFY2(config, qPrintable(error));
        QCOMPARE(config->listen, u"127.0.0.1"_s);
        QCOMPARE(config->port, quint16(8090));
        QCOMPARE(config->server, serverName());
        QCOMPARE(config->user, u"QUELVO_WEB"_s);
        QCOMPARE(config->password, webPassword());
        const QList<QPair<QString, QString>> associations{{kFolder, alias(kFolder)},
                                                          {u"busan"_s, alias(u"busan"_s)}};
        QCOMPARE(config->associations, associations);
        QCOMPARE(config->names.value(kFolder), kAssociation);

        config->port = 0; // the machine's 8090 is not the test's
        PublicSite site(*config);
        QVERIFY2(site.start(&error), qPrintable(error));
        const Run page = runProgram(u"curl"_s,
                                    {u"-s"_s, u"-w"_s, u"\n%{http_code}"_s,
                                     u"http://127.0.0.1:%1/%2/"_s.arg(site.port()).arg(kFolder)},
                                    {});
        site.stop();
        QVERIFY2(page.output.endsWith(u"\n200"_s), qPrintable(page.output.right(2000)));
        QVERIFY2(page.output.contains(u"테스트"_s), qPrintable(page.output.left(2000)));
        QVERIFY(site.databaseReads() > 0);
    }

    // The site's address given once is kept by the next runs, which leave the
    // site alone; given anew, the site is restarted.
    void webAddressKept()
    {
        const int before = restartCount();
        Run run = setup(kAssociation, kFolder, kLogin, {}, {u"--web-port"_s, u"8099"_s});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(webConfig(),
                 expectedWebConfig({{kFolder, kAssociation}, {u"busan"_s, u"부산 협회"_s}}, u"8099"_s));
        QCOMPARE(restartCount(), before + 1);
        run = setup(u"부산 협회"_s, u"busan"_s, u"busan_admin"_s);
        QVERIFY2(run.output.contains(u"바뀐 것이 없습니다"_s), qPrintable(run.output));
        QVERIFY(webConfig().contains(u"Port=8099"_s));
        QCOMPARE(restartCount(), before + 1);
        run = setup(kAssociation, kFolder, kLogin, {}, {u"--web-port"_s, u"8090"_s});
        QCOMPARE(webConfig(), expectedWebConfig({{kFolder, kAssociation}, {u"busan"_s, u"부산 협회"_s}}));
        QCOMPARE(restartCount(), before + 2);

        // A limit of the site's added by hand stays, and changes nothing.
        const QString ini = web() + u"/quelvo-web.ini"_s;
        QByteArray text = readFile(ini);
        text.replace("Port=8090\n", "Port=8090\nPerAddressLimit=0\n");
        QVERIFY(writeFile(ini, text));
        run = setup(kAssociation, kFolder, kLogin);
        QVERIFY2(run.output.contains(u"바뀐 것이 없습니다"_s), qPrintable(run.output));
        QCOMPARE(readFile(ini), text);
        QCOMPARE(restartCount(), before + 2);
    }

    // A competition database made before the site was there is named for what it
    // lacks, and set up all the same.
    void databaseWithoutPublicViewsNamed()
    {
        const Run dropped = isql(alias(u"busan"_s), u"drop view public_competition; commit;"_s);
        QVERIFY2(dropped.exitCode == 0, qPrintable(dropped.output));
        const Run run = setup(u"부산 협회"_s, u"busan"_s, u"busan_admin"_s);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(u"공개 사이트에 보일 것이 없습니다"_s), qPrintable(run.output));
        QVERIFY2(!setup(kAssociation, kFolder, kLogin).output.contains(u"보일 것이 없습니다"_s),
                 "a database with the views is not named");
    }

    // The site's password file lost: a new password, the old one stops working,
    // the site restarted.
    void lostWebPasswordReplaced()
    {
        const QString old = webPassword();
        const int before = restartCount();
        QVERIFY(QFile::remove(web() + u"/password"_s));
        const Run run = setup(kAssociation, kFolder, kLogin);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QString now = webPassword();
        QVERIFY(!now.isEmpty());
        QVERIFY(now != old);
        QCOMPARE(restartCount(), before + 1);
        const QString sql = u"select count(*) from public_competition;"_s;
        QCOMPARE(isql(alias(kFolder), sql, u"QUELVO_WEB"_s, now).exitCode, 0);
        QVERIFY(isql(alias(kFolder), sql, u"QUELVO_WEB"_s, old).exitCode != 0);
    }

    // A settings file handed out too widely: removed and the setup run again, the
    // client's user gets a new password, and the old file stops working.
    void leakedSettingsReplaced()
    {
        const Settings old = settings();
        QVERIFY(QFile::remove(state() + u"/Quelvo.ini"_s));
        const Run run = setup(kAssociation, kFolder, kLogin);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const Settings now = settings();
        QVERIFY(!now.password.isEmpty());
        QVERIFY(now.password != old.password);
        const QString sql = u"select 1 from rdb$database;"_s;
        QCOMPARE(isql(alias(kFolder), sql, now.user, now.password).exitCode, 0);
        QVERIFY(isql(alias(kFolder), sql, old.user, old.password).exitCode != 0);
    }

    // A season's entries backed up, restored under another name whole, and the
    // copy's procedures the same; a restore into place brings back what was lost.
    void backupRestores()
    {
        // The demo's season of one association, as its entries would stand.
        QString fill = QString::fromUtf8(
            readFile(QString::fromUtf8(QUELVO_SOURCE_DIR "/server/demo/competition-gyeonggi.sql")));
        QVERIFY(!fill.isEmpty());
        const Run filled = isql(alias(kFolder), fill);
        QVERIFY2(filled.exitCode == 0, qPrintable(filled.output));
        const QString original = season(kFolder);
        QVERIFY(original.contains(u"suwon.hanul@demo.kr"_s));

        for (int i = 0; i < 3; ++i) {
            const Run run = tool(u"quelvo-server-backup"_s, {u"--keep"_s, u"2"_s});
            QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        }
        QDir backups(data() + u"/backup"_s);
        const QStringList kept = backups.entryList({kFolder + u"-*.fbk"_s}, QDir::Files, QDir::Time);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(backups.entryList({u"user_manager-*.fbk"_s}, QDir::Files).size(), 2);
        QCOMPARE(backups.entryList({u"busan-*.fbk"_s}, QDir::Files).size(), 2);
        const QString newest = backups.filePath(kept.first());

        Run run = tool(u"quelvo-server-restore"_s, {newest, u"--as"_s, u"copya"_s});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(season(u"copya"_s), original);

        // The copy's procedures take and give what the program's table says, and its
        // guard still binds: a center signs in and sees its own entries only.
        Connection copy(u"copy"_s);
        ConnectionParams owner = handedOut(alias(u"copya"_s));
        owner.user = u"SYSDBA"_s;
        owner.password = sysdbaPassword();
        copy.open(owner);
        const QHash<QString, KnownProcedure> procedures = readProcedureCatalogue(copy);
        QVERIFY(procedures.contains(u"APPLIED_ATHLETE_INS"_s));
        for (auto it = procedures.cbegin(); it != procedures.cend(); ++it)
            QVERIFY2(knownProcedures().value(it.key()) == it.value(), qPrintable(it.key()));
        const qint64 hanulEntries = RowSet::toInteger(
            copy.statement(u"select count(*) from applied_athlete_data d join registed_center c "
                           u"on c.id = d.school_id where c.email = 'suwon.hanul@demo.kr'"_s)
                .value(0, 0));
        QVERIFY(hanulEntries > 0);
        Connection center(u"center"_s);
        center.open(handedOut(alias(u"copya"_s)));
        QVERIFY(
            !center
                 .selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                  {{u"E_MAIL"_s, u"suwon.hanul@demo.kr"_s}, {u"L_PASS"_s, u"hanul2026"_s}})
                 .isEmpty());
        QCOMPARE(RowSet::toInteger(center.statement(u"select count(*) from applied_athlete"_s).value(0, 0)),
                 hanulEntries);

        // Into place: not without a confirmation; with one, the lost members are back
        // and the database as it was is kept beside.
        QVERIFY(isql(alias(kFolder), u"delete from applied_athlete_team_data; commit;"_s).exitCode == 0);
        const QString damaged = season(kFolder);
        run = tool(u"quelvo-server-restore"_s, {newest});
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.output.contains(u"--yes"_s), qPrintable(run.output));
        QCOMPARE(season(kFolder), damaged);
        run = tool(u"quelvo-server-restore"_s, {newest, u"--yes"_s});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(season(kFolder), original);
        QCOMPARE(
            QDir(data() + u"/db/testa"_s).entryList({u"zolmain.fdb.before-restore-*"_s}, QDir::Files).size(),
            1);
    }

    // A database that holds entries is never set up anew over, whatever the
    // directory says.
    void entriesNeverOverwritten()
    {
        const QString before = season(kFolder);
        QVERIFY(before.contains(u"suwon.hanul@demo.kr"_s));
        QVERIFY(isql(u"quelvo/user_manager/tkd_user.fdb"_s,
                     u"delete from associations where folder_name = 'testa'; commit;"_s)
                    .exitCode == 0);
        const Run run = setup(kAssociation, kFolder, kLogin);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.output.contains(u"참가신청"_s) && run.output.contains(u"덮어쓰지 않습니다"_s),
                 qPrintable(run.output));
        QCOMPARE(season(kFolder), before);
    }

    // Values that would reach SQL or a path are refused before anything changes.
    void badValuesRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("more");
        QTest::newRow("folder with a path") << u"협회"_s << u"../etc"_s << u"adm"_s << QStringList();
        QTest::newRow("folder in capitals") << u"협회"_s << u"Seoul"_s << u"adm"_s << QStringList();
        QTest::newRow("the directory's folder")
            << u"협회"_s << u"user_manager"_s << u"adm"_s << QStringList();
        QTest::newRow("login with a quote") << u"협회"_s << u"daegu"_s << u"adm'--"_s << QStringList();
        QTest::newRow("name on two lines") << u"협회\n둘째 줄"_s << u"daegu"_s << u"adm"_s << QStringList();
        QTest::newRow("empty name") << u"  "_s << u"daegu"_s << u"adm"_s << QStringList();
        QTest::newRow("site port 0") << u"협회"_s << u"daegu"_s << u"adm"_s
                                     << QStringList{u"--web-port"_s, u"0"_s};
        QTest::newRow("site port too high")
            << u"협회"_s << u"daegu"_s << u"adm"_s << QStringList{u"--web-port"_s, u"65536"_s};
        QTest::newRow("site port not a number")
            << u"협회"_s << u"daegu"_s << u"adm"_s << QStringList{u"--web-port"_s, u"80;x"_s};
        QTest::newRow("site address with a blank")
            << u"협회"_s << u"daegu"_s << u"adm"_s << QStringList{u"--web-listen"_s, u"127.0.0.1 x"_s};
        QTest::newRow("site address a name")
            << u"협회"_s << u"daegu"_s << u"adm"_s << QStringList{u"--web-listen"_s, u"localhost"_s};
    }
    void badValuesRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, login);
        QFETCH(QStringList, more);
        const QByteArray before = configFiles();
        const int restartsBefore = restartCount();
        const QStringList folders = QDir(data() + u"/db"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const Run run = setup(name, folder, login, {}, more);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(!run.output.trimmed().isEmpty(), "a refusal says why");
        QCOMPARE(configFiles(), before);
        QCOMPARE(restartCount(), restartsBefore);
        QCOMPARE(QDir(data() + u"/db"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
    }
};

QTEST_GUILESS_MAIN(TestServerDeploy)
#include "tst_server_deploy.moc"
