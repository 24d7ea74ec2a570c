#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quenlo {

namespace {
QString g_override;
QString g_installOverride;

// The name a file is copied under until it is whole.
constexpr char kSeedingSuffix[] = ".seeding";

QString exeFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QDir::currentPath() : QFileInfo(exe).absolutePath();
}

QString defaultFolder()
{
    const QByteArray env = qgetenv("QUENLO_PROGRAM_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(QString::fromLocal8Bit(env)).absolutePath());
    QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (user.isEmpty())
        user = QDir::homePath() + QStringLiteral("/.local/share/quenlo");
    return chooseProgramFolder(installFolder(), user);
}
} // namespace

QString installFolder() { return g_installOverride.isEmpty() ? QDir::cleanPath(exeFolder()) : g_installOverride; }

void setInstallFolder(const QString &folder)
{
    g_installOverride = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

bool isSeedDataFile(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.isFile() || fi.isExecutable())
        return false;
    const QString name = fi.fileName();
    // Shared libraries (the locale builds among them) are loaded where they are installed.
    static const QRegularExpression library(QStringLiteral(R"(\.(so(\.\d+)*|dll|dylib)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return !library.match(name).hasMatch() && !name.endsWith(QLatin1String(kSeedingSuffix));
}

bool seedProgramFolder(const QString &from, const QString &to)
{
    bool whole = QDir().mkpath(to);
    const QDir src(from);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (!isSeedDataFile(p))
            continue;
        const QString target = to + u'/' + src.relativeFilePath(p);
        if (QFileInfo::exists(target))
            continue; // seeded before, or the user's own
        // Copied under another name and renamed once whole: a copy cut short (a full
        // disk) never passes for the file and is done again at the next start.
        const QString partial = target + QLatin1String(kSeedingSuffix);
        QFile::remove(partial);
        const bool copied = QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(p, partial)
            && QFile::rename(partial, target);
        if (!copied) {
            QFile::remove(partial);
            whole = false;
        }
    }
    return whole;
}

QString chooseProgramFolder(const QString &install, const QString &user)
{
    if (QFileInfo(install).isWritable())
        return QDir::cleanPath(install);
    // Every start completes what an earlier seed left undone.
    if (seedProgramFolder(install, user))
        return QDir::cleanPath(user);
    // A per-user folder that cannot be written: run from the installed files, read only,
    // rather than from a folder missing some of them.
    if (!QFileInfo(user).isDir() || !QFileInfo(user).isWritable())
        return QDir::cleanPath(install);
    return QDir::cleanPath(user);
}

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
