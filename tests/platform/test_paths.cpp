#include "platform/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
    const struct
    {
        const char *base, *piece, *expected;
    } cases[] = {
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

namespace {
// An install folder as it ships: the program, a locale build and data files in folders.
void makeInstall(const QString &root)
{
    QDir(root).mkpath("pumps");
    QDir(root).mkpath("zones");
    for (const char *name :
         {"quenlo", "QNVSat409.so", "qnvbh.ini", "pumps/PumpList.qnv", "pumps/GenericGW.hpd", "zones/Office.zon"}) {
        QFile f(QDir(root).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("contents of ") + name);
    }
    QFile(QDir(root).filePath("quenlo"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
}

QStringList filesUnder(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}
} // namespace

TEST(SeedProgramFolder, OnlyDataFilesAreCopied)
{
    QTemporaryDir install, user;
    makeInstall(install.path());
    ASSERT_TRUE(seedProgramFolder(install.path(), user.filePath("quenlo")));
    // The program and its locale builds are used where they are installed.
    EXPECT_EQ(filesUnder(user.filePath("quenlo")),
              QStringList({"pumps/GenericGW.hpd", "pumps/PumpList.qnv", "qnvbh.ini", "zones/Office.zon"}));
}

TEST(SeedProgramFolder, ASeedCutShortIsCompletedFileByFile)
{
    QTemporaryDir install, user;
    makeInstall(install.path());
    const QDir to(user.path());
    to.mkpath("pumps");
    // The last start copied one file, was cut short inside the next, and the user has
    // since changed the file that was copied.
    touch(to.filePath("pumps/PumpList.qnv"));
    {
        QFile partial(to.filePath("pumps/GenericGW.hpd.seeding"));
        ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
        partial.write("cont");
    }
    ASSERT_TRUE(seedProgramFolder(install.path(), user.path()));
    EXPECT_EQ(filesUnder(user.path()),
              QStringList({"pumps/GenericGW.hpd", "pumps/PumpList.qnv", "qnvbh.ini", "zones/Office.zon"}));
    QFile hpd(to.filePath("pumps/GenericGW.hpd"));
    ASSERT_TRUE(hpd.open(QIODevice::ReadOnly));
    EXPECT_EQ(hpd.readAll(), QByteArray("contents of pumps/GenericGW.hpd"));
    EXPECT_EQ(QFileInfo(to.filePath("pumps/PumpList.qnv")).size(), 0); // the user's file is kept
}

TEST(SeedProgramFolder, AFolderThatCannotBeWrittenRunsFromTheInstall)
{
    QTemporaryDir install, home;
    makeInstall(install.path());
    const QString installPath = QDir::cleanPath(install.path());
    // A per-user folder that can never be made: its parent is a file.
    touch(home.filePath("file"));
    const QString impossible = home.filePath("file/quenlo");
    EXPECT_FALSE(seedProgramFolder(installPath, impossible));
    // The install is read only (else it would be the program folder itself).
    QFile::setPermissions(installPath, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    if (!QFileInfo(installPath).isWritable()) {
        EXPECT_EQ(chooseProgramFolder(installPath, impossible), installPath);

        // A read-only seed folder holding part of a seed: the install's whole data instead.
        const QString readOnly = home.filePath("seed");
        QDir(readOnly).mkpath("pumps");
        touch(readOnly + "/pumps/PumpList.qnv");
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
        if (!QFileInfo(readOnly).isWritable()) {
            EXPECT_EQ(chooseProgramFolder(installPath, readOnly), installPath);
        }
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A writable one is seeded and used.
        const QString fresh = home.filePath("fresh");
        EXPECT_EQ(chooseProgramFolder(installPath, fresh), QDir::cleanPath(fresh));
        EXPECT_TRUE(QFileInfo::exists(fresh + "/pumps/GenericGW.hpd"));
    }
    QFile::setPermissions(installPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A writable install (a build tree) is the program folder.
    EXPECT_EQ(chooseProgramFolder(installPath, impossible), installPath);
}
