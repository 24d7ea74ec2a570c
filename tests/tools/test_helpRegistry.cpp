// The version text and the list of registered help files.

#include "tools_core/helpRegistry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quenlo;

TEST(FileVersionText, FormatsLikeTheVersionResource)
{
    // Minor, build and revision print with at least two digits, and a longer build such as 8702
    // keeps all its digits; the major prints as it is.
    EXPECT_EQ(fileVersionText(4, 74, 8702, 0), "4.74.8702.00");
    EXPECT_EQ(fileVersionText(5, 0, 2919, 6307), "5.00.2919.6307");
    // A build of 0 drops the build part and prints the revision with four digits, so revision 0
    // reads 0000.
    EXPECT_EQ(fileVersionText(3, 0, 0, 0), "3.00.0000");
    EXPECT_EQ(fileVersionText(4, 72, 3, 7), "4.72.03.07");
    // Parts above 32767 read as negative 16-bit numbers; build 0 or below takes the
    // revision-only form.
    EXPECT_EQ(fileVersionText(1, 2, 40000, 5), "1.02.0005");
    // 65535 wraps to -1 and the padding comes after the sign, giving -01 where the minor goes.
    EXPECT_EQ(fileVersionText(1, 65535, 1, 1), "1.-01.01.01");
}

namespace {

// Creates the file empty; ASSERT_TRUE can only return from this void helper, so a failed open
// fails the test but the caller still runs on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(HelpFileRegistry, RegisterCheckAndUnregister)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/OnlineHelp");
    ASSERT_TRUE(QDir().mkpath(folder));
    touch(folder + QStringLiteral("/qnv.chm"));
    // The list is kept in help.ini inside the temporary folder, so it starts empty and goes away
    // with the folder.
    HelpFileRegistry list(dir.path() + QStringLiteral("/help.ini"));

    using O = HelpFileRegistry::Outcome;
    // Each refused call names its own reason: an empty path, an extension other than a help
    // file's, or a file not on disk.
    EXPECT_EQ(list.registerFile(QString(), dir.path()), O::Empty);
    EXPECT_EQ(list.registerFile(folder + QStringLiteral("/notes.txt"), dir.path()), O::NotAHelpFile);
    EXPECT_EQ(list.registerFile(folder + QStringLiteral("/missing.chm"), dir.path()), O::FileMissing);
    // A name that is not in the list gives an entry whose fileName is empty.
    EXPECT_TRUE(list.check(QStringLiteral("qnv.chm")).fileName.isEmpty());

    // A full path is stored split into its bare name and its folder.
    EXPECT_EQ(list.registerFile(folder + QStringLiteral("/qnv.chm"), dir.path()), O::Done);
    // Lookup ignores case; the stored name keeps the case it was registered with, and the folder
    // ends in a slash.
    const auto e = list.check(QStringLiteral("QNV.CHM"));
    EXPECT_EQ(e.fileName, "qnv.chm");
    EXPECT_EQ(e.folder, folder + u'/');
    EXPECT_TRUE(e.exists);
    // Already there: nothing written again.
    EXPECT_EQ(list.registerFile(folder + QStringLiteral("/qnv.chm"), dir.path()), O::AlreadyRegistered);

    // The entry survives the file's removal, but no longer names a file.
    QFile::remove(folder + QStringLiteral("/qnv.chm"));
    // exists is judged from the disk each time check runs.
    EXPECT_FALSE(list.check(QStringLiteral("qnv.chm")).exists);

    // Removal goes by the file name alone with case ignored, so another folder and other casing
    // still match.
    EXPECT_EQ(list.unregisterFile(QStringLiteral("/elsewhere/Qnv.chm")), O::Done);
    EXPECT_TRUE(list.check(QStringLiteral("qnv.chm")).fileName.isEmpty());
    // A second removal of the same name reports NotRegistered.
    EXPECT_EQ(list.unregisterFile(QStringLiteral("qnv.chm")), O::NotRegistered);
}

TEST(HelpFileRegistry, BareNameMeansTheProgramFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.path() + QStringLiteral("/Library.chm"));
    HelpFileRegistry list(dir.path() + QStringLiteral("/help.ini"));
    EXPECT_EQ(list.registerFile(QStringLiteral("Library.chm"), dir.path()), HelpFileRegistry::Outcome::Done);
    EXPECT_EQ(list.check(QStringLiteral("library.chm")).folder, dir.path() + u'/');
    // A bare name is looked for in the folder given as the second argument, and Other.chm was
    // never created there.
    EXPECT_EQ(list.registerFile(QStringLiteral("Other.chm"), dir.path()), HelpFileRegistry::Outcome::FileMissing);
}
