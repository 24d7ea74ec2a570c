#pragma once
// A program folder of a test's own, laid out from the shipped one (QUENLO_PROGRAM_DIR).

#include "engine/modResource.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quenlo::test {

// The shipped program folder the build lays out.
inline QString shippedProgramFolder() { return qEnvironmentVariable("QUENLO_PROGRAM_DIR"); }

// Lays out a program folder in dir: the English (United States) locale library, linked to
// the shipped one; the given subfolders; and, with withPumps, a copy of the shipped pump
// library. False when any step failed.
inline bool layOutProgramFolder(const QString &dir, const QStringList &subfolders = {}, bool withPumps = false)
{
    const QString shipped = shippedProgramFolder();
    const QString library = findFileNoCase(shipped, localLibraryFileName(0x409));
    if (library.isEmpty())
        return false;
    QDir root(dir);
    if (!QFile::link(library, root.filePath(QFileInfo(library).fileName())))
        return false;
    for (const QString &sub : subfolders)
        if (!root.mkpath(sub))
            return false;
    if (withPumps) {
        if (!root.mkpath(QStringLiteral("pumps")))
            return false;
        const QDir pumps(shipped + QStringLiteral("/pumps"));
        for (const QString &f : pumps.entryList(QDir::Files))
            if (!QFile::copy(pumps.filePath(f), root.filePath(QStringLiteral("pumps/") + f)))
                return false;
    }
    return true;
}

// The same laid out in a temporary folder that lives as long as the object, for a test
// (a GoogleTest fixture) that cannot use the Qt Test macros; check ok() before using it.
class TemporaryProgramFolder
{
public:
    explicit TemporaryProgramFolder(const QStringList &subfolders = {}, bool withPumps = false)
        : m_ok(m_dir.isValid() && layOutProgramFolder(m_dir.path(), subfolders, withPumps))
    { }
    bool ok() const { return m_ok; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_ok;
};

} // namespace quenlo::test
