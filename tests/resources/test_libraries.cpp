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

// Each name is both the library file name, without ".so", in the folder named by
// QUENLO_PROGRAM_DIR and one parameter of the LocaleLibrary suite. The list must hold exactly 44
// names, all distinct when case is ignored, as AllFortyFourAreInTheProgramFolder checks.
const char *const kBuilds[] = {
    "QNVSat409",  "QNVSat40e",  "QNVSat820",  "QNVSat400",  "QNVSat426",  "QNVSat3401", "QNVSat408",  "QNVSat40F",
    "QNVSat413",  "QNVSatc01",  "QNVSat425",  "QNVSat1809", "QNVSatc0c",  "QNVSatc0a",  "QNVSat40c",  "QNVSat809",
    "QNVSat813",  "QNVSat407",  "QNVSat412",  "QNVSat040e", "QNVSat0820", "QNVSatc07",  "QNVSat340a", "QNVSat1038",
    "QNVSat41f",  "QNVSat3001", "QNVSat001",  "QNVSat402",  "QNVSat1049", "QNVSat420",  "QNVSat816",  "QNVSat3801",
    "QNVSat0400", "QNVSat80a",  "QNVSat100c", "QNVSat807",  "QNVSat410",  "QNVSatc09",  "QNVSat416",  "QNVSat0420",
    "QNVSat418",  "QNVSat419",  "QNVSat0800", "QNVSat41d",
};

// The builds without the supplier note (id 120).
const std::set<std::string> kWithoutNote = {"QNVSat409", "QNVSat40F", "QNVSatc0a", "QNVSat3801", "QNVSat410"};

// The builds with translated texts: Spanish, Italian, Romanian, Russian.
const std::set<std::string> kTranslated = {"QNVSatc0a", "QNVSat410", "QNVSat418", "QNVSat419"};

// Texts that every build holds as the reference does, translated or not: the product name,
// the folder and font settings, unit symbols, pipe codes and sizes, load file makers.
const int kUntranslatedIds[] = {
    1001, 1100, 1103, 1301, 1530, 1531, 1532, 2205, 2206, 2209, 2210, 2217, 2218, 2220, 2221, 2306, 2307, 2309,
    2310, 2404, 2405, 2409, 2410, 2411, 2412, 2413, 2416, 2417, 2418, 2419, 2420, 2421, 2427, 2428, 2605, 2606,
    2822, 2823, 2844, 2845, 2873, 2874, 3214, 3215, 3306, 3307, 3410, 3411, 3415, 3416, 3417, 3418, 3514, 3515,
    4231, 4232, 4234, 4235, 4264, 5022, 5104, 5105, 5106, 5109, 5111, 9201, 9204, 9205, 9206,
};

// Keeps the loaded library and the class object it handed out together, so a test uses the class
// pointer only while the library that gave it is still held.
struct Build
{
    std::unique_ptr<QLibrary> library;
    // Stays null when the library fails to load, has no DllGetClassObject, or does not fill the
    // pointer; tests check this before using it.
    const QnvResourceClass *cls = nullptr;
};

// Builds the path as the program folder plus name plus ".so", so "QNVSat409" opens
// "<dir>/QNVSat409.so". It never throws. Failures show only as a null cls, and library is always
// set so a test can still print its errorString.
Build openBuild(const std::string &name)
{
    Build b;
    const QString path = QDir(qEnvironmentVariable("QUENLO_PROGRAM_DIR"))
                             .filePath(QString::fromStdString(name) + QStringLiteral(".so"));
    b.library = std::make_unique<QLibrary>(path);
    // Returning here still leaves library set, so the load error can be reported by the caller.
    if (!b.library->load())
        return b;
    // The class asked for is the build name plus ".clsResources", as in "QNVSat409.clsResources".
    // The returned status is ignored; a null cls is the only sign of failure.
    auto getClass = reinterpret_cast<QnvDllGetClassObjectFn>(b.library->resolve("DllGetClassObject"));
    if (getClass)
        getClass((name + ".clsResources").c_str(), &b.cls);
    return b;
}

// Copies the library's id array in the order it gives. Any status other than QNV_OK yields an
// empty vector, so a broken build fails the comparisons instead of reading a null array.
std::vector<int> stringIds(const QnvResourceClass *cls)
{
    const int32_t *ids = nullptr;
    int32_t count = 0;
    if (cls->GetResourceStringIds(&ids, &count) != QNV_OK)
        return {};
    return std::vector<int>(ids, ids + count);
}

// The length counts UTF-16 units, so no terminator is needed. A failed lookup turns into the text
// "<missing>", which then shows up in the mismatch message of the comparing test.
QString text(const QnvResourceClass *cls, int id)
{
    const char16_t *t = nullptr;
    int32_t length = 0;
    if (cls->GetResourceString(id, &t, &length) != QNV_OK)
        return QStringLiteral("<missing>");
    return QString::fromUtf16(t, length);
}

// Runs once per name in kBuilds through INSTANTIATE_TEST_SUITE_P below.
class LocaleLibrary : public ::testing::TestWithParam<const char *>
{ };

TEST_P(LocaleLibrary, ExportsTheServerEntryPoints)
{
    const std::string name = GetParam();
    Build b = openBuild(name);
    ASSERT_TRUE(b.library->isLoaded()) << b.library->errorString().toStdString();
    ASSERT_NE(b.cls, nullptr);
    // The size and interface version in the class let a caller detect a layout that does not match
    // the header it was built with.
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
    // Asking with the name in upper case must give back the very same class object.
    EXPECT_EQ(getClass(QString::fromStdString(name + ".clsResources").toUpper().toLatin1().constData(), &cls), QNV_OK);
    EXPECT_EQ(cls, b.cls);
    // Another build's class is refused, and the out pointer, which held b.cls before this call,
    // must be reset to null.
    EXPECT_EQ(getClass("qnvSat411.clsResources", &cls), QNV_E_CLASS_NOT_AVAILABLE);
    EXPECT_EQ(cls, nullptr);
    EXPECT_EQ(getClass(nullptr, &cls), QNV_E_CLASS_NOT_AVAILABLE);
    // A null out pointer counts as a bad argument, checked even when the name is valid.
    EXPECT_EQ(getClass(name.c_str(), nullptr), QNV_E_INVALID_ARG);

    // The plain exports answer as the class does.
    auto getString = reinterpret_cast<QnvGetResourceStringFn>(b.library->resolve("GetResourceString"));
    auto getPicture = reinterpret_cast<QnvGetResourcePictureFn>(b.library->resolve("GetResourcePicture"));
    ASSERT_TRUE(getString && getPicture);
    const char16_t *t = nullptr;
    int32_t length = 0;
    // Id 1001 holds "Quenlo" in every build, so the same check serves the whole suite.
    ASSERT_EQ(getString(1001, &t, &length), QNV_OK);
    EXPECT_EQ(QString::fromUtf16(t, length), QStringLiteral("Quenlo"));
    EXPECT_EQ(getString(1001, nullptr, &length), QNV_E_INVALID_ARG);
    EXPECT_EQ(getString(99, &t, &length), QNV_E_RESOURCE_NOT_FOUND);
    const unsigned char *data = nullptr;
    int32_t size = 0;
    // Id 32001 is the logo that HoldsOnlyItsLogo decodes.
    EXPECT_EQ(getPicture(32001, &data, &size), QNV_OK);
    EXPECT_EQ(getPicture(32001, &data, nullptr), QNV_E_INVALID_ARG);
}

TEST_P(LocaleLibrary, HoldsTheReferenceTextsAndItsOwnDifferences)
{
    const std::string name = GetParam();
    // QNVSat409 is the reference: its id list and texts are what every other build is measured
    // against.
    Build reference = openBuild("QNVSat409");
    Build b = openBuild(name);
    ASSERT_NE(reference.cls, nullptr);
    ASSERT_NE(b.cls, nullptr);

    std::vector<int> expected = stringIds(reference.cls);
    // and the note of a missing zone file (2877), the program's own texts (9601-9649) and the
    // report database's texts (9651-9667)
    ASSERT_EQ(expected.size(), 591u + 16u + 1u + 21u + 17u);
    // QNVSat409 is itself in kWithoutNote, so id 120 is never in the reference list and has to be
    // added for builds that carry the note.
    const bool hasNote = kWithoutNote.count(name) == 0;
    if (hasNote) {
        expected.push_back(120);
        // Sorting puts 120 in its ascending place. The equality below also needs the build to
        // return its ids in that same order.
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(stringIds(b.cls), expected);
    if (hasNote) {
        EXPECT_FALSE(text(b.cls, 120).isEmpty());
    }

    // Builds not in kTranslated must match the reference text for text, id by id.
    if (kTranslated.count(name) == 0) {
        for (int id : stringIds(reference.cls))
            EXPECT_EQ(text(b.cls, id), text(reference.cls, id)) << name << " id " << id;
    } else {
        // Counts the ids whose text is still the English one; each bool comparison adds 0 or 1.
        int same = 0;
        for (int id : stringIds(reference.cls)) {
            const QString own = text(b.cls, id);
            const QString english = text(reference.cls, id);
            same += own == english;
            // Blanks at either end are part of a text (" Dry" stands indented in its list).
            EXPECT_EQ(own.startsWith(u' '), english.startsWith(u' ')) << name << " id " << id;
            EXPECT_EQ(own.endsWith(u' '), english.endsWith(u' ')) << name << " id " << id;
            EXPECT_EQ(own.endsWith(u':'), english.endsWith(u':')) << name << " id " << id;
            EXPECT_EQ(own.contains(u'\\'), english.contains(u'\\')) << name << " id " << id;
            // Tabs and line breaks are not allowed in a translated text.
            EXPECT_FALSE(own.contains(u'\t') || own.contains(u'\n')) << name << " id " << id;
        }
        // Even translated builds must keep the shared settings and symbols exactly as the
        // reference has them.
        for (int id : kUntranslatedIds)
            EXPECT_EQ(text(b.cls, id), text(reference.cls, id)) << name << " id " << id;
        // Units, symbols and settings aside, the texts are the build's own.
        EXPECT_LT(same, 120) << name;
    }
    // Only QNVSat419 prefixes ids 1101 and 1102 with "_RU"; every other build keeps the plain "."
    // and "\".
    if (name == "QNVSat419") {
        EXPECT_EQ(text(b.cls, 1101), QStringLiteral("_RU."));
        EXPECT_EQ(text(b.cls, 1102), QStringLiteral("_RU\\"));
    } else {
        EXPECT_EQ(text(b.cls, 1101), QStringLiteral("."));
        EXPECT_EQ(text(b.cls, 1102), QStringLiteral("\\"));
    }
}

// Spot checks, opening one library per case. The ASSERT stops the whole test at the first build
// that fails to open.
TEST(LocaleLibraries, TranslatedBuildsAnswerInTheirLanguage)
{
    const struct
    {
        const char *build;
        int id;
        const char16_t *text;
    } cases[] = {
        {"QNVSatc0a", 1002, u"Archivo"},
        {"QNVSatc0a", 2002, u"Calcular"},
        {"QNVSatc0a", 2104, u"Longitud total (m):"},
        {"QNVSatc0a", 3309, u" Seco"},
        {"QNVSatc0a", 5121, u"Septiembre"},
        {"QNVSatc0a", 100, u"Distribuido por"},
        {"QNVSat410", 1005, u"Apri"},
        {"QNVSat410", 2102, u"RAFFRESCAMENTO"},
        {"QNVSat410", 3512, u" Fiume"},
        {"QNVSat410", 2224, u"Acqua"},
        {"QNVSat410", 1402, u"Progettazione di scambiatori geotermici"},
        {"QNVSat418", 1002, u"Fișier"},
        {"QNVSat418", 2224, u"Apă"},
        {"QNVSat418", 3311, u" Umed"},
        {"QNVSat418", 2109, u"Intrare unitate (°C):"},
        {"QNVSat418", 120, u"Cereți distribuitorului local mortarele și țevile vândute în regiunea dvs."},
        {"QNVSat419", 1002, u"Файл"},
        {"QNVSat419", 2103, u"ОТОПЛЕНИЕ"},
        {"QNVSat419", 3508, u" Озеро"},
        {"QNVSat419", 2120, u"Расход системы (L/min):"},
        {"QNVSat419", 1101, u"_RU."},
        {"QNVSat419", 1102, u"_RU\\"},
        {"QNVSat419", 1100, u"\\HelpFiles"},
        {"QNVSat419", 1103, u"Times New Roman"},
        // The English builds are untouched.
        {"QNVSat409", 1002, u"File"},
        {"QNVSat809", 3309, u" Dry"},
        {"QNVSat80a", 2002, u"Calculate"},
        {"QNVSat412", 2224, u"Water"},
        {"QNVSat1049", 1101, u"."},
    };
    for (const auto &c : cases) {
        Build b = openBuild(c.build);
        ASSERT_NE(b.cls, nullptr) << c.build;
        EXPECT_EQ(text(b.cls, c.id), QString::fromUtf16(c.text)) << c.build << " id " << c.id;
    }
}

// The texts the program adds (9601-9649: the report preview, the print progress, a refused
// save) are the translated builds' own, each holding the same %1, %2, %3 as the English one,
// so that what the program fills in lands in every build.
TEST(LocaleLibraries, TheProgramsOwnTextsAreTranslatedWithTheirPlaceholders)
{
    Build reference = openBuild("QNVSat409");
    ASSERT_NE(reference.cls, nullptr);
    // Ids 9601-9649 span 49 numbers, but the reference holds only 21 of them.
    std::vector<int> own;
    for (int id : stringIds(reference.cls))
        if (id >= 9601 && id <= 9649)
            own.push_back(id);
    EXPECT_EQ(own.size(), 21u);
    // Collects each "%" followed by a digit as a two-character token in a multiset, so counts
    // matter and order does not. "Page %1 of %2" gives {"%1", "%2"}, and "%12" yields only "%1".
    const auto placeholders = [](const QString &text) {
        std::multiset<QString> found;
        // The at + 1 < size test skips a "%" that ends the text, so text[at + 1] stays in range.
        for (qsizetype at = text.indexOf(u'%'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'%', at + 1))
            if (text[at + 1].isDigit())
                found.insert(text.mid(at, 2));
        return found;
    };
    // Walks the translated builds in the set's sorted order.
    for (const std::string &name : kTranslated) {
        Build b = openBuild(name);
        ASSERT_NE(b.cls, nullptr) << name;
        for (int id : own) {
            const QString english = text(reference.cls, id);
            const QString translated = text(b.cls, id);
            // Each of the program's own texts must differ from the English one in every translated
            // build.
            EXPECT_NE(translated, english) << name << " id " << id;
            EXPECT_EQ(placeholders(translated), placeholders(english)) << name << " id " << id;
            // A trailing "..." must survive translation whenever the English text has one.
            EXPECT_EQ(translated.endsWith(QStringLiteral("...")), english.endsWith(QStringLiteral("...")))
                << name << " id " << id;
        }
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
    // Decoding is forced as PNG, so data in any other format gives a null image and fails here.
    const QImage logo = QImage::fromData(data, size, "PNG");
    ASSERT_FALSE(logo.isNull());
    // QNVSatc0a carries a 170 by 88 logo; every other build carries a 68 by 53 one.
    EXPECT_EQ(logo.size(), name == "QNVSatc0a" ? QSize(170, 88) : QSize(68, 53));
    EXPECT_FALSE(logo.hasAlphaChannel());
    // Neighbouring ids, zero and a string id must all be refused, so 32001 is the only picture a
    // build holds.
    for (int id : {0, 1, 1001, 32000, 32002, 32003})
        EXPECT_EQ(b.cls->GetResourcePicture(id, &data, &size), QNV_E_RESOURCE_NOT_FOUND) << id;
}

// Uses the build name as the test name suffix, e.g.
// AllBuilds/LocaleLibrary.HoldsOnlyItsLogo/QNVSat409. This works because the names hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(AllBuilds, LocaleLibrary, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<const char *> &build) { return std::string(build.param); });

TEST(LocaleLibraries, AllFortyFourAreInTheProgramFolder)
{
    EXPECT_EQ(std::size(kBuilds), 44u);
    QSet<QString> names;
    for (const char *name : kBuilds)
        names.insert(QString::fromLatin1(name).toLower());
    // Lower-casing first means a pair such as "QNVSat40F" and "QNVSat40f" would collapse into one
    // entry. Class lookup ignores case, so two such builds could not be told apart.
    EXPECT_EQ(names.size(), 44); // no two builds differ by case alone
    const QDir program(qEnvironmentVariable("QUENLO_PROGRAM_DIR"));
    // Checks only that each file exists; loading it is left to the parameterised tests.
    for (const char *name : kBuilds)
        EXPECT_TRUE(QFileInfo(program.filePath(QString::fromLatin1(name) + ".so")).isFile()) << name;
}

} // namespace
