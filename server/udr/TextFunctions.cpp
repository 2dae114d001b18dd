// Texts kept whole on the server: the engine calls these functions (declared in
// functions.sql) from the competition database's checks, so that what a client
// stores is composed (NFC), holds no control, format or noncharacter code point,
// shows something when it is a name, and that an e-mail address is compared by a
// key that folds look-alikes together. The Unicode work is ICU's (the library the
// engine itself uses for its collations): normalisation (unorm2), character
// properties (uchar) and the confusables' skeleton of UTS #39 (uspoof).
//
// ICU's normalizer instances are process-wide singletons, and a spoof checker
// only read (getSkeleton) may be shared by threads: every attachment of the
// server uses the same ones.

#define FB_UDR_STATUS_TYPE ::Firebird::ThrowStatusWrapper

#include <firebird/UdrCppEngine.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstring>
#include <string>

namespace {

// What quelvo_text_check reports, one bit each (functions.sql names them too).
enum TextFlag : int
{
    kTabOrLineBreak = 1,  // U+0009, U+000A, U+000D
    kControl = 2,         // any other C0 control, DEL, C1 (U+0080-U+009F), U+2028, U+2029
    kDirectionMark = 4,   // Bidi_Control: U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069
    kFormat = 8,          // any other format character (Cf) and the tag characters U+E0000-U+E007F
    kNoncharacter = 16,   // U+FDD0-U+FDEF and every U+xFFFE, U+xFFFF
    kNothingVisible = 32, // not empty, but only blanks, fillers, invisible or combining marks
    kBlank = 64,          // a White_Space character anywhere (U+0020, U+00A0, U+3000, ...)
    kNotComposed = 128,   // not in Normalization Form C
    kMalformed = 256,     // not well-formed UTF-8 (the engine sends only well-formed text)
};

[[noreturn]] void raise(FB_UDR_STATUS_TYPE* status, const char* message)
{
    const ISC_STATUS vector[] = {isc_arg_gds, isc_random, isc_arg_string,
                                 reinterpret_cast<ISC_STATUS>(message), isc_arg_end};
    throw ::Firebird::FbException(status, vector);
}

// A code point that shows nothing by itself: a blank, a Hangul filler or any other
// default-ignorable code point, a mark that combines with what comes before it, a
// control or format character, or the blank braille pattern.
bool invisible(UChar32 c)
{
    if (u_isUWhiteSpace(c) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c == 0x2800)
        return true;
    switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return false;
    }
}

int flagsOf(UChar32 c)
{
    if (c == 0x09 || c == 0x0A || c == 0x0D)
        return kTabOrLineBreak | kBlank;
    int flags = 0;
    if (u_isUWhiteSpace(c))
        flags |= kBlank;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029)
        flags |= kControl;
    else if (u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL))
        flags |= kDirectionMark;
    else if (u_charType(c) == U_FORMAT_CHAR || (c >= 0xE0000 && c <= 0xE007F))
        flags |= kFormat;
    if (u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT))
        flags |= kNoncharacter;
    return flags;
}

// UTF-8 to UTF-16 for ICU; false for ill-formed input.
bool toUtf16(const char* text, unsigned length, std::u16string& out)
{
    UErrorCode error = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strFromUTF8(nullptr, 0, &needed, text, int32_t(length), &error);
    if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error))
        return false;
    out.resize(size_t(needed));
    error = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), needed, nullptr, text, int32_t(length), &error);
    return U_SUCCESS(error);
}

std::string toUtf8(const std::u16string& text)
{
    UErrorCode error = U_ZERO_ERROR;
    int32_t needed = 0;
    const auto* source = reinterpret_cast<const UChar*>(text.data());
    u_strToUTF8(nullptr, 0, &needed, source, int32_t(text.size()), &error);
    std::string out(size_t(needed), '\0');
    error = U_ZERO_ERROR;
    u_strToUTF8(out.data(), needed, nullptr, source, int32_t(text.size()), &error);
    return U_SUCCESS(error) ? out : std::string();
}

std::u16string normalized(const UNormalizer2* form, const std::u16string& text, UErrorCode& error)
{
    const auto* source = reinterpret_cast<const UChar*>(text.data());
    const int32_t needed = unorm2_normalize(form, source, int32_t(text.size()), nullptr, 0, &error);
    if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error))
        return {};
    std::u16string out(size_t(needed), u'\0');
    error = U_ZERO_ERROR;
    unorm2_normalize(form, source, int32_t(text.size()), reinterpret_cast<UChar*>(out.data()), needed,
                     &error);
    return out;
}

const UNormalizer2* nfc(FB_UDR_STATUS_TYPE* status)
{
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* form = unorm2_getNFCInstance(&error);
    if (U_FAILURE(error))
        raise(status, "quelvo_udr: ICU's NFC normalizer is not available");
    return form;
}

// The confusables' skeleton of UTS #39, with ICU's default spoof checker (made
// once); false when ICU could make none.
bool skeleton(FB_UDR_STATUS_TYPE* status, const std::u16string& text, std::u16string& out)
{
    static USpoofChecker* const checker = [] {
        UErrorCode error = U_ZERO_ERROR;
        USpoofChecker* made = uspoof_open(&error);
        return U_SUCCESS(error) ? made : nullptr;
    }();
    if (!checker)
        raise(status, "quelvo_udr: ICU's spoof checker is not available");
    out.clear();
    if (text.empty())
        return true;
    UErrorCode error = U_ZERO_ERROR;
    const auto* source = reinterpret_cast<const UChar*>(text.data());
    const int32_t needed = uspoof_getSkeleton(checker, 0, source, int32_t(text.size()), nullptr, 0, &error);
    if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error))
        return false;
    out.assign(size_t(needed), u'\0');
    error = U_ZERO_ERROR;
    uspoof_getSkeleton(checker, 0, source, int32_t(text.size()), reinterpret_cast<UChar*>(out.data()), needed,
                       &error);
    return U_SUCCESS(error);
}

// Code points in UTF-8 text (well-formed, as the engine passes it).
int32_t codePoints(const std::string& text)
{
    int32_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Sets a VARCHAR of the engine's message to length bytes of text (FbVarChar::set
// takes only a zero-terminated string, and a text may hold U+0000).
template <typename VarChar> void setText(VarChar& field, const char* text, size_t length)
{
    field.length = ISC_USHORT(length);
    std::memcpy(field.str, text, length);
}

// The limits of the functions' VARCHAR results (functions.sql), in characters and
// in bytes of UTF-8.
constexpr size_t kTextBytes = 32764;
constexpr int32_t kKeyChars = 255;
constexpr size_t kKeyBytes = 1020;

} // namespace

// The engine's macros open class bodies that the formatter cannot see.
// clang-format off

// The flags above of a text; 0 for a text without any, NULL for NULL.
FB_UDR_BEGIN_FUNCTION(text_check)
    FB_UDR_MESSAGE(InMessage, (FB_VARCHAR(32764), text));
    FB_UDR_MESSAGE(OutMessage, (FB_INTEGER, flags));

    FB_UDR_EXECUTE_FUNCTION
    {
        (void)context;
        out->flagsNull = in->textNull;
        out->flags = 0;
        if (in->textNull)
            return;
        const auto* bytes = reinterpret_cast<const uint8_t*>(in->text.str);
        const int32_t length = int32_t(in->text.length);
        int flags = 0;
        bool visible = false;
        for (int32_t i = 0; i < length;) {
            UChar32 c = 0;
            U8_NEXT(bytes, i, length, c);
            if (c < 0) {
                flags |= kMalformed;
                continue;
            }
            flags |= flagsOf(c);
            visible = visible || !invisible(c);
        }
        if (length > 0 && !visible)
            flags |= kNothingVisible;
        std::u16string text;
        if ((flags & kMalformed) == 0 && toUtf16(in->text.str, in->text.length, text)) {
            UErrorCode error = U_ZERO_ERROR;
            const UBool composed = unorm2_isNormalized(nfc(status), reinterpret_cast<const UChar*>(text.data()),
                                                       int32_t(text.size()), &error);
            if (U_SUCCESS(error) && !composed)
                flags |= kNotComposed;
        }
        out->flags = flags;
    }
FB_UDR_END_FUNCTION

// The text in Normalization Form C; NULL for NULL. The result is never longer than
// the text, so it fits wherever the text came from: a text that NFC would make
// longer (a few letters, such as U+0958, decompose even in NFC) comes back as it
// was, and quelvo_text_check still finds it not composed.
FB_UDR_BEGIN_FUNCTION(nfc)
    FB_UDR_MESSAGE(InMessage, (FB_VARCHAR(32764), text));
    FB_UDR_MESSAGE(OutMessage, (FB_VARCHAR(32764), text));

    FB_UDR_EXECUTE_FUNCTION
    {
        (void)context;
        out->textNull = in->textNull;
        out->text.length = 0;
        if (in->textNull)
            return;
        setText(out->text, in->text.str, in->text.length);
        std::u16string text;
        if (!toUtf16(in->text.str, in->text.length, text))
            return;
        UErrorCode error = U_ZERO_ERROR;
        const std::u16string composed = normalized(nfc(status), text, error);
        if (U_FAILURE(error))
            return;
        const std::string result = toUtf8(composed);
        if (result.size() <= kTextBytes &&
            codePoints(result) <= codePoints(std::string(in->text.str, in->text.length)))
            setText(out->text, result.data(), result.size());
    }
FB_UDR_END_FUNCTION

// The key an e-mail address is compared by: NFKC with case folding (which also
// drops default-ignorable code points such as U+200B and U+00AD), without any
// White_Space character (U+00A0 too), then its confusables' skeleton (UTS #39),
// so that a Cyrillic "о" is a Latin "o". NULL for NULL, for ill-formed text, for
// a text ICU makes no skeleton of and for a key longer than the result's 255
// characters.
FB_UDR_BEGIN_FUNCTION(email_key)
    FB_UDR_MESSAGE(InMessage, (FB_VARCHAR(4000), email));
    FB_UDR_MESSAGE(OutMessage, (FB_VARCHAR(1020), key));

    FB_UDR_EXECUTE_FUNCTION
    {
        (void)context;
        out->keyNull = FB_TRUE;
        out->key.length = 0;
        std::u16string text;
        if (in->emailNull || !toUtf16(in->email.str, in->email.length, text))
            return;
        UErrorCode error = U_ZERO_ERROR;
        const UNormalizer2* folding = unorm2_getNFKCCasefoldInstance(&error);
        if (U_FAILURE(error))
            raise(status, "quelvo_udr: ICU's NFKC_Casefold normalizer is not available");
        const std::u16string folded = normalized(folding, text, error);
        if (U_FAILURE(error))
            return;
        std::u16string compact;
        for (int32_t i = 0; i < int32_t(folded.size());) {
            UChar32 c = 0;
            U16_NEXT(folded.data(), i, int32_t(folded.size()), c);
            if (u_isUWhiteSpace(c))
                continue;
            if (U_IS_BMP(c)) {
                compact.push_back(char16_t(c));
            } else {
                compact.push_back(char16_t(U16_LEAD(c)));
                compact.push_back(char16_t(U16_TRAIL(c)));
            }
        }
        std::u16string prototype;
        if (!skeleton(status, compact, prototype))
            return;
        const std::string key = toUtf8(prototype);
        if (key.size() > kKeyBytes || codePoints(key) > kKeyChars)
            return;
        setText(out->key, key.data(), key.size());
        out->keyNull = FB_FALSE;
    }
FB_UDR_END_FUNCTION
// clang-format on
