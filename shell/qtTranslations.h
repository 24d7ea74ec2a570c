#pragma once
// Qt's own texts (standard message box buttons, file, print and page set-up dialogs, the
// print preview's toolbar) in the language of the bound localisation build.

#include <QString>

namespace quenlo {

// Replaces the Qt translation installed before with Qt's "qtbase" translation for the
// locale of the bound build (none for English, for no build or for a language Qt's
// translations lack). Windows stay left to right whatever the language: their layouts are
// drawn that way. Returns the locale name loaded ("ru_RU"), empty when none was.
QString installQtTranslations();

} // namespace quenlo
