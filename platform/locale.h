#pragma once
// The user's locale as a Windows-style locale id, which picks the localisation library.

#include <QString>

namespace quenlo {

// QUENLO_LCID (hexadecimal, e.g. "419") when set; otherwise the first of LC_ALL,
// LC_MESSAGES, LANG that is set, looked up in the table of known locales ("C" and
// "POSIX" give 0x409). A locale not in the table gives 0, for which no build exists.
int userLocaleId();

// The id for a POSIX locale name such as "de_CH.UTF-8" or "ru_RU"; 0 when unknown.
int localeIdForName(const QString &posixName);

// The id in hexadecimal as the library file names carry it: upper case, no leading
// zeros, no prefix (0x409 -> "409", 0x40E -> "40E").
QString localeIdHex(int id);

} // namespace quenlo
