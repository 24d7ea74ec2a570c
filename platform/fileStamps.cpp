#include "platform/fileStamps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <mutex>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace quenlo {

// ---------------------------------------------------------------- status

#ifdef Q_OS_UNIX
namespace {
std::optional<FileStatus> statusOf(const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1'000'000'000 + qint64(t.tv_nsec); };
    return FileStatus{qint64(st.st_size), ns(st.st_mtim), quint64(st.st_ino), quint64(st.st_dev), ns(st.st_ctim)};
}
} // namespace

std::optional<FileStatus> fileStatus(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return statusOf(st);
}

std::optional<FileStatus> fileStatus(int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    return statusOf(st);
}
#else
// No inode here: the size and the modification time (to the millisecond) tell the status.
std::optional<FileStatus> fileStatus(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return FileStatus{info.size(), info.lastModified().toMSecsSinceEpoch() * 1'000'000, 0, 0,
                      info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000};
}

std::optional<FileStatus> fileStatus(int) { return std::nullopt; }
#endif

FileStatus statusAfterRename(const QString &path, const FileStatus &before)
{
    const std::optional<FileStatus> now = fileStatus(path);
    if (now && now->size == before.size && now->modifiedNs == before.modifiedNs && now->inode == before.inode
        && now->device == before.device && now->changedNs >= before.changedNs)
        return *now;
    // Something else is there now: the status before the rename fits no file, so the
    // next look at it compares its bytes.
    return before;
}

// ---------------------------------------------------------------- hash
// Four independent lanes over 32-byte stripes, then the tail, as XXH64 does it: several
// bytes a cycle, far faster than the disk.

namespace {
constexpr quint64 kP1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr quint64 kP3 = 0x165667B19E3779F9ULL;
constexpr quint64 kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr quint64 kP5 = 0x27D4EB2F165667C5ULL;

constexpr quint64 rotl(quint64 x, int r) { return (x << r) | (x >> (64 - r)); }
constexpr quint64 mixLane(quint64 acc, quint64 input) { return rotl(acc + input * kP2, 31) * kP1; }
constexpr quint64 merge(quint64 acc, quint64 lane) { return (acc ^ mixLane(0, lane)) * kP1 + kP4; }

quint64 read64(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}
quint32 read32(const char *p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}
} // namespace

ContentHash::ContentHash() : m_lanes{kP1 + kP2, kP2, 0, 0 - kP1} { }

void ContentHash::addStripe(const char *p)
{
    for (std::size_t i = 0; i < m_lanes.size(); ++i)
        m_lanes[i] = mixLane(m_lanes[i], read64(p + 8 * i));
}

void ContentHash::add(QByteArrayView bytes)
{
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    if (left == 0)
        return;
    m_total += quint64(left);
    if (m_tailSize > 0) {
        const qsizetype take = std::min(left, qsizetype(m_tail.size()) - m_tailSize);
        std::memcpy(m_tail.data() + m_tailSize, p, size_t(take));
        m_tailSize += take;
        p += take;
        left -= take;
        if (m_tailSize < qsizetype(m_tail.size()))
            return;
        addStripe(m_tail.data());
        m_tailSize = 0;
    }
    for (; left >= qsizetype(m_tail.size()); p += m_tail.size(), left -= m_tail.size())
        addStripe(p);
    std::memcpy(m_tail.data(), p, size_t(left));
    m_tailSize = left;
}

quint64 ContentHash::result() const
{
    quint64 h = m_total >= m_tail.size()
        ? merge(merge(merge(merge(rotl(m_lanes[0], 1) + rotl(m_lanes[1], 7) + rotl(m_lanes[2], 12)
                                      + rotl(m_lanes[3], 18),
                                  m_lanes[0]),
                            m_lanes[1]),
                      m_lanes[2]),
                m_lanes[3])
        : kP5;
    h += m_total;
    const char *p = m_tail.data();
    const char *end = p + m_tailSize;
    for (; end - p >= 8; p += 8)
        h = rotl(h ^ mixLane(0, read64(p)), 27) * kP1 + kP4;
    if (end - p >= 4) {
        h = rotl(h ^ (quint64(read32(p)) * kP1), 23) * kP2 + kP3;
        p += 4;
    }
    for (; p < end; ++p)
        h = rotl(h ^ (quint64(quint8(*p)) * kP5), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

quint64 contentHash(QByteArrayView bytes)
{
    ContentHash hash;
    hash.add(bytes);
    return hash.result();
}

// ---------------------------------------------------------------- notes of the reads and writes

namespace {

struct Note
{
    FileStatus status;
    quint64 hash = 0;
};

// Only the latest reads and writes matter: a window takes its note right after its own.
constexpr qsizetype kMostNotes = 64;

struct Notes
{
    std::mutex mutex;
    QHash<QString, Note> byPath;
};

Notes &notes()
{
    static Notes n;
    return n;
}

QString absolutePath(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

std::optional<Note> noteFor(const QString &key)
{
    Notes &n = notes();
    const std::lock_guard lock(n.mutex);
    const auto found = n.byPath.constFind(key);
    if (found == n.byPath.cend())
        return std::nullopt;
    return *found;
}

// The file read whole as it is now, in pieces so that a large file is never held whole;
// the status is taken before the first byte, so a change while reading shows in it.
std::optional<Note> readNote(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<FileStatus> status = fileStatus(file.handle());
    if (!status)
        status = fileStatus(path);
    if (!status)
        return std::nullopt;
    ContentHash hash;
    QByteArray block(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        hash.add(QByteArrayView(block.constData(), got));
    }
    return Note{*status, hash.result()};
}

} // namespace

void noteFileBytes(const QString &path, const FileStatus &status, QByteArrayView bytes)
{
    FileStatus noted = status;
    // The bytes are not all the file held (it changed between the status and the read):
    // a status no file has makes the next look compare the bytes.
    if (status.size != bytes.size())
        noted.modifiedNs = -1;
    noteFileHash(path, noted, contentHash(bytes));
}

void noteFileHash(const QString &path, const FileStatus &status, quint64 hash)
{
    const Note note{status, hash};
    const QString key = absolutePath(path);
    Notes &n = notes();
    const std::lock_guard lock(n.mutex);
    if (n.byPath.size() >= kMostNotes && !n.byPath.contains(key))
        n.byPath.clear();
    n.byPath.insert(key, note);
}

// ---------------------------------------------------------------- stamps

QString FileStamps::key(const QString &path) { return absolutePath(path); }

void FileStamps::remember(const QString &path)
{
    const QString k = key(path);
    const std::optional<FileStatus> status = fileStatus(path);
    std::optional<Note> note = status ? noteFor(k) : std::nullopt;
    // The bytes the program read or wrote are what the file holds while its status is
    // the one they were moved with; otherwise the file is read to take it as it is.
    if (status && (!note || note->status != *status))
        note = readNote(path);
    if (!note) {
        m_stamps.remove(k);
        return;
    }
    m_stamps.insert(k, Stamp{note->status, note->hash});
}

void FileStamps::forget(const QString &path) { m_stamps.remove(key(path)); }

bool FileStamps::changedOnDisk(const QString &path) const
{
    const auto known = m_stamps.constFind(key(path));
    if (known == m_stamps.cend())
        return false;
    // Gone, or something else in its place: writing loses no one's file (or fails and says why).
    const std::optional<FileStatus> status = fileStatus(path);
    if (!status)
        return false;
    if (*status == known->status)
        return false;
    if (status->size != known->status.size)
        return true;
    // Touched, replaced or rewritten at the same size: only its bytes can tell.
    const std::optional<Note> now = readNote(path);
    // A file that cannot be read now would fail the write as well; the write says why.
    return now && now->hash != known->hash;
}

QString changedOnDiskQuestion(const QString &path)
{
    return QStringLiteral("%1 was changed on disk since this window read or saved it (by another window, another "
                          "copy of Quenlo or another program).\n\nReplace it with this window's data? Cancel keeps "
                          "the file as it is on disk.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

} // namespace quenlo
