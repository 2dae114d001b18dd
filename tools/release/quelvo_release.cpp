// The release side of signed program updates.
//
//   quelvo_release keygen DIR
//       Makes a release key pair in DIR (outside the source tree): DIR/quelvo-release.key
//       (the secret key, readable by its owner only) and DIR/quelvo-release.pub.
//   quelvo_release publish --key FILE --database PATH --version X.Y.Z.W INSTALLER
//                          [--host HOST] [--port PORT] [--user USER]
//       Signs the installer with the secret key and stores file, version and
//       signature in the directory database's update entry (FILE_ID 2), then reads
//       them back through the client's procedures and checks the signature. The
//       database password comes from the environment (QUELVO_DB_PASSWORD); an empty
//       host opens the file through the embedded engine.
#include "core/UpdateSignature.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/UpdatePublishing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const auto kSecretFile = u"quelvo-release.key"_s;
const auto kPublicFile = u"quelvo-release.pub"_s;

int fail(const QString& message)
{
    QTextStream(stderr) << "quelvo_release: " << message << '\n';
    return 1;
}

int usage()
{
    QTextStream(stderr)
        << "usage: quelvo_release keygen DIR\n"
           "       quelvo_release publish --key FILE --database PATH --version X.Y.Z.W INSTALLER\n"
           "                              [--host HOST] [--port PORT] [--user USER]\n";
    return 2;
}

bool within(const QString& path, const QString& folder)
{
    return !path.isEmpty() && (path == folder || path.startsWith(folder + u'/'));
}

// Checked on the path as written and, once the folder exists, on its real path.
bool insideSourceTree(const QString& dir)
{
    const QString source = QDir::cleanPath(QString::fromUtf8(QUELVO_SOURCE_DIR));
    const QString sourceReal = QDir(source).canonicalPath();
    const QString target = QDir::cleanPath(QDir(dir).absolutePath());
    return within(target, source) || within(target, sourceReal) ||
           within(QDir(dir).canonicalPath(), sourceReal);
}

bool writeNew(const QString& path, const QByteArray& text, QFileDevice::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.setPermissions(permissions);
    return file.write(text) == text.size() && file.flush();
}

int keygen(const QString& dir)
{
    if (insideSourceTree(dir) || !QDir().mkpath(dir) || insideSourceTree(dir))
        return fail(u"the key pair must be made in a folder outside the source tree, not %1"_s.arg(dir));
    const QString secretPath = QDir(dir).filePath(kSecretFile);
    const QString publicPath = QDir(dir).filePath(kPublicFile);
    if (QFile::exists(secretPath) || QFile::exists(publicPath))
        return fail(u"%1 already holds a key pair; it is never overwritten"_s.arg(dir));
    const UpdateSignature::KeyPair pair = UpdateSignature::makeKeyPair();
    if (pair.secretKey.isEmpty())
        return fail(u"libsodium could not be initialised"_s);
    if (!writeNew(secretPath, pair.secretKey.toHex() + '\n',
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !writeNew(publicPath, pair.publicKey.toHex() + '\n',
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther))
        return fail(u"cannot write the key files in %1"_s.arg(dir));
    QTextStream(stdout) << "secret key: " << secretPath << " (keep it safe, never commit it)\n"
                        << "public key: " << publicPath << '\n'
                        << "build with: -DQUELVO_RELEASE_PUBLIC_KEY=" << pair.publicKey.toHex() << '\n';
    return 0;
}

int publish(const QStringList& args)
{
    QString keyFile, database, version, installerPath, host, user = u"SYSDBA"_s;
    int port = 3050;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == u"--key"_s && hasValue)
            keyFile = args.at(++i);
        else if (a == u"--database"_s && hasValue)
            database = args.at(++i);
        else if (a == u"--version"_s && hasValue)
            version = args.at(++i);
        else if (a == u"--host"_s && hasValue)
            host = args.at(++i);
        else if (a == u"--port"_s && hasValue)
            port = args.at(++i).toInt();
        else if (a == u"--user"_s && hasValue)
            user = args.at(++i);
        else if (!a.startsWith(u'-') && installerPath.isEmpty())
            installerPath = a;
        else
            return usage();
    }
    if (keyFile.isEmpty() || database.isEmpty() || version.isEmpty() || installerPath.isEmpty())
        return usage();
    if (!UpdatePublishing::isReleaseVersion(version))
        return fail(u"the version must have four parts, as 3.1.1.112"_s);

    QFile keyIn(keyFile);
    if (!keyIn.open(QIODevice::ReadOnly))
        return fail(u"cannot read the secret key %1"_s.arg(keyFile));
    const QByteArray secretKey = UpdatePublishing::secretKeyFromText(keyIn.readAll());
    const QByteArray publicKey = UpdateSignature::publicKeyOf(secretKey);
    if (publicKey.isEmpty())
        return fail(u"%1 holds no secret key"_s.arg(keyFile));

    QFile in(installerPath);
    if (!in.open(QIODevice::ReadOnly))
        return fail(u"cannot read the installer %1"_s.arg(installerPath));
    const QByteArray installer = in.readAll();
    if (installer.isEmpty())
        return fail(u"the installer %1 is empty"_s.arg(installerPath));
    // The program saves the update as "online_update.exe" and starts it on Windows.
    if (!installer.startsWith("MZ"))
        return fail(
            u"%1 is not a Windows program (tools/build-windows makes QuelvoSetup.exe)"_s.arg(installerPath));
    const QByteArray signature = UpdateSignature::sign(secretKey, version, installer);

    try {
        Connection conn(u"release"_s);
        conn.open({host, port, database, user, qEnvironmentVariable("QUELVO_DB_PASSWORD")});
        UpdatePublishing::storeUpdateEntry(conn, version, installer, signature);
        // Read back as the program will read it.
        if (!UpdatePublishing::storedEntryVerifies(conn, publicKey))
            return fail(u"the stored update entry does not check out"_s);
    } catch (const DbError& e) {
        return fail(e.message());
    }
    QTextStream(stdout) << "published " << QFileInfo(installerPath).fileName() << " (" << installer.size()
                        << " bytes) as version " << version << ", signed by " << publicKey.toHex() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.first() == u"keygen"_s)
        return keygen(args.at(1));
    if (!args.isEmpty() && args.first() == u"publish"_s)
        return publish(args.mid(1));
    return usage();
}
