#pragma once
// What a window last read from or wrote to each of its files, so that a save can tell a
// file someone else changed since (another instance, an editor) from the window's own.
// A file is known by its absolute path; its stamp is its status (size, modification and
// status change times to the nanosecond, inode) and a hash of its bytes.
//
// The stamp costs no extra read: the file reads and writes of textfile.h note the
// status the file had when they moved its bytes and a hash of those bytes, and remember()
// takes that note while the file's status still matches it. Before a save only the status
// is looked at; only when it differs (a file touched, replaced or rewritten) is the file
// read to compare its bytes.

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>
#include <optional>

namespace quenlo {

// What a file's status says of it: the same status means the same file, untouched. The
// modification time alone is not enough: touch -r and cp -p set it back after an edit at
// the same size. The status change time moves on with every write, rename or time set,
// and no user tool sets it back.
struct FileStatus
{
    qint64 size = -1;
    qint64 modifiedNs = 0; // modification time, ns since the epoch
    quint64 inode = 0;
    quint64 device = 0;
    qint64 changedNs = 0; // status change time, ns since the epoch
    bool operator==(const FileStatus &) const = default;
};

// The status of the regular file at path; empty when there is none.
std::optional<FileStatus> fileStatus(const QString &path);
// The status of a file open as the descriptor fd; empty when it cannot be had.
std::optional<FileStatus> fileStatus(int fd);
// The status of the file at path that was just renamed into place, given its status taken
// (by its descriptor) before the rename. The rename itself moves only the status change
// time on: while the rest is as before, the file is that one and its status is taken now.
FileStatus statusAfterRename(const QString &path, const FileStatus &before);

// A fast 64-bit hash of bytes given in pieces (the pieces do not change it). Meant to tell
// the program's own bytes from others, not to resist someone crafting a collision.
class ContentHash
{
public:
    ContentHash();
    void add(QByteArrayView bytes);
    quint64 result() const;

private:
    void addStripe(const char *p);
    std::array<quint64, 4> m_lanes;
    std::array<char, 32> m_tail{};
    qsizetype m_tailSize = 0;
    quint64 m_total = 0;
};
quint64 contentHash(QByteArrayView bytes);

// Called by the whole-file reads and writes: the file at path had this status when these
// bytes were read from it or written to it.
void noteFileBytes(const QString &path, const FileStatus &status, QByteArrayView bytes);
// The same for a file read in pieces: the hash of all its bytes (status.size of them).
void noteFileHash(const QString &path, const FileStatus &status, quint64 hash);

class FileStamps
{
public:
    // Takes the file as it now is on disk (after a read or a write). A file that cannot
    // be read is forgotten.
    void remember(const QString &path);
    void forget(const QString &path);
    // True when this window read or wrote the file and it now holds other bytes. A file
    // never seen, or one that vanished, is not changed: writing it loses nothing.
    bool changedOnDisk(const QString &path) const;

private:
    struct Stamp
    {
        FileStatus status;
        quint64 hash = 0;
    };
    static QString key(const QString &path);
    QHash<QString, Stamp> m_stamps;
};

// The question before a save replaces such a file.
QString changedOnDiskQuestion(const QString &path);

} // namespace quenlo
