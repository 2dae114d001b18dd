// Update signatures: what a release signature accepts and what it refuses.
#include "core/UpdateSignature.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestUpdateSignature : public QObject
{
    Q_OBJECT

private slots:
    void verify_data()
    {
        // Names the single tamper that verify applies before checking; an empty name leaves
        // everything as it was signed.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("valid");
        // Only the untouched case may verify.
        QTest::newRow("as signed") << QString() << true;
        QTest::newRow("one bit of the file") << u"bit"_s << false;
        QTest::newRow("file cut by one byte") << u"cut"_s << false;
        QTest::newRow("a byte appended") << u"append"_s << false;
        // The version is signed together with the file, so a changed version must fail even when
        // the bytes are the same.
        QTest::newRow("another version") << u"version"_s << false;
        // The version is not trimmed before it is checked.
        QTest::newRow("version with a trailing blank") << u"blank"_s << false;
        QTest::newRow("another key") << u"key"_s << false;
        QTest::newRow("signature cut") << u"short signature"_s << false;
        QTest::newRow("no signature") << u"no signature"_s << false;
    }
    void verify()
    {
        QFETCH(QString, change);
        QFETCH(bool, valid);
        // A fresh key pair on each run, so the signature is always one this slot has just made.
        const UpdateSignature::KeyPair pair = UpdateSignature::makeKeyPair();
        // The explicit length keeps the bytes after the embedded NUL, where the const char*
        // constructor would stop.
        const QByteArray file("MZ installer bytes \x00\x01\x02", 23);
        const QString version = u"3.1.1.112"_s;
        QByteArray signature = UpdateSignature::sign(pair.secretKey, version, file);
        QCOMPARE(signature.size(), UpdateSignature::kSignatureSize);
        QByteArray checked = file;
        QString checkedVersion = version;
        QByteArray key = pair.publicKey;
        // Each branch changes exactly one of the file, the version, the key or the signature.
        if (change == u"bit"_s)
            checked[5] = char(checked[5] ^ 0x01);
        else if (change == u"cut"_s)
            checked.chop(1);
        else if (change == u"append"_s)
            checked.append('\0');
        else if (change == u"version"_s)
            checkedVersion = u"3.1.1.113"_s;
        else if (change == u"blank"_s)
            checkedVersion += u' ';
        else if (change == u"key"_s)
            key = UpdateSignature::makeKeyPair().publicKey;
        else if (change == u"short signature"_s)
            signature.chop(1);
        else if (change == u"no signature"_s)
            signature.clear();
        QCOMPARE(UpdateSignature::verify(key, checkedVersion, checked, signature), valid);
    }

    // The version and the file cannot trade bytes: each part carries its length.
    void partsKeptApart()
    {
        // Joined end to end, both pairs spell "1.00.1"; they must differ as messages, so the
        // boundary between version and file is part of what is signed.
        QVERIFY(UpdateSignature::signedMessage(u"1.0"_s, "0.1") !=
                UpdateSignature::signedMessage(u"1.00"_s, ".1"));
    }

    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        // 128 hex digits decode to kSignatureSize bytes, as the check in text requires.
        QTest::newRow("lower-case hex") << QString(128, u'a') << true;
        QTest::newRow("upper-case hex") << QString(128, u'F') << true;
        QTest::newRow("one digit short") << QString(127, u'a') << false;
        QTest::newRow("not hex") << QString(128, u'g') << false;
        // Blanks are not skipped, so two of them make the text unreadable.
        QTest::newRow("with blanks") << (QString(126, u'a') + u"  "_s) << false;
        QTest::newRow("empty") << QString() << false;
    }
    void text()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        // Text that cannot be read gives an empty array, so its size is 0.
        QCOMPARE(UpdateSignature::fromText(text).size(), readable ? UpdateSignature::kSignatureSize : 0);
        if (readable)
            QCOMPARE(UpdateSignature::toText(UpdateSignature::fromText(text)), text.toLower());
    }

    void keys()
    {
        const UpdateSignature::KeyPair pair = UpdateSignature::makeKeyPair();
        // The public key can be derived again from the secret key alone.
        QCOMPARE(UpdateSignature::publicKeyOf(pair.secretKey), pair.publicKey);
        // A secret key of the wrong size gives an empty array, not an error.
        QCOMPARE(UpdateSignature::publicKeyOf("short"), QByteArray());
        // The built-in release key, and a substitute while one is set.
        const QByteArray builtIn = UpdateSignature::releasePublicKey();
        QCOMPARE(builtIn.size(), UpdateSignature::kPublicKeySize);
        // The release key is process-wide state; it is set and then cleared within this slot, so
        // later code sees the built-in key again.
        UpdateSignature::setReleasePublicKey(pair.publicKey);
        QCOMPARE(UpdateSignature::releasePublicKey(), pair.publicKey);
        // An empty key removes the substitute.
        UpdateSignature::setReleasePublicKey({});
        QCOMPARE(UpdateSignature::releasePublicKey(), builtIn);
    }
};

QTEST_GUILESS_MAIN(TestUpdateSignature)
#include "tst_update_signature.moc"
