#pragma once
// A file's bytes as a test reads them back, and a file touched or edited as a backup tool,
// touch or cp does it.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <sys/stat.h>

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

// The file's status change time in ns since the epoch; -1 when there is no file.
inline qint64 statusChangeNs(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return qint64(st.st_ctim.tv_sec) * 1'000'000'000 + qint64(st.st_ctim.tv_nsec);
}

// Waits (a few ms at most) until the file clock has moved past the file's last status
// change, as it has by the time anyone edits a file the program just read or wrote.
inline bool waitPastStatusChange(const QString &path)
{
    const qint64 since = statusChangeNs(path);
    const QString tick = path + QStringLiteral(".tick");
    for (int tries = 0; tries < 2000; ++tries) {
        {
            QFile f(tick);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("t", 1) != 1)
                return false;
        }
        if (statusChangeNs(tick) > since)
            return QFile::remove(tick);
        QThread::msleep(1);
    }
    return false;
}

// How another program's edit of a file sets its modification time back.
enum class SetBackBy {
    TouchR, // the file edited in place, then touch -r from a copy taken before
    CopyP,  // a copy edited, given the file's time, and copied over it with cp -p
};

// Another program changes one letter or digit of the file, in place at the same size, and
// sets its modification time back to the one it had: size, modification time and inode
// are as before, only the bytes and the status change time tell. False when it cannot.
inline bool editSettingTheTimeBack(const QString &path, SetBackBy how)
{
    const auto run = [](const QString &tool, const QStringList &args) { return QProcess::execute(tool, args) == 0; };
    const auto flipOne = [](const QString &file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadWrite))
            return false;
        QByteArray bytes = f.readAll();
        for (qsizetype i = bytes.size() / 2; i < bytes.size() + bytes.size() / 2; ++i) {
            char &c = bytes[i % bytes.size()];
            if (QChar::isLetterOrNumber(uchar(c))) {
                c = c == '1' ? '2' : c == 'a' ? 'b' : QChar::isDigit(uchar(c)) ? '1' : 'a';
                return f.seek(0) && f.write(bytes) == bytes.size();
            }
        }
        return false;
    };
    const QString other = path + QStringLiteral(".other");
    if (!waitPastStatusChange(path) || !run(QStringLiteral("cp"), {QStringLiteral("-p"), path, other}))
        return false;
    bool done = false;
    if (how == SetBackBy::TouchR)
        done = flipOne(path) && run(QStringLiteral("touch"), {QStringLiteral("-r"), other, path});
    else
        done = flipOne(other) && run(QStringLiteral("touch"), {QStringLiteral("-r"), path, other})
            && run(QStringLiteral("cp"), {QStringLiteral("-p"), other, path});
    return QFile::remove(other) && done;
}

} // namespace quenlo::test
