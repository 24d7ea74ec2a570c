#pragma once
// What a window last read from or wrote to each of its files, so that a save can tell a
// file someone else changed since (another instance, an editor) from the window's own.
// A file is known by its absolute path; its stamp is its size and a hash of its bytes.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace quenlo {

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
        qint64 size = -1;
        QByteArray hash;
    };
    static QString key(const QString &path);
    QHash<QString, Stamp> m_stamps;
};

// The question before a save replaces such a file.
QString changedOnDiskQuestion(const QString &path);

} // namespace quenlo
