// Times the association's server tools on a private server (tools/fb-server): a new
// association's setup, then the nightly backup and a restore (beside and into
// place) of its competition database filled with the demo season and 200,000 more
// entries of 2,000 centers.
//
//   bench_deploy
#include "LargeCompetition.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The server tools, the deploy scripts and the demo script are all found under the source folder
// built into the program.
const QString kSource = QString::fromUtf8(QUELVO_SOURCE_DIR);

// Runs program to its end; its output on failure. Seconds it took, or -1.
double timed(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    // Merged channels let a failure report show whatever the tool wrote to either stream.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.write(input);
    // Closing the write channel gives a program that reads its input, such as isql-fb, the end of
    // its script.
    p.closeWriteChannel();
    // The wait has no time limit; a crash or any nonzero exit code counts as failure and returns
    // -1.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed:\n%s\n", qPrintable(program), p.readAll().constData());
        return -1;
    }
    return double(t.elapsed()) / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    // The server's state lives inside the temporary folder, so it goes away with the run.
    const QString state = work.filePath(u"server"_s);
    const QString fbServer = kSource + u"/tools/fb-server"_s;
    if (timed(fbServer, {u"start"_s, state}) < 0)
        return 1;
    // Stop is declared after the server started and after work, so its destructor stops the server
    // on every later return, before the temporary folder is removed.
    struct Stop
    {
        QString fbServer, state;
        ~Stop() { QProcess::execute(fbServer, {u"stop"_s, state}); }
    } stop{fbServer, state};
    QFile password(state + u"/conf/SYSDBA.password"_s);
    if (!password.open(QIODevice::WriteOnly) ||
        password.write("ISC_USER=sysdba\nISC_PASSWORD=test-sysdba\n") < 0)
        return 1;
    password.close();
    QFile portFile(state + u"/port"_s);
    if (!portFile.open(QIODevice::ReadOnly))
        return 1;
    // The server's address is written as host/port, from the port the server noted in its state.
    const QString server = u"127.0.0.1/"_s + QString::fromLatin1(portFile.readAll()).trimmed();
    // Every deploy tool below gets these same options: the server's configuration, the data folder
    // and the server.
    const QStringList where{u"--firebird-conf"_s,     state + u"/conf"_s, u"--data"_s,
                            work.filePath(u"data"_s), u"--server"_s,      server};
    const QString deploy = kSource + u"/server/deploy/"_s;

    const double setup =
        timed(deploy + u"quelvo-server-setup"_s,
              QStringList{u"--association"_s, u"벤치 협회"_s, u"--folder"_s, u"gyeonggi"_s, u"--login"_s,
                          u"bench_admin"_s, u"--state"_s, work.filePath(u"etc"_s), u"--address"_s,
                          u"127.0.0.1"_s, u"--listen"_s, u"127.0.0.1"_s, u"--restart-command"_s,
                          fbServer + u" restart "_s + state} +
                  where);
    if (setup < 0)
        return 1;
    std::printf("setup of a new association's server: %.1f s\n", setup);

    QFile pw(state + u"/conf/SYSDBA.password"_s);
    if (!pw.open(QIODevice::ReadOnly))
        return 1;
    // The pattern needs the password in quotes, so the unquoted line written before setup cannot
    // match; the value comes from the file as it stands after setup.
    const QString sysdba =
        QRegularExpression(u"ISC_PASSWORD=\"([^\"]*)\""_s).match(QString::fromUtf8(pw.readAll())).captured(1);
    QFile demo(kSource + u"/server/demo/competition-gyeonggi.sql"_s);
    if (!demo.open(QIODevice::ReadOnly))
        return 1;
    // The database is reached by its alias on the server, not by a file path.
    const QString alias = server + u":quelvo/gyeonggi/zolmain.fdb"_s;
    // The demo script is fed on standard input, and -bail stops it at its first error.
    if (timed(u"isql-fb"_s,
              {u"-q"_s, u"-bail"_s, u"-ch"_s, u"UTF8"_s, u"-user"_s, u"SYSDBA"_s, u"-password"_s, sysdba,
               alias},
              demo.readAll()) < 0)
        return 1;
    try {
        Connection owner(u"owner"_s);
        // The port is the part of the address after the slash.
        owner.open({u"127.0.0.1"_s, server.section(u'/', 1).toInt(), u"quelvo/gyeonggi/zolmain.fdb"_s,
                    u"SYSDBA"_s, sysdba});
        QElapsedTimer t;
        t.start();
        BenchSupport::fillLargeCompetition(owner);
        std::printf("filled 200,000 entries of 2,000 centers in %.1f s\n", double(t.elapsed()) / 1000.0);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    const double backup = timed(deploy + u"quelvo-server-backup"_s, where);
    // Exactly one backup of this association is expected; none or several ends the run.
    const QStringList files = QDir(work.filePath(u"data/backup"_s)).entryList({u"gyeonggi-*.fbk"_s});
    if (backup < 0 || files.size() != 1)
        return 1;
    const QString file = work.filePath(u"data/backup/"_s) + files.first();
    std::printf("backup of every database: %.1f s (the competition's file %.1f MiB)\n", backup,
                double(QFileInfo(file).size()) / (1024.0 * 1024.0));
    // The backup is first restored beside the database as a copy, then into place, with --yes
    // answering the tool's confirmation.
    const double beside =
        timed(deploy + u"quelvo-server-restore"_s, QStringList{file, u"--as"_s, u"copy"_s} + where);
    const double inPlace = timed(deploy + u"quelvo-server-restore"_s, QStringList{file, u"--yes"_s} + where);
    if (beside < 0 || inPlace < 0)
        return 1;
    std::printf("restore beside: %.1f s, into place: %.1f s\n", beside, inPlace);
    return 0;
}
