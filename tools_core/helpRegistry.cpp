/*
 * Formats a four-part file version as text and keeps a list of help files in an INI settings file,
 * mapping each bare file name to its folder. Each registry call opens the settings file afresh and
 * holds no other state. Lookups reduce a name or path to its bare name and match it against the
 * group's keys without regard to case. Registering checks the name, rejects duplicates and
 * requires the file to exist before writing, and both writing calls sync and report through
 * Outcome.
 */
#include "tools_core/helpRegistry.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace quenlo {

namespace {

const QString kGroup = QStringLiteral("HTML Help");

// At least `width` digits, a minus sign in front of them.
QString padded(qint16 value, int width)
{
    // Widening to int first lets -32768 become 32768 instead of overflowing; padded(-5, 2) gives
    // "-05", the sign not counted in the width.
    const QString digits = QString::number(std::abs(int(value))).rightJustified(width, u'0');
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

// Everything after the last "/" or "\".
QString bareName(const QString &nameOrPath)
{
    // lastIndexOf gives -1 when neither separator occurs, so the whole string is kept; a trailing
    // separator yields an empty name.
    const qsizetype cut = std::max(nameOrPath.lastIndexOf(u'/'), nameOrPath.lastIndexOf(u'\\'));
    return nameOrPath.mid(cut + 1);
}

// The key of the list that names `name` without regard to case, empty when none.
QString findKey(QSettings &settings, const QString &name)
{
    settings.beginGroup(kGroup);
    QString found;
    for (const QString &key : settings.childKeys())
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            found = key;
            break;
        }
    // The group is closed before returning, so callers read values by the full group/key path.
    settings.endGroup();
    return found;
}

} // namespace

QString fileVersionText(quint16 major, quint16 minor, quint16 build, quint16 revision)
{
    // Reinterprets the bits as signed, so 65535 reads as -1 and a build above 32767 takes the
    // revision-only branch; (4,74,0,5) gives "4.74.0005".
    const auto s = [](quint16 v) { return qint16(v); };
    QString text = QString::number(s(major)) + u'.' + padded(s(minor), 2) + u'.';
    if (s(build) > 0)
        text += padded(s(build), 2) + u'.' + padded(s(revision), 2);
    else
        text += padded(s(revision), 4);
    return text;
}

bool isHelpFileName(const QString &name)
{
    return name.endsWith(QStringLiteral("chm"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral("html"), Qt::CaseInsensitive);
}

HelpFileRegistry::HelpFileRegistry(QString settingsPath) : m_settingsPath(std::move(settingsPath)) { }

HelpFileRegistry::Entry HelpFileRegistry::check(const QString &nameOrPath) const
{
    Entry entry;
    const QString name = bareName(nameOrPath);
    if (name.isEmpty() || !isHelpFileName(name))
        return entry;
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    const QString key = findKey(settings, name);
    if (key.isEmpty())
        return entry;
    entry.fileName = key;
    entry.folder = settings.value(kGroup + u'/' + key).toString();
    if (isPlainBaseName(key))
        entry.exists = QFileInfo(joinPath(entry.folder, key)).isFile();
    return entry;
}

HelpFileRegistry::Outcome HelpFileRegistry::registerFile(const QString &path, const QString &programFolder)
{
    if (path.isEmpty())
        return Outcome::Empty;
    if (!isHelpFileName(path))
        return Outcome::NotAHelpFile;
    // The duplicate check uses the bare name, so "docs/A.CHM" counts as registered when "a.chm" is
    // listed.
    if (!check(path).fileName.isEmpty())
        return Outcome::AlreadyRegistered;
    const QString name = bareName(path);
    // A bare name is a file of the program folder.
    const QString full = name == path ? joinPath(programFolder, u'/' + name) : joinPath(QString(), path);
    const QFileInfo info(full);
    if (!isPlainBaseName(name) || !info.isFile())
        return Outcome::FileMissing;
    QString folder = QDir::cleanPath(info.absolutePath());
    // cleanPath drops any trailing slash, so one is added to keep the stored folder format.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    settings.setValue(kGroup + u'/' + name, folder);
    // Flushing now lets status() report a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError ? Outcome::Done : Outcome::WriteFailed;
}

HelpFileRegistry::Outcome HelpFileRegistry::unregisterFile(const QString &nameOrPath)
{
    if (nameOrPath.isEmpty())
        return Outcome::Empty;
    if (!isHelpFileName(nameOrPath))
        return Outcome::NotAHelpFile;
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    const QString key = findKey(settings, bareName(nameOrPath));
    if (key.isEmpty())
        return Outcome::NotRegistered;
    settings.remove(kGroup + u'/' + key);
    settings.sync();
    return settings.status() == QSettings::NoError ? Outcome::Done : Outcome::WriteFailed;
}

} // namespace quenlo
