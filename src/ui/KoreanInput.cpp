/*
 * Two helpers for input boxes. On Windows, preferKoreanInput installs a filter that sets the input
 * method's Hangul mode each time the box gets the focus; elsewhere it does nothing.
 * acceptDigitsOnly installs a validator that rewrites full-width digits and refuses any other
 * non-digit character.
 */
#include "ui/KoreanInput.h"

#include "core/TypedText.h"

#include <QLineEdit>
#include <QValidator>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QEvent>
#include <QObject>
// windows.h before imm.h, which needs its types.
#include <windows.h>

#include <imm.h>

namespace {

class KoreanInputFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* widget = static_cast<QWidget*>(watched);
            const HWND window = reinterpret_cast<HWND>(widget->window()->winId());
            // The context belongs to the box's top-level native window; it is released after use,
            // whether or not the status could be read.
            if (HIMC context = ImmGetContext(window)) {
                DWORD conversion = 0, sentence = 0;
                // Only the Hangul flag is added; the other conversion bits and the sentence mode
                // are kept.
                if (ImmGetConversionStatus(context, &conversion, &sentence))
                    ImmSetConversionStatus(context, conversion | IME_CMODE_HANGUL, sentence);
                ImmReleaseContext(window, context);
            }
        }
        // Returning false lets the focus event reach the box as usual.
        return false;
    }
};

} // namespace

void preferKoreanInput(QWidget* box)
{
    // The filter is a child of the box, so it is deleted with it.
    box->installEventFilter(new KoreanInputFilter(box));
}

#else

void preferKoreanInput(QWidget* box)
{
    Q_UNUSED(box);
}

#endif

namespace {

class DigitsValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        // The input is rewritten in place, so the box shows the ASCII form of typed or pasted
        // full-width digits.
        input = asciiDigits(input);
        for (const QChar c : std::as_const(input)) {
            if (c < u'0' || c > u'9')
                return Invalid;
        }
        // Empty input is Acceptable, so the box can be cleared. A non-digit returns Invalid rather
        // than Intermediate, which refuses the edit outright.
        return Acceptable;
    }
};

} // namespace

void acceptDigitsOnly(QLineEdit* box)
{
    box->setValidator(new DigitsValidator(box));
    // The hint asks on-screen keyboards for digits; the validator still does the checking.
    box->setInputMethodHints(box->inputMethodHints() | Qt::ImhDigitsOnly);
}
