/*
 * Signs and checks update installers with libsodium's Ed25519 detached signatures. sign and verify
 * both build the signed bytes with signedMessage, so they agree byte for byte. Each entry point
 * first needs libsodium's one-time initialisation and checks key and signature sizes, returning
 * empty bytes or false instead of calling libsodium on input of the wrong length. The trusted key
 * is decoded from the build-time define unless setReleasePublicKey has stored another in a
 * process-wide static.
 */
#include "core/UpdateSignature.h"

#include <QtEndian>
#include <sodium.h>

using namespace Qt::StringLiterals;

#ifndef QUELVO_RELEASE_PUBLIC_KEY
#error "the build gives the release public key (QUELVO_RELEASE_PUBLIC_KEY, 64 hex digits)"
#endif

namespace UpdateSignature {

namespace {

// libsodium needs one successful initialisation before its first use.
bool sodiumReady()
{
    // A function-local static: sodium_init runs on the first call only, and its outcome is
    // remembered, so a failed start gives false every time.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray& substitutedKey()
{
    // Empty means no test key has been put in place.
    static QByteArray key;
    return key;
}

void appendWithLength(QByteArray& out, const QByteArray& part)
{
    char length[8];
    // The fixed 8-byte length prefix keeps the border between version and installer from moving.
    // For example, "3.1" becomes 03 00 00 00 00 00 00 00 followed by "3.1".
    qToLittleEndian<quint64>(quint64(part.size()), length);
    out.append(length, sizeof length);
    out.append(part);
}

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

QByteArray signedMessage(const QString& version, const QByteArray& installer)
{
    QByteArray message("Quelvo update signature 1");
    // The zero byte after the label is appended explicitly, because constructing from a C string
    // leaves the terminator out.
    message.append('\0');
    appendWithLength(message, version.toUtf8());
    appendWithLength(message, installer);
    return message;
}

KeyPair makeKeyPair()
{
    KeyPair pair;
    // If libsodium could not start, both keys are empty.
    if (!sodiumReady())
        return pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QByteArray publicKeyOf(const QByteArray& secretKey)
{
    if (!sodiumReady() || secretKey.size() != kSecretKeySize)
        return {};
    QByteArray key(crypto_sign_PUBLICKEYBYTES, '\0');
    // libsodium's 64-byte Ed25519 secret key carries the public key, and this call copies it out.
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(key.data()), bytes(secretKey));
    return key;
}

QByteArray sign(const QByteArray& secretKey, const QString& version, const QByteArray& installer)
{
    if (!sodiumReady() || secretKey.size() != kSecretKeySize)
        return {};
    const QByteArray message = signedMessage(version, installer);
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, bytes(message),
                         quint64(message.size()), bytes(secretKey));
    return signature;
}

bool verify(const QByteArray& publicKey, const QString& version, const QByteArray& installer,
            const QByteArray& signature)
{
    // The sizes are checked first because libsodium reads fixed lengths from these pointers.
    if (!sodiumReady() || publicKey.size() != kPublicKeySize || signature.size() != kSignatureSize)
        return false;
    const QByteArray message = signedMessage(version, installer);
    return crypto_sign_verify_detached(bytes(signature), bytes(message), quint64(message.size()),
                                       bytes(publicKey)) == 0;
}

QString toText(const QByteArray& signature)
{
    return QString::fromLatin1(signature.toHex());
}

QByteArray fromText(const QString& text)
{
    // Exactly 128 characters, two per signature byte.
    if (text.size() != 2 * kSignatureSize)
        return {};
    for (const QChar c : text) {
        // Each character is checked here because QByteArray::fromHex skips invalid characters
        // instead of failing.
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return {};
    }
    return QByteArray::fromHex(text.toLatin1());
}

QByteArray releasePublicKey()
{
    // A key stored by setReleasePublicKey takes precedence over the built-in one.
    if (!substitutedKey().isEmpty())
        return substitutedKey();
    // The define's hex text is decoded once, on the first call that needs it.
    static const QByteArray builtIn = QByteArray::fromHex(QByteArrayLiteral(QUELVO_RELEASE_PUBLIC_KEY));
    return builtIn;
}

void setReleasePublicKey(const QByteArray& publicKey)
{
    substitutedKey() = publicKey;
}

} // namespace UpdateSignature
