#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace quenlo {

namespace {
QString g_override;

// Copies the shipped data beside the executable into a fresh per-user folder.
void seedFrom(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir src(from);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        const QString target = to + u'/' + src.relativeFilePath(p);
        if (fi.isDir())
            QDir().mkpath(target);
        else if (!QFileInfo::exists(target))
            QFile::copy(p, target);
    }
}

QString defaultFolder()
{
    const QByteArray env = qgetenv("QUENLO_PROGRAM_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(QString::fromLocal8Bit(env)).absolutePath());
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QDir::currentPath();
    if (QFileInfo(exeDir).isWritable())
        return QDir::cleanPath(exeDir);
    QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (user.isEmpty())
        user = QDir::homePath() + QStringLiteral("/.local/share/quenlo");
    if (!QFileInfo::exists(user)) {
        QDir().mkpath(user);
        seedFrom(exeDir, user);
    }
    return QDir::cleanPath(user);
}
} // namespace

QString programFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    static const QString folder = defaultFolder();
    return folder;
}

void setProgramFolder(const QString &folder)
{
    g_override = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString joinPath(const QString &base, const QString &piece)
{
    QString p = piece;
    p.replace(u'\\', u'/');
    QString b = base;
    b.replace(u'\\', u'/');
    QString joined = b.isEmpty() ? p : (p.isEmpty() ? b : b + u'/' + p);
    while (joined.contains(QStringLiteral("//")))
        joined.replace(QStringLiteral("//"), QStringLiteral("/"));
    return joined;
}

QString programPath(const QString &piece) { return joinPath(programFolder(), piece); }

QString findFileNoCase(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        return {};
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

bool samePath(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

bool isPlainBaseName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'.'))
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace quenlo
