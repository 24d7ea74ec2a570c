// What a window read or wrote, told apart from a change someone else made on disk since.

#include "platform/fileStamps.h"
#include "platform/textfile.h"
#include "tests/support/fileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

using namespace quenlo;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Sets the file's modification time to the nanosecond (as cp -p or an archive restores it).
void setModifiedNs(const QString &path, qint64 ns)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

qint64 modifiedNs(const QString &path) { return fileStatus(path).value_or(FileStatus{}).modifiedNs; }

// Another program rewrites the file in place a moment later. (A rewrite at the same size
// within the very tick of the file clock the window read or wrote it in leaves the status
// as it was: the status is all a save looks at, so that one would pass unseen.)
void writeLater(const QString &path, const QByteArray &bytes)
{
    const qint64 ns = modifiedNs(path);
    write(path, bytes);
    if (modifiedNs(path) == ns)
        setModifiedNs(path, ns + 20'000'000);
}

// Another program puts a file of its own in place of path (a new inode), keeping the
// old modification time.
void replaceKeepingTime(const QString &path, const QByteArray &bytes)
{
    const qint64 ns = modifiedNs(path);
    const QString other = path + QStringLiteral(".new");
    write(other, bytes);
    setModifiedNs(other, ns);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
}

struct Case
{
    const char *what;
    std::function<void(const QString &)> afterRemember; // what happens to the file since
    bool changed;
};

TEST(FileStamps, ChangedOnDiskOnlyWhenOtherBytesReplacedWhatTheWindowSaw)
{
    const Case cases[] = {
        {"untouched", [](const QString &) {}, false},
        {"rewritten with the same bytes", [](const QString &p) { write(p, "line 1\r\nline 2\r\n"); }, false},
        {"one byte changed, same size", [](const QString &p) { writeLater(p, "line 1\r\nline 3\r\n"); }, true},
        {"grown", [](const QString &p) { write(p, "line 1\r\nline 2\r\nline 3\r\n"); }, true},
        {"emptied", [](const QString &p) { write(p, ""); }, true},
        {"vanished", [](const QString &p) { QFile::remove(p); }, false},
        {"touched", [](const QString &p) { setModifiedNs(p, modifiedNs(p) + 1'500'000'000); }, false},
        {"touched back a nanosecond", [](const QString &p) { setModifiedNs(p, modifiedNs(p) - 1); }, false},
        {"replaced by a copy, its time kept",
         [](const QString &p) { replaceKeepingTime(p, "line 1\r\nline 2\r\n"); }, false},
        // Within the same tick of the clock: the new inode is what tells.
        {"replaced at the same size and time, one byte changed",
         [](const QString &p) { replaceKeepingTime(p, "line 1\r\nline 3\r\n"); }, true},
        {"one byte changed in place, its time a nanosecond on",
         [](const QString &p) {
             const qint64 ns = modifiedNs(p);
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(13);
             f.write("3");
             f.close();
             setModifiedNs(p, ns + 1);
         },
         true},
        // Size, modification time and inode as they were: only the status change time tells.
        {"one byte changed in place, its time set back with touch -r",
         [](const QString &p) { ASSERT_TRUE(test::editSettingTheTimeBack(p, test::SetBackBy::TouchR)); }, true},
        {"an edited copy with its time copied over it with cp -p",
         [](const QString &p) { ASSERT_TRUE(test::editSettingTheTimeBack(p, test::SetBackBy::CopyP)); }, true},
    };
    // The window's own read or write gives the stamp; a file it never moved through them
    // is read for it.
    const std::pair<const char *, std::function<void(const QString &)>> takes[] = {
        {"written by the program", [](const QString &p) { ASSERT_TRUE(writeFileBytes(p, "line 1\r\nline 2\r\n")); }},
        {"read by the program",
         [](const QString &p) {
             write(p, "line 1\r\nline 2\r\n");
             ASSERT_TRUE(readFileBytes(p).has_value());
         }},
        {"read line by line by the program",
         [](const QString &p) {
             write(p, "line 1\r\nline 2\r\n");
             std::optional<LineReader> reader = LineReader::open(p, QStringLiteral("p.qnv"));
             ASSERT_TRUE(reader.has_value());
             while (!reader->atEnd())
                 reader->text();
         }},
        {"its first line read by the program",
         [](const QString &p) {
             write(p, "line 1\r\nline 2\r\n");
             std::optional<LineReader> reader = LineReader::open(p, QStringLiteral("p.qnv"));
             ASSERT_TRUE(reader.has_value());
             reader->text();
         }},
        {"written by another program", [](const QString &p) { write(p, "line 1\r\nline 2\r\n"); }},
    };
    for (const auto &[how, take] : takes) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << how << ", then " << c.what);
            QTemporaryDir dir;
            const QString path = dir.filePath("p.qnv");
            take(path);
            FileStamps stamps;
            stamps.remember(path);
            c.afterRemember(path);
            EXPECT_EQ(stamps.changedOnDisk(path), c.changed);
            // Asking again changes nothing.
            EXPECT_EQ(stamps.changedOnDisk(path), c.changed);
        }
    }
}

// A file another program changed after the program read it, before the window took its
// stamp: the read's note no longer fits, and the stamp is of the file as it is now.
TEST(FileStamps, AFileChangedSinceTheProgramsReadIsTakenAsItIsNow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.qnv");
    ASSERT_TRUE(writeFileBytes(path, "line 1\r\nline 2\r\n"));
    ASSERT_TRUE(readFileBytes(path).has_value());
    write(path, "line 1\r\nline 10\r\n");
    FileStamps stamps;
    stamps.remember(path);
    EXPECT_FALSE(stamps.changedOnDisk(path));
    ASSERT_TRUE(writeFileBytes(path, "line 1\r\nline 2\r\n"));
    EXPECT_TRUE(stamps.changedOnDisk(path));
}

TEST(FileStamps, TheHashDoesNotDependOnThePiecesButOnEveryByte)
{
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes += char(i * 37 + 11);
    EXPECT_EQ(contentHash({}), 0xEF46DB3751D8E999ULL); // XXH64 of nothing
    for (const qsizetype size : {0, 1, 7, 31, 32, 33, 64, 100, 200}) {
        const QByteArrayView whole = QByteArrayView(bytes).first(size);
        const quint64 expected = contentHash(whole);
        for (qsizetype cut = 0; cut <= size; ++cut) {
            for (const qsizetype piece : {qsizetype(1), qsizetype(5), qsizetype(40)}) {
                ContentHash hash;
                hash.add(whole.first(cut));
                for (qsizetype at = cut; at < size; at += piece)
                    hash.add(whole.sliced(at, std::min(piece, size - at)));
                ASSERT_EQ(hash.result(), expected) << size << " bytes cut at " << cut << " in pieces of " << piece;
            }
        }
        for (qsizetype at = 0; at < size; ++at) {
            QByteArray other = whole.toByteArray();
            other[at] = char(other[at] ^ 1);
            ASSERT_NE(contentHash(other), expected) << size << " bytes, bit flipped at " << at;
        }
    }
    EXPECT_NE(contentHash("ab"), contentHash(QByteArrayView("ab\0", 3))); // a trailing zero byte counts
}

TEST(FileStamps, OnlyFilesTheWindowReadOrWroteAreWatched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.qnv");
    write(path, "a\r\n");
    FileStamps stamps;
    EXPECT_FALSE(stamps.changedOnDisk(path)); // never seen: a Save As the dialog asked about
    stamps.remember(path);
    writeLater(path, "b\r\n");
    // Known by the file, not by the spelling of its path.
    EXPECT_TRUE(stamps.changedOnDisk(QDir(dir.path()).filePath("./p.qnv")));
    stamps.remember(path); // written again by the window
    EXPECT_FALSE(stamps.changedOnDisk(path));
    stamps.forget(path);
    write(path, "c\r\n");
    EXPECT_FALSE(stamps.changedOnDisk(path));
    stamps.remember(dir.filePath("missing.qnv")); // nothing to remember
    write(dir.filePath("missing.qnv"), "x");
    EXPECT_FALSE(stamps.changedOnDisk(dir.filePath("missing.qnv")));
}

TEST(FileStamps, TheQuestionNamesTheFile)
{
    const QString text = changedOnDiskQuestion(QStringLiteral("/tmp/North wing.qnv"));
    EXPECT_TRUE(text.contains(QStringLiteral("/tmp/North wing.qnv")));
    EXPECT_TRUE(text.contains(QStringLiteral("Replace it")));
}

} // namespace
