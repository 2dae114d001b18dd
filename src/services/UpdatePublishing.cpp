/*
 * Takes a release (installer, version, secret key file) through each check before anything is
 * stored. publish checks the version's form, decodes the key file, reads the installer, signs
 * version and installer, and verifies that signature with the trusted public key. Only then does
 * it open the database, write the entry with storeUpdateEntry and read it back with
 * storedEntryVerifies. Every refusal is thrown as PublishError with a Korean message. The two
 * entry functions take a connection that is already open.
 */
#include "services/UpdatePublishing.h"

#include "core/UpdateSignature.h"
#include "db/Connection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace UpdatePublishing {

bool isReleaseVersion(const QString& version)
{
    static const QRegularExpression form(u"^\\d{1,5}\\.\\d{1,5}\\.\\d{1,5}\\.\\d{1,5}$"_s);
    return form.match(version).hasMatch();
}

QByteArray secretKeyFromText(const QByteArray& text)
{
    // Whitespace around the hex text, such as a trailing newline in the key file, is trimmed
    // before decoding.
    const QByteArray key = QByteArray::fromHex(text.trimmed());
    // Text is accepted as a secret key only when a public key can be derived from it; otherwise
    // the result is empty, which publish reports as "not a key file".
    return UpdateSignature::publicKeyOf(key).isEmpty() ? QByteArray() : key;
}

void storeUpdateEntry(Connection& directory, const QString& version, const QByteArray& installer,
                      const QByteArray& signature)
{
    // Firebird's "update or insert … matching (file_id)" replaces the row with file_id 2 when it
    // exists and inserts it otherwise, so there is only ever one update entry. The signature is
    // stored in its text form.
    directory.statement(
        u"update or insert into update_files (file_id, file_name, version_number, update_file, "
        u"update_signature) values ('2', 'online_update.exe', :V, :F, :S) matching (file_id)"_s,
        {{u"V"_s, version}, {u"F"_s, installer}, {u"S"_s, UpdateSignature::toText(signature)}});
}

bool storedEntryVerifies(Connection& directory, const QByteArray& publicKey)
{
    // Both procedures are asked for FILE_ID 2, the row storeUpdateEntry writes.
    const Params entry{{u"FILE_ID"_s, u"2"_s}};
    // The installer bytes come from the first row's UPDATE_FILE column.
    const QByteArray stored =
        directory.selectProcedure(u"UPDATE_FILE_SEL_FILE"_s, entry).bytes(0, u"UPDATE_FILE"_s);
    const RowSet release = directory.selectProcedure(u"UPDATE_FILE_SEL_SIGNATURE"_s, entry);
    // Version and signature come from a second procedure and are checked together with the stored
    // bytes, so a change to any of the three fails.
    return UpdateSignature::verify(publicKey, release.text(u"VERSION_NUMBER"_s), stored,
                                   UpdateSignature::fromText(release.text(u"UPDATE_SIGNATURE"_s)));
}

namespace {

QByteArray readWhole(const QString& path, const QString& unreadable)
{
    QFile file(path);
    // An empty path is refused before any open is tried; the message gets the path with native
    // separators.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw PublishError(unreadable.arg(QDir::toNativeSeparators(path)));
    return file.readAll();
}

} // namespace

void publish(const Release& release, const QByteArray& trustedKey, const ConnectionParams& owner)
{
    // Checked first, so a malformed version is refused before any file is read.
    if (!isReleaseVersion(release.version))
        throw PublishError(u"버전은 3.1.1.112처럼 점으로 나눈 네 개의 숫자로 입력하세요."_s);
    const QByteArray secretKey =
        secretKeyFromText(readWhole(release.secretKeyPath, u"배포 비밀 키 파일을 읽을 수 없습니다: %1"_s));
    // An empty key means the file's text did not decode to a secret key.
    if (secretKey.isEmpty())
        throw PublishError(
            u"배포 비밀 키 파일이 아닙니다: %1"_s.arg(QDir::toNativeSeparators(release.secretKeyPath)));
    const QByteArray installer = readWhole(release.installerPath, u"설치 파일을 읽을 수 없습니다: %1"_s);
    if (installer.isEmpty())
        throw PublishError(
            u"설치 파일이 비어 있습니다: %1"_s.arg(QDir::toNativeSeparators(release.installerPath)));
    const QByteArray signature = UpdateSignature::sign(secretKey, release.version, installer);
    // A file the program would refuse is never offered to the centers.
    if (!UpdateSignature::verify(trustedKey, release.version, installer, signature))
        throw PublishError(
            u"프로그램의 배포 키로 서명한 파일이 아닙니다. 이 프로그램의 배포 비밀 키 파일을 고르세요."_s);

    // The database is opened only after every check has passed, so a refused release never touches
    // it.
    Connection directory(u"publish"_s);
    directory.open(owner);
    storeUpdateEntry(directory, release.version, installer, signature);
    // A second verification, through the same procedures clients use, catches an entry that was
    // stored differently from what was signed.
    if (!storedEntryVerifies(directory, trustedKey))
        throw PublishError(u"저장한 업데이트를 다시 읽어 서명을 확인하지 못했습니다. 다시 배포하세요."_s);
}

} // namespace UpdatePublishing
