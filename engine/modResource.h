#pragma once
// The localised text and picture lookup: binds the locale library of the user's locale
// and answers every request for a caption, message or logo by numeric id.

#include <QImage>
#include <QString>

#include <stdexcept>

namespace quenlo {

// The text every lookup returns while no locale library is bound.
inline constexpr char kNoLocalDataText[] = "Error : No Local Data";

// An id the bound locale library does not hold. Lookups never substitute anything for a
// missing id: the caller decides (show the message, leave a label empty, ...).
class ResourceNotFound : public std::runtime_error
{
public:
    enum class Kind { Text, Picture };
    ResourceNotFound(Kind kind, int id, const QString &buildName);
    Kind kind() const noexcept { return m_kind; }
    int id() const noexcept { return m_id; }

private:
    Kind m_kind;
    int m_id;
};

// Binds the build whose file name carries userLocaleId() in hexadecimal without leading
// zeros ("QNVSat409.so" for 0x409), found in installFolder(), else programFolder(), without
// regard to case, and returns true. With no such build, or a file that does not answer as
// that build, it binds the build of the locale's language (languageBuildId()), else the
// English (United States) build; only when that cannot be
// bound either does it return false and keep whatever was bound before (nothing, at
// start-up). Calling it again with another locale rebinds: the new build replaces the old one.
// Binding a build sets the code page of the text files to its locale's (platform/codepage.h).
bool LoadLocalLibrary();
// The build of exactly the given locale id, searched in installFolder(), then programFolder();
// no fallback.
bool LoadLocalLibrary(int localeId);
// The same for a given locale id, searched in the given folder.
bool LoadLocalLibrary(int localeId, const QString &folder);
// Releases the bound build; lookups then answer as when no build exists.
void UnloadLocalLibrary();

bool isLocalLibraryBound();
// Full path of the bound build's file; empty when none is bound.
QString localLibraryPath();
// The locale id of the bound build (0x419 for "QNVSat419"); 0 when none is bound.
int localLibraryLocaleId();
// Name of the bound build ("QNVSat409"); empty when none is bound.
QString localLibraryName();
// The file name that LoadLocalLibrary looks for, before case is ignored ("QNVSat40E.so").
QString localLibraryFileName(int localeId);

// The text with that id; kNoLocalDataText when no build is bound.
// Throws ResourceNotFound when the bound build lacks the id.
QString GetLocalString(int id);
// GetLocalString(id), or an empty text when the bound build lacks the id.
QString localStringOrEmpty(int id);

// The picture with that id; the fallback picture when no build is bound.
// Throws ResourceNotFound when the bound build lacks the id.
QImage GetLocalPicture(int id);

// The picture that stands in while no build is bound: the splash screen's distributor
// logo. Built in (the program's own logo, 68 x 53) until the shell hands over the splash
// window's picture; a null image restores the built-in one.
void setFallbackPicture(const QImage &picture);
QImage fallbackPicture();

// The font character set of the user's locale (134 simplified Chinese, 129 Korean,
// 136 traditional Chinese, 128 Japanese, 1 any other), given with the system font to
// every control when the locale marker (text 1101) is not ".".
int LocalCharSet();
int LocalCharSet(int localeId);

} // namespace quenlo
