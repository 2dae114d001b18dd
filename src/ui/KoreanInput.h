#pragma once

class QWidget;

// Switches the input method to Korean (Hangul) input whenever box gets the focus,
// as name boxes want. Only Windows' input method manager (IMM) is told; elsewhere
// this does nothing.
void preferKoreanInput(QWidget* box);

class QLineEdit;

// Lets box take digits only: full-width digits (０-９, as a Korean input method
// gives them) become ASCII digits as they are typed or pasted; any other
// character is refused.
void acceptDigitsOnly(QLineEdit* box);
