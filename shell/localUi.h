#pragma once
// Small helpers every localised window uses: texts that may be missing from a build
// (localText.h), and the system font that locales with their own script take.

#include "shell/localText.h"

#include <QString>

class QWidget;

namespace quenlo {

// The face name of the system GUI font.
QString systemGuiFontFace();

// When localeUsesSystemFont(), gives the window and every widget in it the system GUI
// font face, keeping each one's size and weight; otherwise leaves the design fonts.
void applyLocalFonts(QWidget *window);

} // namespace quenlo
