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

// The POSIX name of a locale id ("ru_RU" for 0x419, "en_US" for 0x409); empty when unknown.
QString localeNameForId(int id);

// The locale id of the build a locale without a build of its own binds before English: that
// of its language (0xC0A, the translated Spanish build, for Spanish 0x40A, 0x2C0A, ...; 0x407
// for German 0x1007). 0 for a language with a single build or none.
int languageBuildId(int localeId);

// The id in hexadecimal as the library file names carry it: upper case, no leading
// zeros, no prefix (0x409 -> "409", 0x40E -> "40E").
QString localeIdHex(int id);

} // namespace quenlo
