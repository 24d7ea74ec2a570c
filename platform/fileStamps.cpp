#include "platform/fileStamps.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace quenlo {

namespace {

// The file's hash, read in pieces so that a large file is never held whole.
std::optional<QByteArray> hashOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

} // namespace

QString FileStamps::key(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

void FileStamps::remember(const QString &path)
{
    const QFileInfo info(path);
    const std::optional<QByteArray> hash = info.isFile() ? hashOf(path) : std::nullopt;
    if (!hash) {
        forget(path);
        return;
    }
    m_stamps.insert(key(path), Stamp{info.size(), *hash});
}

void FileStamps::forget(const QString &path) { m_stamps.remove(key(path)); }

bool FileStamps::changedOnDisk(const QString &path) const
{
    const auto known = m_stamps.constFind(key(path));
    if (known == m_stamps.cend())
        return false;
    // Gone, or something else in its place: writing loses no one's file (or fails and says why).
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (info.size() != known->size)
        return true;
    const std::optional<QByteArray> hash = hashOf(path);
    // A file that cannot be read now would fail the write as well; the write says why.
    return hash && *hash != known->hash;
}

QString changedOnDiskQuestion(const QString &path)
{
    return QStringLiteral("%1 was changed on disk since this window read or saved it (by another window, another "
                          "copy of Quenlo or another program).\n\nReplace it with this window's data? Cancel keeps "
                          "the file as it is on disk.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

} // namespace quenlo
