#pragma once

#include <QByteArray>
#include <QString>

// Signed program updates. The release key signs (Ed25519, libsodium) the version
// text together with the installer's bytes, so that neither can be exchanged for
// another: an old signed installer cannot be passed off as a newer version, and a
// changed or cut file fails the check. The program holds only the public key; the
// secret key stays with whoever publishes releases (tools/release-keygen).
namespace UpdateSignature {

constexpr int kPublicKeySize = 32;
constexpr int kSecretKeySize = 64;
constexpr int kSignatureSize = 64;

struct KeyPair
{
    QByteArray publicKey;
    QByteArray secretKey;
};

// The bytes that are signed: a fixed label, then the version text (UTF-8) and the
// installer, each preceded by its length as 8 bytes little-endian.
QByteArray signedMessage(const QString& version, const QByteArray& installer);

// A fresh key pair from the system's random source.
KeyPair makeKeyPair();
// The public key that belongs to a secret key; empty when the key is malformed.
QByteArray publicKeyOf(const QByteArray& secretKey);
// The detached signature of version and installer; empty when the key is malformed.
QByteArray sign(const QByteArray& secretKey, const QString& version, const QByteArray& installer);
// True when signature is publicKey's signature of exactly this version and installer.
bool verify(const QByteArray& publicKey, const QString& version, const QByteArray& installer,
            const QByteArray& signature);

// The signature as the directory database keeps it (lower-case hex), and back; the
// reading gives empty bytes for anything that is not exactly a signature in hex.
QString toText(const QByteArray& signature);
QByteArray fromText(const QString& text);

// The release public key the program trusts: the one built in, unless a test has
// put its own in place (an empty key brings the built-in one back).
QByteArray releasePublicKey();
void setReleasePublicKey(const QByteArray& publicKey);

} // namespace UpdateSignature
