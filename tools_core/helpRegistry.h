#pragma once
// The help files' side of installation that still means something here: the version text
// of a four-part file version, and the list of registered help files (bare file name ->
// folder) kept in a settings file instead of a system registry.

#include <QString>

namespace quenlo {

// "4.74.8702.00" from 4.74.8702.0: major as is, minor at least two digits; then build and
// revision at least two digits each when build is above 0, else revision at least four.
// Each part is read as a signed 16-bit number, as the version resource holds it.
QString fileVersionText(quint16 major, quint16 minor, quint16 build, quint16 revision);

// A help file name the list accepts: ends in "chm" or "html" without regard to case.
bool isHelpFileName(const QString &name);

// The list of registered help files in an INI settings file, group "HTML Help": one key per
// bare file name, its value the folder that holds the file, ending in "/".
class HelpFileRegistry
{
public:
    explicit HelpFileRegistry(QString settingsPath);

    struct Entry
    {
        QString fileName;    // the registered name as written, empty when not registered
        QString folder;      // ends in "/"
        bool exists = false; // folder + fileName is a file
    };
    // Looks a name or path up by its bare file name, without regard to case.
    Entry check(const QString &nameOrPath) const;

    enum class Outcome { Done, Empty, NotAHelpFile, AlreadyRegistered, NotRegistered, FileMissing, WriteFailed };
    // Records the file's folder under its bare name. A bare name means a file in
    // programFolder; the file must exist.
    Outcome registerFile(const QString &path, const QString &programFolder);
    // Removes the entry of the bare name of nameOrPath.
    Outcome unregisterFile(const QString &nameOrPath);

private:
    QString m_settingsPath;
};

} // namespace quenlo
