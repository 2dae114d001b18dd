#pragma once

#include "core/UserError.h"

#include <QByteArray>
#include <QString>

class Connection;
struct ConnectionParams;

// The release side of signed program updates, shared by the release tool
// (tools/release) and the console's publishing dialog: the version's form, the
// secret key file's contents, and the directory database's update entry (FILE_ID 2),
// written and read back the way the program reads it at sign-in.
namespace UpdatePublishing {

// Four dot-separated parts of one to five digits each, as 3.1.1.112.
bool isReleaseVersion(const QString& version);

// The secret key a key file holds (hex, as the release tool's keygen writes it);
// empty when the text holds no secret key.
QByteArray secretKeyFromText(const QByteArray& text);

// Stores installer, version and signature as the update entry. The connection must
// be allowed to write UPDATE_FILES (the database owner's).
void storeUpdateEntry(Connection& directory, const QString& version, const QByteArray& installer,
                      const QByteArray& signature);

// Reads the update entry through the client's procedures, as the program does,
// and checks its signature with publicKey: true when it verifies.
bool storedEntryVerifies(Connection& directory, const QByteArray& publicKey);

// A publication refused, in one Korean sentence.
class PublishError : public UserError
{
public:
    using UserError::UserError;
};

// What the console publishes: the installer, its version and the release secret
// key file that signs it.
struct Release
{
    QString installerPath;
    QString version;
    QString secretKeyPath;
};

// The console's publication: reads and signs the release, checks the signature
// with trustedKey (the program's release public key) before anything is written,
// then opens the directory database as `owner`, stores the update entry and reads
// it back. Throws PublishError for a refusal before writing (a malformed version,
// an unreadable or empty file, a key that is not the program's), DbError when the
// database refuses, and PublishError when the entry read back does not verify.
void publish(const Release& release, const QByteArray& trustedKey, const ConnectionParams& owner);

} // namespace UpdatePublishing
