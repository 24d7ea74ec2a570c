// The text and picture lookup through the locale libraries of the program folder.

#include "engine/modResource.h"
#include "platform/paths.h"
#include "tests/support/programFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

using namespace quenlo;

namespace {

const QString kNoData = QStringLiteral("Error : No Local Data");

// Sets (or clears) one environment variable for the life of the guard.
class EnvGuard
{
public:
    EnvGuard(const char *name, std::optional<std::string> value) : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = std::string(old);
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

// The English table as the project keeps it: id -> text.
std::map<int, QString> readEnglishTable()
{
    std::map<int, QString> table;
    QFile file(QDir(qEnvironmentVariable("QUENLO_SOURCE_DIR")).filePath("resources/strings/en-US.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        const QString quoted = line.mid(tab + 1);
        table[line.left(tab).toInt()] = quoted.mid(1, quoted.size() - 2);
    }
    return table;
}

class ModResourceTest : public ::testing::Test
{
protected:
    void SetUp() override { UnloadLocalLibrary(); }
    void TearDown() override
    {
        UnloadLocalLibrary();
        setFallbackPicture(QImage());
    }

    // Binds the build of a locale through the QUENLO_LCID override, as the program would.
    static bool bindLocale(const char *hex)
    {
        EnvGuard lcid("QUENLO_LCID", std::string(hex));
        return LoadLocalLibrary();
    }
};

TEST_F(ModResourceTest, EnglishTableHoldsEveryTextOfTheReferenceBuild)
{
    const std::map<int, QString> table = readEnglishTable();
    ASSERT_EQ(table.size(), 591u);
    ASSERT_TRUE(bindLocale("409"));
    for (const auto &[id, text] : table)
        EXPECT_EQ(GetLocalString(id), text) << "id " << id;
}

TEST_F(ModResourceTest, ExactTextsKeepTheirBlanksAndDegreeSigns)
{
    ASSERT_TRUE(bindLocale("409"));
    const struct
    {
        int id;
        QString text;
    } cases[] = {
        {1001, QStringLiteral("Quenlo")},
        {3309, QStringLiteral(" Dry")},
        {3511, QStringLiteral(" Reservoir")},
        {1201, QStringLiteral("File already open.  Please close the existing window first.")},
        {2875, QStringLiteral("pump not found in pump list.  No changes made.")},
        {2206, QStringLiteral("\u00B0F")},
        {2110, QStringLiteral("Unit Inlet (\u00B0F):")},
        {2307, QStringLiteral("Btu/(h*ft*\u00B0F)")},
        {1100, QStringLiteral("\\HelpFiles")},
        {1101, QStringLiteral(".")},
        {1102, QStringLiteral("\\")},
        {1103, QStringLiteral("Times New Roman")},
        {2822, QStringLiteral("MBtu/hr")},
        {2823, QStringLiteral("(MBtu/Hr)")},
        {9201, QStringLiteral("#")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetLocalString(c.id), c.text) << "id " << c.id;
    EXPECT_TRUE(GetLocalString(1307).startsWith(QStringLiteral("DISCLAIMER:  This software")));
}

TEST_F(ModResourceTest, ReferenceBuildHoldsTheTableAndTheDistributorBlock)
{
    ASSERT_TRUE(bindLocale("409"));
    EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSat409"));
    int found = 0;
    for (int id = 0; id <= 65535; ++id) {
        try {
            EXPECT_FALSE(GetLocalString(id).isEmpty()) << "id " << id;
            ++found;
        } catch (const ResourceNotFound &e) {
            EXPECT_EQ(e.id(), id);
        }
    }
    // The table, plus 100-110, 152, the four makers' lines, 2877, the program's own texts
    // of 9601-9649 (21) and the report database's notices and its read step, 9651-9667 (17).
    EXPECT_EQ(found, 591 + 16 + 1 + 21 + 17);
    for (int id : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 152, 1303, 1317, 1402, 1403})
        EXPECT_NO_THROW(GetLocalString(id)) << "id " << id;
}

TEST_F(ModResourceTest, UnboundLookupsGiveTheNoDataTextAndTheFallbackPicture)
{
    EXPECT_FALSE(LoadLocalLibrary(0x411));
    EXPECT_FALSE(isLocalLibraryBound());
    EXPECT_TRUE(localLibraryPath().isEmpty());
    for (int id : {1001, 1101, 120, 0, -1, 70000})
        EXPECT_EQ(GetLocalString(id), kNoData) << "id " << id;

    const QImage picture = GetLocalPicture(32001);
    EXPECT_EQ(picture.size(), QSize(68, 53));
    EXPECT_EQ(picture, fallbackPicture());
    EXPECT_EQ(GetLocalPicture(32003), fallbackPicture()); // no error while unbound

    // The shell may hand over the splash window's own picture.
    QImage splash(12, 7, QImage::Format_RGB32);
    splash.fill(Qt::red);
    setFallbackPicture(splash);
    EXPECT_EQ(GetLocalPicture(32001), splash);
    setFallbackPicture(QImage());
    EXPECT_EQ(GetLocalPicture(32001).size(), QSize(68, 53));
}

TEST_F(ModResourceTest, UnknownOrInvalidLocaleIdsBindNothingThemselves)
{
    EXPECT_FALSE(LoadLocalLibrary(0));
    EXPECT_FALSE(LoadLocalLibrary(-0x409));
    EXPECT_FALSE(LoadLocalLibrary(0x411));
    EXPECT_FALSE(isLocalLibraryBound());
}

TEST_F(ModResourceTest, UserLocaleWithoutBuildBindsEnglishUnitedStates)
{
    for (const char *hex : {"0", "411", "zz", "-409"}) {
        UnloadLocalLibrary();
        EXPECT_TRUE(bindLocale(hex)) << hex;
        EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSat409")) << hex;
        EXPECT_EQ(GetLocalString(1101), QStringLiteral(".")) << hex;
    }
}

TEST_F(ModResourceTest, LocaleWithoutBuildBindsTheBuildOfItsLanguage)
{
    const struct
    {
        const char *hex;
        const char *build;
        int boundId;
    } cases[] = {
        {"40a", "QNVSatc0a", 0xC0A},   // Spanish, traditional sort
        {"2c0a", "QNVSatc0a", 0xC0A},  // Spanish (Argentina)
        {"80a", "QNVSat80a", 0x80A},   // a build of its own stays first
        {"1007", "QNVSat407", 0x407},  // German (Luxembourg)
        {"810", "QNVSat410", 0x410},   // Italian (Switzerland)
        {"818", "QNVSat418", 0x418},   // Romanian (Moldova)
        {"819", "QNVSat419", 0x419},   // Russian (Moldova)
        {"401", "QNVSatc01", 0xC01},   // Arabic (Saudi Arabia)
        {"1009", "QNVSat409", 0x409},  // English (Canada)
        {"41a", "QNVSat409", 0x409},   // Croatian: no build of its language
    };
    for (const auto &c : cases) {
        UnloadLocalLibrary();
        EXPECT_TRUE(bindLocale(c.hex)) << c.hex;
        EXPECT_EQ(localLibraryName(), QString::fromLatin1(c.build)) << c.hex;
        EXPECT_EQ(localLibraryLocaleId(), c.boundId) << c.hex;
    }
    UnloadLocalLibrary();
    ASSERT_TRUE(bindLocale("40a"));
    EXPECT_EQ(GetLocalString(1002), QStringLiteral("Archivo"));
}

TEST_F(ModResourceTest, RussianBuildCarriesItsLocaleMarkers)
{
    ASSERT_TRUE(bindLocale("419"));
    EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSat419"));
    EXPECT_EQ(GetLocalString(1101), QStringLiteral("_RU."));
    EXPECT_EQ(GetLocalString(1102), QStringLiteral("_RU\\"));
    EXPECT_EQ(GetLocalString(1100), QStringLiteral("\\HelpFiles"));
    EXPECT_FALSE(GetLocalString(120).isEmpty());
}

TEST_F(ModResourceTest, MissingIdReachesTheCaller)
{
    ASSERT_TRUE(bindLocale("409"));
    try {
        GetLocalString(120); // the supplier note: not in the reference build
        FAIL() << "id 120 should be missing";
    } catch (const ResourceNotFound &e) {
        EXPECT_EQ(e.id(), 120);
        EXPECT_EQ(e.kind(), ResourceNotFound::Kind::Text);
        EXPECT_NE(std::string(e.what()).find("QNVSat409"), std::string::npos);
    }
    try {
        GetLocalPicture(32003); // asked for by the report layouts, held by no build
        FAIL() << "picture 32003 should be missing";
    } catch (const ResourceNotFound &e) {
        EXPECT_EQ(e.id(), 32003);
        EXPECT_EQ(e.kind(), ResourceNotFound::Kind::Picture);
    }
    EXPECT_THROW(GetLocalString(-1), std::runtime_error);
    EXPECT_THROW(GetLocalString(65536), ResourceNotFound);
    EXPECT_THROW(GetLocalPicture(1001), ResourceNotFound);
    // The binding survives a failed lookup.
    EXPECT_EQ(GetLocalString(1001), QStringLiteral("Quenlo"));
}

TEST_F(ModResourceTest, PictureSizes)
{
    const struct
    {
        const char *hex;
        QSize size;
    } cases[] = {
        {"409", QSize(68, 53)},
        {"412", QSize(68, 53)},
        {"419", QSize(68, 53)},
        {"C0A", QSize(170, 88)},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(bindLocale(c.hex)) << c.hex;
        const QImage picture = GetLocalPicture(32001);
        EXPECT_EQ(picture.size(), c.size) << c.hex;
        EXPECT_FALSE(picture.hasAlphaChannel()) << c.hex;
    }
}

TEST_F(ModResourceTest, PosixLocalesBindTheReferenceBuild)
{
    EnvGuard noOverride("QUENLO_LCID", std::nullopt);
    {
        EnvGuard all("LC_ALL", std::string("C"));
        ASSERT_TRUE(LoadLocalLibrary());
        EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSat409"));
        EXPECT_EQ(GetLocalString(1001), QStringLiteral("Quenlo"));
    }
    UnloadLocalLibrary();
    {
        EnvGuard all("LC_ALL", std::nullopt);
        EnvGuard messages("LC_MESSAGES", std::nullopt);
        EnvGuard lang("LANG", std::string("ru_RU.UTF-8"));
        ASSERT_TRUE(LoadLocalLibrary());
        EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSat419"));
    }
}

TEST_F(ModResourceTest, BuildFileIsFoundWhateverTheCaseOfItsDigits)
{
    // 0x40E asks for "QNVSat40E.so"; the build is shipped as QNVSat40e.so.
    EXPECT_EQ(localLibraryFileName(0x40E), QStringLiteral("QNVSat40E.so"));
    ASSERT_TRUE(bindLocale("40e"));
    EXPECT_EQ(QFileInfo(localLibraryPath()).fileName(), QStringLiteral("QNVSat40e.so"));
    EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSat40e"));
    // 0x40F is shipped with a capital F.
    ASSERT_TRUE(LoadLocalLibrary(0x40F));
    EXPECT_EQ(QFileInfo(localLibraryPath()).fileName(), QStringLiteral("QNVSat40F.so"));
    // 0xC0A is shipped as QNVSatc0a.so.
    ASSERT_TRUE(LoadLocalLibrary(0xC0A));
    EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSatc0a"));

    // Files renamed to other spellings are found too.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir program(programFolder());
    ASSERT_TRUE(QFile::copy(program.filePath("QNVSat409.so"), dir.filePath("qnvsat409.so")));
    ASSERT_TRUE(QFile::copy(program.filePath("QNVSat40e.so"), dir.filePath("QNVSAT40E.so")));
    ASSERT_TRUE(LoadLocalLibrary(0x409, dir.path()));
    EXPECT_EQ(QFileInfo(localLibraryPath()).fileName(), QStringLiteral("qnvsat409.so"));
    EXPECT_EQ(GetLocalString(1001), QStringLiteral("Quenlo"));
    ASSERT_TRUE(LoadLocalLibrary(0x40E, dir.path()));
    EXPECT_EQ(QFileInfo(localLibraryPath()).fileName(), QStringLiteral("QNVSAT40E.so"));
    EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSat40e"));
}

TEST_F(ModResourceTest, BuildsWithLeadingZerosAreNeverChosen)
{
    const struct
    {
        int localeId;
        const char *fileName; // nullptr: no build is chosen
    } cases[] = {
        {0x40E, "QNVSat40e.so"}, // not QNVSat040e
        {0x820, "QNVSat820.so"}, // not QNVSat0820
        {0x420, "QNVSat420.so"}, // not QNVSat0420
        {0x1, nullptr},          // QNVSat001 is never chosen
        {0x800, nullptr},        // QNVSat0800 is never chosen
    };
    for (const auto &c : cases) {
        UnloadLocalLibrary();
        const bool bound = LoadLocalLibrary(c.localeId);
        EXPECT_EQ(bound, c.fileName != nullptr) << std::hex << c.localeId;
        if (bound && c.fileName) {
            EXPECT_EQ(QFileInfo(localLibraryPath()).fileName(), QString::fromLatin1(c.fileName));
        }
    }
}

TEST_F(ModResourceTest, FailedBindKeepsTheBuildAlreadyBound)
{
    ASSERT_TRUE(bindLocale("409"));
    EXPECT_FALSE(LoadLocalLibrary(0x411));
    EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSat409"));

    // A file under the right name that answers as another build is refused.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(QDir(programFolder()).filePath("QNVSat419.so"), dir.filePath("QNVSat41D.so")));
    EXPECT_FALSE(LoadLocalLibrary(0x41D, dir.path()));
    EXPECT_EQ(localLibraryName(), QStringLiteral("QNVSat409"));
    EXPECT_EQ(GetLocalString(1101), QStringLiteral("."));

    // Binding the build already bound keeps it usable.
    ASSERT_TRUE(bindLocale("409"));
    EXPECT_EQ(GetLocalString(1001), QStringLiteral("Quenlo"));

    // Rebinding to another locale replaces the build.
    ASSERT_TRUE(bindLocale("419"));
    EXPECT_EQ(GetLocalString(1101), QStringLiteral("_RU."));
    UnloadLocalLibrary();
    EXPECT_EQ(GetLocalString(1101), kNoData);
}

TEST(LocalCharSet, FollowsTheLocaleTable)
{
    const struct
    {
        int localeId;
        int charSet;
    } cases[] = {
        {2052, 134}, {1042, 129}, {1028, 136}, {1041, 128}, {1033, 1}, {0x419, 1}, {0, 1}, {-1, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LocalCharSet(c.localeId), c.charSet) << c.localeId;

    EnvGuard korean("QUENLO_LCID", std::string("412"));
    EXPECT_EQ(LocalCharSet(), 129);
    EnvGuard chinese("QUENLO_LCID", std::string("804"));
    EXPECT_EQ(LocalCharSet(), 134);
}

} // namespace

TEST_F(ModResourceTest, BuildsAreLoadedFromTheInstallNotFromAReadOnlyProgramFolder)
{
    // A per-user program folder that holds only data and cannot be written, and an install
    // folder holding the builds.
    const test::TemporaryProgramFolder install;
    ASSERT_TRUE(install.ok());
    QTemporaryDir user;
    QDir(user.path()).mkpath("pumps");
    QFile::setPermissions(user.path(), QFile::ReadOwner | QFile::ExeOwner);
    setInstallFolder(install.path());
    setProgramFolder(user.path());
    EXPECT_TRUE(LoadLocalLibrary(0x409));
    EXPECT_EQ(GetLocalString(2815), QStringLiteral("Zone"));
    setProgramFolder(QString());
    setInstallFolder(QString());
    QFile::setPermissions(user.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
