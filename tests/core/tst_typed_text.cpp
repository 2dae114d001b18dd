// The rules for typed and pasted text: names cut by characters, composed, and
// refused with hidden characters; full-width digits read as digits.
#include "core/TypedText.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One code point outside the Basic Multilingual Plane, so a QString holds it as two QChar units;
// the rows below show that the limit counts it as one character, not by size().
const QString kEmoji = u"😀"_s;
// "한" typed as its three letters, and a thumb with a skin tone (two code points).
const QString kJamo = u"\u1112\u1161\u11AB"_s;
// Because this is two code points, 29 syllables plus this thumb make 31 characters, which is over
// a limit of 30.
const QString kThumb = u"👍🏽"_s;

} // namespace

class TestTypedText : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a name, the most characters it may keep, and the text cutName must return;
    // QtTest runs cutName once per row and fetches the row's columns through QFETCH.
    void cutName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("cut");
        QTest::newRow("short stays") << u"홍길동"_s << 30 << u"홍길동"_s;
        QTest::newRow("Korean 31 to 30") << u"태"_s.repeated(31) << 30 << u"태"_s.repeated(30);
        // 29 + 1 = 30 characters, exactly the limit, so nothing is cut even though the QString
        // holds 31 units.
        QTest::newRow("29 Korean and an emoji stay whole")
            << u"태"_s.repeated(29) + kEmoji << 30 << u"태"_s.repeated(29) + kEmoji;
        // 31 characters: the emoji is dropped whole, never half of its surrogate pair.
        QTest::newRow("30 Korean and an emoji: the emoji goes")
            << u"태"_s.repeated(30) + kEmoji << 30 << u"태"_s.repeated(30);
        // 62 UTF-16 units become 60, which is 30 whole emoji.
        QTest::newRow("emoji 31 to 30") << kEmoji.repeated(31) << 30 << kEmoji.repeated(30);
        // 29 + 2 = 31 is over 30, and keeping the thumb without its tone is not allowed, so both
        // code points go and 29 characters remain.
        QTest::newRow("a toned thumb is never split")
            << u"태"_s.repeated(29) + kThumb << 30 << u"태"_s.repeated(29);
        // 90 jamo code points compose into 30 syllables, which fit, and the result comes back
        // composed even though nothing was cut.
        QTest::newRow("jamo composed before counting") << kJamo.repeated(30) << 30 << u"한"_s.repeated(30);
        // 93 jamo make 31 syllables once composed, so one syllable is dropped.
        QTest::newRow("jamo 31 to 30 syllables") << kJamo.repeated(31) << 30 << u"한"_s.repeated(30);
    }
    void cutName()
    {
        QFETCH(QString, name);
        QFETCH(int, max);
        QFETCH(QString, cut);
        // The leading :: reaches the free function, which the slot of the same name would
        // otherwise hide.
        QCOMPARE(::cutName(name, max), cut);
        // A check that does not depend on the expected text: whatever comes back must itself fit
        // the limit.
        QVERIFY(characterCount(cut) <= max);
    }

    void nameFault_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fault");
        // The one message for every control or direction character below.
        const QString hidden = u"이름에 탭, 줄바꿈 같은 제어 문자나 글자 방향 표시를 쓸 수 없습니다."_s;
        const QString tooLong = u"이름은 17자 이내로 입력하세요."_s;
        // An empty QString means the name is accepted.
        QTest::newRow("fine") << u"홍길동"_s << QString();
        // Blanks are not trimmed, so two spaces count as a name and not as an empty one.
        QTest::newRow("blanks are text") << u"  "_s << QString();
        QTest::newRow("empty") << QString() << u"이름을 입력하세요."_s;
        // 51 jamo compose to 17 syllables, which is just inside the limit of 17 that nameFault is
        // given.
        QTest::newRow("17 syllables typed as jamo") << kJamo.repeated(17) << QString();
        QTest::newRow("18 syllables typed as jamo") << kJamo.repeated(18) << tooLong;
        // 34 UTF-16 units but 17 characters, so the name is accepted.
        QTest::newRow("17 emoji") << kEmoji.repeated(17) << QString();
        QTest::newRow("18 Korean") << u"홍"_s.repeated(18) << tooLong;
        QTest::newRow("tab") << u"홍\t길동"_s << hidden;
        QTest::newRow("new line") << u"홍길동\n"_s << hidden;
        // NUL is appended as a QChar so that it really ends up inside the string.
        QTest::newRow("NUL") << u"홍"_s + QChar(u'\0') << hidden;
        QTest::newRow("DEL") << u"홍\u007F"_s << hidden;
        QTest::newRow("left-to-right mark") << u"\u200E홍길동"_s << hidden;
        QTest::newRow("right-to-left mark") << u"홍\u200F길동"_s << hidden;
        QTest::newRow("embedding") << u"\u202A홍"_s << hidden;
        QTest::newRow("override") << u"홍길동\u202E"_s << hidden;
        QTest::newRow("isolate") << u"\u2066홍\u2069"_s << hidden;
        QTest::newRow("Arabic letter mark") << u"홍\u061C"_s << hidden;
        // Like the direction marks, the joiner is an invisible format character, yet it is
        // accepted; the refusal covers the listed characters, not every format character.
        QTest::newRow("zero-width joiner is text") << u"👨\u200D👩"_s << QString();
    }
    void nameFault()
    {
        QFETCH(QString, name);
        QFETCH(QString, fault);
        // The label is the word that leads each message, and 17 is the limit that the too-long
        // message quotes.
        QCOMPARE(::nameFault(u"이름"_s, name, 17), fault);
    }

    // The sentences follow the label's last sound: "이름을", "연락처를".
    void nameFaultWords_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("tooLong");
        QTest::newRow("ends in a consonant")
            << u"관장명"_s << u"관장명을 입력하세요."_s << u"관장명은 2자 이내로 입력하세요."_s;
        QTest::newRow("ends in a vowel")
            << u"연락처"_s << u"연락처를 입력하세요."_s << u"연락처는 2자 이내로 입력하세요."_s;
    }
    void nameFaultWords()
    {
        QFETCH(QString, label);
        QFETCH(QString, empty);
        QFETCH(QString, tooLong);
        // An empty name gets the empty-name message whatever the limit is.
        QCOMPARE(::nameFault(label, QString(), 2), empty);
        // "abc" has 3 characters, one more than the limit of 2.
        QCOMPARE(::nameFault(label, u"abc"_s, 2), tooLong);
    }

    void asciiDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        QTest::newRow("ASCII stays") << u"1601013012345"_s << u"1601013012345"_s;
        // Full-width digits become their ASCII digits one for one, so the length stays the same.
        QTest::newRow("full-width") << u"１６０１０１３０１２３４５"_s << u"1601013012345"_s;
        QTest::newRow("mixed") << u"16０1０1"_s << u"160101"_s;
        // Only digits are mapped; the hyphen and the letter pass through as typed.
        QTest::newRow("other characters stay") << u"１-a９"_s << u"1-a9"_s;
    }
    void asciiDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        QCOMPARE(::asciiDigits(typed), read);
    }
};

// Builds main on a QCoreApplication without a GUI; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTypedText)
#include "tst_typed_text.moc"
