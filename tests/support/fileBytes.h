#pragma once
// A file's bytes as a test reads them back, and a file touched as a backup tool or touch
// does it.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace quenlo::test {

// Empty when the file cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Moves the file's modification time a minute on, its bytes as they were; false when it
// cannot.
inline bool touchFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite)
        && f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(60), QFileDevice::FileModificationTime);
}

} // namespace quenlo::test
