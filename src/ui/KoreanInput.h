#pragma once

class QWidget;

// Switches the input method to Korean (Hangul) input whenever box gets the focus,
// as name boxes want. Only Windows' input method manager (IMM) is told; elsewhere
// this does nothing.
void preferKoreanInput(QWidget* box);
