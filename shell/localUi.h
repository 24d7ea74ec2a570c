#pragma once
// Small helpers every localised window uses: texts that may be missing from a build,
// and the system font that locales with their own script take.

#include <QString>

class QWidget;

namespace quenlo {

// GetLocalString(id), or an empty text when the bound build lacks the id, so that a
// window still opens with that one caption blank.
QString localText(int id);

// True when the bound build's locale marker (text 1101) is not ".": such locales show
// every window in the system GUI font. Also true with no build bound.
bool localeUsesSystemFont();

// The face name of the system GUI font.
QString systemGuiFontFace();

// When localeUsesSystemFont(), gives the window and every widget in it the system GUI
// font face, keeping each one's size and weight; otherwise leaves the design fonts.
void applyLocalFonts(QWidget *window);

} // namespace quenlo
