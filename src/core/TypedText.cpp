/*
 * Checks typed names the way the server stores them: composed to NFC and counted in code points.
 * cutName and nameFault both count the composed text with characterCount, so a name cut to a limit
 * passes that limit's length check in nameFault. nameFault reports only the first fault it finds:
 * empty, then hidden characters, then length. It chooses the Korean particle from the label's last
 * syllable.
 */
#include "core/TypedText.h"

#include <QList>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

int characterCount(const QString& text)
{
    // toUcs4 joins each surrogate pair into one code point, so "a😀" counts 2 although its QString
    // size is 3.
    return int(text.toUcs4().size());
}

QString composedName(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C);
}

QString cutName(const QString& name, int maxCharacters)
{
    const QString composed = composedName(name);
    if (characterCount(composed) <= maxCharacters)
        return composed;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, composed);
    qsizetype end = 0;
    int characters = 0;
    // toNextBoundary gives -1 after the last boundary, and that ends the loop.
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        characters += characterCount(composed.mid(end, next - end));
        // Whole graphemes are kept while they fit. With a limit of 2, "가나다" stops at 2 and gives
        // "가나". A grapheme of several code points that would cross the limit is dropped entirely.
        if (characters > maxCharacters)
            break;
        end = next;
    }
    return composed.left(end);
}

bool hasHiddenCharacters(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        // C0 controls and DEL, the Arabic letter mark, the left-to-right and right-to-left marks,
        // the embedding and override marks, and the isolate marks.
        if (c < 0x20 || c == 0x7F || c == 0x061C || c == 0x200E || c == 0x200F ||
            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
            return true;
    }
    return false;
}

QString asciiDigits(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // Full-width digits are contiguous, so the offset from '０' maps each to its ASCII digit.
        if (c >= u'０' && c <= u'９')
            c = QChar(u'0' + (c.unicode() - u'０'));
    }
    return out;
}

QString hiddenCharactersMessage(const QString& label)
{
    return label + u"에 탭, 줄바꿈 같은 제어 문자나 글자 방향 표시를 쓸 수 없습니다."_s;
}

namespace {

// Whether the label's last syllable ends in a consonant: "이름을" but "연락처를".
bool endsInConsonant(const QString& label)
{
    const char16_t last = label.isEmpty() ? 0 : label.back().unicode();
    // In a precomposed Hangul syllable, (code − 0xAC00) % 28 is the final consonant, with 0
    // meaning none. "름" has one, giving "이름을"; "처" has none, giving "연락처를". A non-Hangul or empty
    // label counts as vowel-final.
    return last >= 0xAC00 && last <= 0xD7A3 && (last - 0xAC00) % 28 != 0;
}

} // namespace

QString nameFault(const QString& label, const QString& name, int maxCharacters)
{
    const bool consonant = endsInConsonant(label);
    if (name.isEmpty())
        return label + (consonant ? u"을 입력하세요."_s : u"를 입력하세요."_s);
    if (hasHiddenCharacters(name))
        return hiddenCharactersMessage(label);
    // The length is measured after composition, the same way cutName cuts and the name is stored.
    if (characterCount(composedName(name)) > maxCharacters)
        return u"%1%2 %3자 이내로 입력하세요."_s.arg(label, consonant ? u"은"_s : u"는"_s).arg(maxCharacters);
    return QString();
}
