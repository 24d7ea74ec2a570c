#pragma once
// Where the program's data lives, and path handling that is safe on Linux.

#include <QString>

namespace quenlo {

// The program folder: QUENLO_PROGRAM_DIR when set (tests), else the executable's
// folder when it is writable (a build tree), else a per-user data folder seeded
// from the files shipped beside the executable on first use. Absolute, no
// trailing "/".
QString programFolder();

// Overrides the program folder (tests, or the shell at start-up). Empty restores the default.
void setProgramFolder(const QString &folder);

// Joins a path piece to a base, turning "\" into "/" and collapsing doubled
// separators: joinPath("/opt/q", "\\pumps\\") == "/opt/q/pumps/".
QString joinPath(const QString &base, const QString &piece);

// joinPath(programFolder(), piece).
QString programPath(const QString &piece);

// The full path of `name` inside `folder`: as written when it exists, otherwise the one
// entry of that folder whose name matches without regard to case. Empty when none.
// Only the one folder is searched; a name holding a separator is refused.
QString findFileNoCase(const QString &folder, const QString &name);

// True when both paths name the same existing file (canonical paths equal), or,
// for paths that do not exist, when their cleaned absolute forms are equal.
bool samePath(const QString &a, const QString &b);

// A plain base file name: not empty, no "/", "\", ":", no leading "." and no control
// characters, so it can only name a file inside the folder it is joined to.
bool isPlainBaseName(const QString &name);

} // namespace quenlo
