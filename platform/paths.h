#pragma once
// Where the program's data lives, and path handling that is safe on Linux.

#include <QString>

namespace quenlo {

// The program folder: QUENLO_PROGRAM_DIR when set (tests), else
// chooseProgramFolder(installFolder(), the per-user data folder). Absolute, no
// trailing "/".
QString programFolder();

// The folder the program runs from: the executable's. The locale libraries are loaded
// from here whatever the program folder is.
QString installFolder();
// Overrides the install folder (tests). Empty restores the default.
void setInstallFolder(const QString &folder);

// The program folder for an install folder and a per-user folder: the install folder when
// it is writable (a build tree); else the per-user folder, seeded with the install
// folder's data files (seedProgramFolder) at every start; else, when the per-user folder
// cannot be written and the seed is incomplete, the install folder itself, read only.
QString chooseProgramFolder(const QString &install, const QString &user);

// Copies into `to` every data file of `from` and its subfolders that `to` lacks:
// executables and shared libraries stay where they are installed. Each file is copied
// under a temporary name and renamed once whole, so a seed cut short (a full disk) is
// completed file by file at the next start. False when a file could not be copied.
bool seedProgramFolder(const QString &from, const QString &to);
// True for a file seedProgramFolder copies.
bool isSeedDataFile(const QString &path);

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
