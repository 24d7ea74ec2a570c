#pragma once
// The program's help. The help pages live in the OnlineHelp folder of the program folder.

#include <QString>

namespace quenlo {

class Quenlo;

// The help page for a topic ("" for the contents): OnlineHelp/<topic>.html, or
// OnlineHelp/index.html for the contents. Empty when the page is not there.
QString helpPagePath(const QString &topic = QString());

// Opens the help page of the topic in a browser child of the main window, or says that
// help is not available when the page is missing.
void showHelp(Quenlo &main, const QString &topic = QString());

} // namespace quenlo
