#pragma once

#include <QString>

// Rules for text a user types or pastes before a window stores it. The server
// checks the same things again; the windows say it first and keep what was typed.

// Characters as the server counts them: code points, so an emoji is one.
int characterCount(const QString& text);

// A name as it is stored: composed (NFC), so a syllable typed as its letters
// (jamo) is one character, counted and compared like the syllable typed whole.
QString composedName(const QString& name);

// The name composed and cut to at most maxCharacters characters, never inside a
// character as the eye sees it (a surrogate pair, an emoji with its modifiers).
QString cutName(const QString& name, int maxCharacters);

// Whether the text holds a control character (tab, new line ...) or a mark that
// turns the writing direction, which no name or address may hold.
bool hasHiddenCharacters(const QString& text);

// Full-width digits (as a Korean input method may give them) as ASCII digits;
// every other character unchanged.
QString asciiDigits(const QString& text);

// The first fault of a name (composed) for a column of maxCharacters, as the
// sentence that names it by `label` ("이름", "관장명" ...); empty when none.
QString nameFault(const QString& label, const QString& name, int maxCharacters);

// The sentence for a text with hidden characters, naming it by `label`.
QString hiddenCharactersMessage(const QString& label);
