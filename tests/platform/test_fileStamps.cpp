// What a window read or wrote, told apart from a change someone else made on disk since.

#include "platform/fileStamps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace quenlo;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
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
        {"one byte changed, same size", [](const QString &p) { write(p, "line 1\r\nline 3\r\n"); }, true},
        {"grown", [](const QString &p) { write(p, "line 1\r\nline 2\r\nline 3\r\n"); }, true},
        {"emptied", [](const QString &p) { write(p, ""); }, true},
        {"vanished", [](const QString &p) { QFile::remove(p); }, false},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.qnv");
        write(path, "line 1\r\nline 2\r\n");
        FileStamps stamps;
        stamps.remember(path);
        c.afterRemember(path);
        EXPECT_EQ(stamps.changedOnDisk(path), c.changed) << c.what;
    }
}

TEST(FileStamps, OnlyFilesTheWindowReadOrWroteAreWatched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.qnv");
    write(path, "a\r\n");
    FileStamps stamps;
    EXPECT_FALSE(stamps.changedOnDisk(path)); // never seen: a Save As the dialog asked about
    stamps.remember(path);
    write(path, "b\r\n");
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
