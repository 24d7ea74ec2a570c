// Every locale library build in the program folder: its entry points, its texts and its logo.

#include "resources/library/qnvResourceApi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QSet>
#include <QString>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char *const kBuilds[] = {
    "QNVSat409",  "QNVSat40e",  "QNVSat820",  "QNVSat400",  "QNVSat426",  "QNVSat3401",
    "QNVSat408",  "QNVSat40F",  "QNVSat413",  "QNVSatc01",  "QNVSat425",  "QNVSat1809",
    "QNVSatc0c",  "QNVSatc0a",  "QNVSat40c",  "QNVSat809",  "QNVSat813",  "QNVSat407",
    "QNVSat412",  "QNVSat040e", "QNVSat0820", "QNVSatc07",  "QNVSat340a", "QNVSat1038",
    "QNVSat41f",  "QNVSat3001", "QNVSat001",  "QNVSat402",  "QNVSat1049", "QNVSat420",
    "QNVSat816",  "QNVSat3801", "QNVSat0400", "QNVSat80a",  "QNVSat100c", "QNVSat807",
    "QNVSat410",  "QNVSatc09",  "QNVSat416",  "QNVSat0420", "QNVSat418",  "QNVSat419",
    "QNVSat0800", "QNVSat41d",
};

// The builds without the supplier note (id 120).
const std::set<std::string> kWithoutNote = {"QNVSat409", "QNVSat40F", "QNVSatc0a", "QNVSat3801",
                                            "QNVSat410"};

struct Build {
    std::unique_ptr<QLibrary> library;
    const QnvResourceClass *cls = nullptr;
};

Build openBuild(const std::string &name)
{
    Build b;
    const QString path = QDir(qEnvironmentVariable("QUENLO_PROGRAM_DIR"))
                             .filePath(QString::fromStdString(name) + QStringLiteral(".so"));
    b.library = std::make_unique<QLibrary>(path);
    if (!b.library->load())
        return b;
    auto getClass =
        reinterpret_cast<QnvDllGetClassObjectFn>(b.library->resolve("DllGetClassObject"));
    if (getClass)
        getClass((name + ".clsResources").c_str(), &b.cls);
    return b;
}

std::vector<int> stringIds(const QnvResourceClass *cls)
{
    const int32_t *ids = nullptr;
    int32_t count = 0;
    if (cls->GetResourceStringIds(&ids, &count) != QNV_OK)
        return {};
    return std::vector<int>(ids, ids + count);
}

QString text(const QnvResourceClass *cls, int id)
{
    const char16_t *t = nullptr;
    int32_t length = 0;
    if (cls->GetResourceString(id, &t, &length) != QNV_OK)
        return QStringLiteral("<missing>");
    return QString::fromUtf16(t, length);
}

class LocaleLibrary : public ::testing::TestWithParam<const char *> {};

TEST_P(LocaleLibrary, ExportsTheServerEntryPoints)
{
    const std::string name = GetParam();
    Build b = openBuild(name);
    ASSERT_TRUE(b.library->isLoaded()) << b.library->errorString().toStdString();
    ASSERT_NE(b.cls, nullptr);
    EXPECT_EQ(b.cls->structSize, sizeof(QnvResourceClass));
    EXPECT_EQ(b.cls->interfaceVersion, QNV_RESOURCE_INTERFACE_VERSION);
    EXPECT_STREQ(b.cls->buildName, name.c_str());
    EXPECT_EQ(b.cls->className, name + ".clsResources");
    EXPECT_STREQ(b.cls->version, "1.00");

    auto canUnload = reinterpret_cast<QnvDllCanUnloadNowFn>(b.library->resolve("DllCanUnloadNow"));
    auto reg = reinterpret_cast<QnvDllRegisterServerFn>(b.library->resolve("DllRegisterServer"));
    auto unreg = reinterpret_cast<QnvDllUnregisterServerFn>(b.library->resolve("DllUnregisterServer"));
    auto getClass = reinterpret_cast<QnvDllGetClassObjectFn>(b.library->resolve("DllGetClassObject"));
    ASSERT_TRUE(canUnload && reg && unreg && getClass);
    EXPECT_EQ(canUnload(), QNV_OK);
    EXPECT_EQ(reg(), QNV_OK);
    EXPECT_EQ(unreg(), QNV_OK);

    // The class is named without regard to case, and only this build's class is given out.
    const QnvResourceClass *cls = nullptr;
    EXPECT_EQ(getClass(QString::fromStdString(name + ".clsResources").toUpper().toLatin1().constData(), &cls),
              QNV_OK);
    EXPECT_EQ(cls, b.cls);
    EXPECT_EQ(getClass("qnvSat411.clsResources", &cls), QNV_E_CLASS_NOT_AVAILABLE);
    EXPECT_EQ(cls, nullptr);
    EXPECT_EQ(getClass(nullptr, &cls), QNV_E_CLASS_NOT_AVAILABLE);
    EXPECT_EQ(getClass(name.c_str(), nullptr), QNV_E_INVALID_ARG);

    // The plain exports answer as the class does.
    auto getString = reinterpret_cast<QnvGetResourceStringFn>(b.library->resolve("GetResourceString"));
    auto getPicture = reinterpret_cast<QnvGetResourcePictureFn>(b.library->resolve("GetResourcePicture"));
    ASSERT_TRUE(getString && getPicture);
    const char16_t *t = nullptr;
    int32_t length = 0;
    ASSERT_EQ(getString(1001, &t, &length), QNV_OK);
    EXPECT_EQ(QString::fromUtf16(t, length), QStringLiteral("Quenlo"));
    EXPECT_EQ(getString(1001, nullptr, &length), QNV_E_INVALID_ARG);
    EXPECT_EQ(getString(99, &t, &length), QNV_E_RESOURCE_NOT_FOUND);
    const unsigned char *data = nullptr;
    int32_t size = 0;
    EXPECT_EQ(getPicture(32001, &data, &size), QNV_OK);
    EXPECT_EQ(getPicture(32001, &data, nullptr), QNV_E_INVALID_ARG);
}

TEST_P(LocaleLibrary, HoldsTheReferenceTextsAndItsOwnDifferences)
{
    const std::string name = GetParam();
    Build reference = openBuild("QNVSat409");
    Build b = openBuild(name);
    ASSERT_NE(reference.cls, nullptr);
    ASSERT_NE(b.cls, nullptr);

    std::vector<int> expected = stringIds(reference.cls);
    ASSERT_EQ(expected.size(), 591u + 16u);
    const bool hasNote = kWithoutNote.count(name) == 0;
    if (hasNote) {
        expected.push_back(120);
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(stringIds(b.cls), expected);
    if (hasNote) {
        EXPECT_FALSE(text(b.cls, 120).isEmpty());
    }

    for (int id : stringIds(reference.cls)) {
        if (name == "QNVSat419" && (id == 1101 || id == 1102))
            continue;
        EXPECT_EQ(text(b.cls, id), text(reference.cls, id)) << name << " id " << id;
    }
    if (name == "QNVSat419") {
        EXPECT_EQ(text(b.cls, 1101), QStringLiteral("_RU."));
        EXPECT_EQ(text(b.cls, 1102), QStringLiteral("_RU\\"));
    } else {
        EXPECT_EQ(text(b.cls, 1101), QStringLiteral("."));
        EXPECT_EQ(text(b.cls, 1102), QStringLiteral("\\"));
    }
}

TEST_P(LocaleLibrary, HoldsOnlyItsLogo)
{
    const std::string name = GetParam();
    Build b = openBuild(name);
    ASSERT_NE(b.cls, nullptr);
    const unsigned char *data = nullptr;
    int32_t size = 0;
    ASSERT_EQ(b.cls->GetResourcePicture(32001, &data, &size), QNV_OK);
    const QImage logo = QImage::fromData(data, size, "PNG");
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), name == "QNVSatc0a" ? QSize(170, 88) : QSize(68, 53));
    EXPECT_FALSE(logo.hasAlphaChannel());
    for (int id : {0, 1, 1001, 32000, 32002, 32003})
        EXPECT_EQ(b.cls->GetResourcePicture(id, &data, &size), QNV_E_RESOURCE_NOT_FOUND) << id;
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, LocaleLibrary, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<const char *> &build) {
                             return std::string(build.param);
                         });

TEST(LocaleLibraries, AllFortyFourAreInTheProgramFolder)
{
    EXPECT_EQ(std::size(kBuilds), 44u);
    QSet<QString> names;
    for (const char *name : kBuilds)
        names.insert(QString::fromLatin1(name).toLower());
    EXPECT_EQ(names.size(), 44); // no two builds differ by case alone
    const QDir program(qEnvironmentVariable("QUENLO_PROGRAM_DIR"));
    for (const char *name : kBuilds)
        EXPECT_TRUE(QFileInfo(program.filePath(QString::fromLatin1(name) + ".so")).isFile()) << name;
}

} // namespace
