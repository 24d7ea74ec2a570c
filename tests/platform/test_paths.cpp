#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quenlo;

namespace {
void touch(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}
} // namespace

TEST(JoinPath, BackslashPiecesBecomeSlashes)
{
    const struct { const char *base, *piece, *expected; } cases[] = {
        {"/opt/q", "\\pumps\\", "/opt/q/pumps/"},
        {"/opt/q", "\\pumps\\PumpList.qnv", "/opt/q/pumps/PumpList.qnv"},
        {"/opt/q/", "/pumps/", "/opt/q/pumps/"},
        {"/opt/q", "zones", "/opt/q/zones"},
        {"/opt/q", "\\HelpFiles\\ConversionTable.html", "/opt/q/HelpFiles/ConversionTable.html"},
        {"/opt/q", "", "/opt/q"},
        {"", "\\Data\\qnv.mdb", "/Data/qnv.mdb"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(joinPath(c.base, c.piece), QString::fromLatin1(c.expected)) << c.piece;
}

TEST(ProgramFolder, OverrideAndPaths)
{
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    EXPECT_EQ(programFolder(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(programPath("\\work files"), QDir::cleanPath(dir.path()) + "/work files");
    setProgramFolder(QString());
    EXPECT_FALSE(programFolder().isEmpty());
}

TEST(FindFileNoCase, OnlyInsideTheOneFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    touch(dir.filePath("PumpList.qnv"));
    touch(dir.filePath("sub/Hidden.hpd"));
    EXPECT_EQ(findFileNoCase(dir.path(), "PumpList.qnv"), dir.filePath("PumpList.qnv"));
    EXPECT_EQ(findFileNoCase(dir.path(), "pumplist.QNV"), dir.filePath("PumpList.qnv"));
    EXPECT_TRUE(findFileNoCase(dir.path(), "hidden.hpd").isEmpty());
    EXPECT_TRUE(findFileNoCase(dir.path(), "sub/Hidden.hpd").isEmpty());
    EXPECT_TRUE(findFileNoCase(dir.path(), "..").isEmpty());
    EXPECT_TRUE(findFileNoCase(dir.path(), "").isEmpty());
    EXPECT_TRUE(findFileNoCase(dir.filePath("nope"), "x").isEmpty());
}

TEST(SamePath, CanonicalNotSpelling)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    touch(dir.filePath("a.qnv"));
    EXPECT_TRUE(samePath(dir.filePath("a.qnv"), dir.filePath("sub/../a.qnv")));
    EXPECT_TRUE(QFile::link(dir.filePath("a.qnv"), dir.filePath("link.qnv")));
    EXPECT_TRUE(samePath(dir.filePath("a.qnv"), dir.filePath("link.qnv")));
    EXPECT_FALSE(samePath(dir.filePath("a.qnv"), dir.filePath("A.qnv")));
    EXPECT_TRUE(samePath(dir.filePath("new.qnv"), dir.filePath("sub/../new.qnv")));
}

TEST(IsPlainBaseName, RefusesAnythingThatLeavesTheFolder)
{
    for (const char *good : {"Generic WA.hpd", "series1", "a.b.c", "ÄÖ.hpd"})
        EXPECT_TRUE(isPlainBaseName(QString::fromUtf8(good))) << good;
    for (const char *bad : {"", "../x.hpd", "a/b", "a\\b", "c:x", ".hidden", "..", "tab\there"})
        EXPECT_FALSE(isPlainBaseName(QString::fromUtf8(bad))) << bad;
}
