// The borehole project and defaults files without a window: every field of both layouts
// written and read back, the line positions and counts, comments and fields holding line
// breaks, files of older versions, files cut short, and the write itself.

#include "design/borehole/bhInputs.h"
#include "design/borehole/bhProjectFile.h"
#include "engine/modResource.h"
#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace quenlo;

namespace {

// Checks the borehole project and defaults file formats through free functions: projectFileLines
// and defaultsFileLines turn a project into text lines, parseProjectFile and parseDefaultsFile
// turn lines back and throw FileFormatError naming the file, and saveBoreholeProject and
// loadBoreholeProject add the disk access and report failure in their returned outcome instead.
// Most tests start from fullProject, whose three comment lines put the first design line at D = 18
// + 3 = 21, and assert on absolute line numbers counted from that offset. Fixture files are found
// under the source directory named by QUENLO_SOURCE_DIR, and every test runs under the C locale
// set once in SetUpTestSuite.
QString fixture(const char *name)
{
    return QDir(qEnvironmentVariable("QUENLO_SOURCE_DIR"))
        .filePath(QStringLiteral("tests/design/borehole/data/") + QLatin1String(name));
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a missing file shows up only as
    // empty bytes in the comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A project with every value away from its default, fractions included.
BoreholeProject fullProject()
{
    BoreholeProject p;
    ProjectInfo &i = p.info;
    i.projectName = QStringLiteral("North Campus");
    // The ö is checked later as the single Windows-1252 byte F6 in the written file.
    i.designerName = QStringLiteral("R. Böhm");
    i.currentDate = QDate(2025, 2, 28);
    i.projectStartDate = QDate(2025, 9, 1);
    // A comma and double quotes inside a field; the round trip shows the line format keeps them as
    // they stand.
    i.clientName = QStringLiteral("Campus Estates, \"North\"");
    i.addressLine1 = QStringLiteral("1 Loop Lane");
    i.addressLine2 = QStringLiteral("Building C");
    i.city = QStringLiteral("Lakeside");
    i.state = QStringLiteral("WI");
    i.zip = QStringLiteral("53001");
    i.country = QStringLiteral("USA");
    i.phone = QStringLiteral("+1 555 0100");
    i.fax = QStringLiteral("+1 555 0101");
    i.email = QStringLiteral("design@north.example");
    // Three comment lines: "First line", an empty one and "Third line...", which is why tests
    // built on this project take D = 18 + 3.
    i.comments = QStringLiteral("First line\r\n\r\nThird line, after an empty one");

    BoreholeDesignInputs &in = p.inputs;
    in.inletTemp = {87.25, 41.5};
    in.minflowRate = {2.75, 4.125};
    in.flowRate = 2.85;
    in.inletLoadAirTemp = {68.5, 71.25};
    in.inletLoadWaterTemp = {54.5, 101.5};
    in.fluidType = 3;
    in.percentAntifreeze = 22.5;
    in.fluidSpecificHeat = 0.912345678901;
    in.fluidDensity = 64.0625;
    in.groundTemp = 53.3;
    in.soilConductivity = 1.234567;
    in.soilDiffusivity = 0.8125;
    in.pipeSize = 2;
    in.pipeType = 3;
    in.flowType = 1;
    in.pipeConfiguration = 1;
    in.pipePlacement = 2;
    // The coefficients are taken for placement 2, the same value pipePlacement holds on the line
    // above.
    in.groutShapeCoefficients = groutShapeCoefficientsFor(2);
    in.pipeDiameters = {1.66, 1.38};
    // Values with many digits, such as 19.685039370078741 below, check that the writer keeps
    // enough digits for the read to give back an equal double.
    in.pipeResistance = 0.10583333333333333;
    in.boreholeDiameter = 5.875;
    in.groutConductivity = 0.95;
    in.boreholeResistance = 0.2269318;
    // The 7.5 rows across is a fraction the file must keep; LinePositionsAndCounts finds it at
    // D+39.
    in.patternRows = {7.5, 3};
    in.boresPerLoop = 3;
    in.boreSeparation = 19.685039370078741;
    in.predictionYears = 25.5;
    in.extraPower = {3.0, 2.55, 1.25, 0.9375, 0.75, 1.6, 1.2};
    in.pumpMotorEfficiency = {85.0, 80.0, 75.0};
    in.reservedValues = {1.8, 99.0, 0.5};
    // 1e-7 and -2.5 check that exponent form and negative values also read back.
    in.reservedModeValues = {{{2.0, 3.0}, {0.25, 0.5}, {1e-7, -2.5}}};

    p.fluidName = QStringLiteral("Ethylene Glycol");
    p.activeSeries = QStringLiteral("GenericGX Series");
    p.workingZoneFile = QStringLiteral("campus.zon");
    p.workingZoneDirectory = QStringLiteral("zones");
    p.zoneNumber = 12;
    p.outletTemp = {96.123456, 36.5};
    p.peakLoad = {812.5, 604.25};
    p.unitPower = {61.7, 52.1};
    p.unitCOP = {3.9077765, 3.5679698};
    p.systemCOP = {3.1, 2.9};
    p.systemFlow = {203.1, 151.2};
    p.lengths = {21345.678, 18765.4321};
    p.temperaturePenalty = {2.0625, -1.5};
    p.annualGroundLoad = -34.56789;
    p.linkType = QStringLiteral("frmAvgBlock");
    p.tower = {35, 250.5, 240.25, 47.5, 12.5, 980.75};
    return p;
}

class ProjectFile : public ::testing::Test
{
protected:
    // Runs once before the suite's tests; the C locale makes numbers print with a point, and
    // NumbersUseAPointInEveryLocale switches away and returns to it.
    static void SetUpTestSuite()
    {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(LoadLocalLibrary(0x409));
    }
};

} // namespace

TEST_F(ProjectFile, EveryFieldReadsBackAndWritesTheSameBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const BoreholeProject p = fullProject();
    const QString first = dir.filePath(QStringLiteral("first.qnv"));
    const QString second = dir.filePath(QStringLiteral("second.qnv"));
    const FileOutcome saved = saveBoreholeProject(first, p);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    const ReadResult<BoreholeProject> loaded = loadBoreholeProject(first);
    ASSERT_TRUE(loaded.ok()) << loaded.outcome.message.toStdString();
    const auto &read = loaded.value;
    // The version read is the one the writer stamps, the same 3.0 programFileVersionText gives.
    EXPECT_EQ(read->version, 3.0);
    EXPECT_FALSE(read->olderThan21);
    BoreholeProject expected = p;
    // The whole project is compared first, then its groups, so a failure also shows which group
    // lost a value.
    EXPECT_TRUE(*read == expected);
    EXPECT_TRUE(read->info == p.info);
    EXPECT_TRUE(read->inputs == p.inputs);
    EXPECT_TRUE(read->tower == p.tower);
    // Writing what was read must give the same bytes as the first write, so the read loses nothing
    // the writer uses.
    ASSERT_TRUE(saveBoreholeProject(second, *read).ok());
    EXPECT_EQ(bytesOf(first), bytesOf(second));
    // Windows-1252, CR LF.
    EXPECT_TRUE(bytesOf(first).contains("R. B\xF6hm\r\n"));
}

TEST_F(ProjectFile, LinePositionsAndCounts)
{
    struct Case
    {
        const char *comments;
        int n;
    };
    // Each case pairs comment text with its line count n: an empty text still takes one line, a
    // trailing break adds an empty line ("ends with a break\r\n" is 2), and four lone LFs make 5.
    const Case cases[] = {
        {"", 1},         {"one line", 1}, {"a\r\nb\r\nc", 3}, {"a\nb", 2}, {"a\rb", 2}, {"ends with a break\r\n", 2},
        {"\n\n\n\n", 5},
    };
    for (const Case &c : cases) {
        BoreholeProject p = fullProject();
        p.info.comments = QString::fromUtf8(c.comments);
        const QStringList lines = projectFileLines(p, QStringLiteral("3.0"));
        SCOPED_TRACE(c.comments);
        // 103 fixed lines plus the n comment lines; "a\r\nb\r\nc" gives 106 lines and D = 21.
        ASSERT_EQ(lines.size(), 103 + c.n);
        const int D = 18 + c.n; // line numbers from 1
        auto line = [&](int number) { return lines.at(number - 1); };
        EXPECT_EQ(line(1), QStringLiteral("Quenlo Data File Version 3.0"));
        EXPECT_EQ(line(2), QStringLiteral("Borehole Design"));
        EXPECT_EQ(line(5), QStringLiteral("#2025-02-28#"));
        EXPECT_EQ(line(13), QStringLiteral("USA"));
        EXPECT_EQ(line(16), QStringLiteral("design@north.example"));
        // The comment count is written as plain decimal text.
        EXPECT_EQ(line(17), QString::number(c.n));
        EXPECT_EQ(line(D), QStringLiteral("87.25"));     // cooling inlet
        EXPECT_EQ(line(D + 4), QStringLiteral("1.66"));  // outer diameter
        EXPECT_EQ(line(D + 13), QStringLiteral("1.38")); // inner diameter
        EXPECT_EQ(line(D + 18), QStringLiteral("3"));    // circulation input power
        EXPECT_EQ(line(D + 23), QStringLiteral("3"));    // fluid type
        EXPECT_EQ(line(D + 24), QStringLiteral("Ethylene Glycol"));
        EXPECT_EQ(line(D + 39), QStringLiteral("7.5")); // rows across, a fraction kept
        EXPECT_EQ(line(D + 42), QStringLiteral("3"));   // bores per circuit
        EXPECT_EQ(line(D + 47), QStringLiteral("85"));  // circulation pump efficiency
        EXPECT_EQ(line(D + 48), QStringLiteral("GenericGX Series"));
        EXPECT_EQ(line(D + 51), QStringLiteral("12"));
        EXPECT_EQ(line(D + 58), QStringLiteral("21345.678")); // cooling total length
        EXPECT_EQ(line(D + 59), QStringLiteral("0"));
        EXPECT_EQ(line(D + 67), QStringLiteral("18765.4321"));
        EXPECT_EQ(line(D + 71), QStringLiteral("frmAvgBlock"));
        EXPECT_EQ(line(D + 72), QStringLiteral("35"));
        EXPECT_EQ(line(D + 78), QStringLiteral("80"));     // tower pump efficiency
        EXPECT_EQ(line(D + 79), QStringLiteral("2.0625")); // cooling penalty
        EXPECT_EQ(line(D + 80), QStringLiteral("75"));
        EXPECT_EQ(line(D + 81), QStringLiteral("-1.5"));
        // The last line is D+85 = 103 + n, the size asserted above.
        EXPECT_EQ(line(D + 85), QStringLiteral("1.2")); // tower fan power, the last line
        // The comments read back as their lines joined by CR LF.
        const BoreholeProject back = parseProjectFile(lines, QStringLiteral("x.qnv"));
        // A lone LF or CR comes back as CR LF, since each line is read separately and joined with
        // CR LF.
        EXPECT_EQ(back.info.comments, commentLines(p.info.comments).join(QStringLiteral("\r\n")));
        EXPECT_TRUE(back.inputs == p.inputs);
        EXPECT_EQ(back.lengths, p.lengths);
    }
}

TEST_F(ProjectFile, EmptyCommentsAreOneEmptyLine)
{
    BoreholeProject p;
    p.info.comments.clear();
    const QStringList lines = projectFileLines(p);
    EXPECT_EQ(lines.at(16), QStringLiteral("1"));
    EXPECT_EQ(lines.at(17), QString());
    EXPECT_EQ(parseProjectFile(lines, QStringLiteral("x.qnv")).info.comments, QString());
}

TEST_F(ProjectFile, LineBreaksInFieldsDoNotMoveTheFieldsAfterThem)
{
    BoreholeProject p = fullProject();
    p.info.projectName = QStringLiteral("Two\r\nlines");
    p.info.city = QStringLiteral("Lake\nside");
    p.activeSeries = QStringLiteral("Series\rX");
    p.info.comments = QStringLiteral("mixed\rbreaks\nin\r\none text");
    const QStringList lines = projectFileLines(p);
    // Breaks inside single-line fields do not add lines; only the comments' four pieces do, giving
    // 103 + 4.
    EXPECT_EQ(lines.size(), 103 + 4);
    const BoreholeProject back = parseProjectFile(lines, QStringLiteral("x.qnv"));
    // A break in a single-line field reads back as one space, whether it was CR LF, LF or CR.
    EXPECT_EQ(back.info.projectName, QStringLiteral("Two lines"));
    EXPECT_EQ(back.info.city, QStringLiteral("Lake side"));
    EXPECT_EQ(back.activeSeries, QStringLiteral("Series X"));
    // The comments keep their four pieces, now all joined by CR LF.
    EXPECT_EQ(back.info.comments, QStringLiteral("mixed\r\nbreaks\r\nin\r\none text"));
    EXPECT_EQ(back.info.designerName, p.info.designerName);
    EXPECT_TRUE(back.inputs == p.inputs);
    EXPECT_TRUE(back.tower == p.tower);
    EXPECT_EQ(back.linkType, p.linkType);
    // What was read writes the same lines again.
    EXPECT_EQ(projectFileLines(back), lines);
}

TEST_F(ProjectFile, CurrentFixtureReadsEveryFieldAndWritesItBackByteForByte)
{
    // A version 3.0 file stored with the tests, read through the full load path from disk.
    const ReadResult<BoreholeProject> loaded = loadBoreholeProject(fixture("clinic_v30.qnv"));
    ASSERT_TRUE(loaded.ok()) << loaded.outcome.message.toStdString();
    const auto &p = loaded.value;
    EXPECT_EQ(p->info.projectName, QStringLiteral("Riverside Clinic"));
    EXPECT_EQ(p->info.currentDate, QDate(2024, 3, 15));
    EXPECT_EQ(p->info.projectStartDate, QDate(2024, 6, 1));
    EXPECT_EQ(p->info.country, QStringLiteral("USA"));
    EXPECT_EQ(p->info.comments, QStringLiteral("Two wells near the car park.\r\nCheck grout mix."));
    EXPECT_EQ(p->inputs.inletTemp, (ModePair{90, 45}));
    EXPECT_EQ(p->outletTemp, (ModePair{99.5, 39.8}));
    EXPECT_EQ(p->inputs.pipeDiameters, (std::array<double, 2>{1.66, 1.38}));
    EXPECT_EQ(p->inputs.fluidType, 4);
    EXPECT_EQ(p->fluidName, QStringLiteral("Propylene Glycol"));
    EXPECT_EQ(p->inputs.patternRows, (std::array<double, 2>{8, 5}));
    EXPECT_EQ(p->inputs.predictionYears, 20.0);
    EXPECT_EQ(p->workingZoneFile, QStringLiteral("clinic.zon"));
    EXPECT_EQ(p->zoneNumber, 3);
    EXPECT_EQ(p->annualGroundLoad, 12.5);
    EXPECT_EQ(p->lengths, (ModePair{5200.5, 3300.25}));
    EXPECT_EQ(p->linkType, QStringLiteral("frmZoneManage"));
    EXPECT_EQ(p->tower, (HybridTowerState{25, 56.5, 50, 11.3, 10, 1200}));
    EXPECT_EQ(p->inputs.pumpMotorEfficiency, (std::array<double, 3>{85, 80, 75}));
    EXPECT_EQ(p->temperaturePenalty, (ModePair{2.1, 4.3}));
    EXPECT_EQ(p->inputs.extraPower, (ExtraPower{2.9412, 2.5, 1.5, 0.9375, 0.75, 1.2, 0.9}));

    QTemporaryDir dir;
    const QString again = dir.filePath(QStringLiteral("again.qnv"));
    ASSERT_TRUE(saveBoreholeProject(again, *p).ok());
    // Saving what was read must reproduce the fixture byte for byte, number forms and line endings
    // included.
    EXPECT_EQ(bytesOf(again), bytesOf(fixture("clinic_v30.qnv")));
}

TEST_F(ProjectFile, OlderVersionsTakeTheirDefaults)
{
    struct Case
    {
        const char *file;
        double version;
        const char *linkType;
    };
    // The 1.2 file has no link type and reads it as empty; the 2.0 file holds "frmZoneManage".
    const Case cases[] = {{"clinic_v12.qnv", 1.2, ""}, {"clinic_v20.qnv", 2.0, "frmZoneManage"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const ReadResult<BoreholeProject> loaded = loadBoreholeProject(fixture(c.file));
        ASSERT_TRUE(loaded.ok()) << loaded.outcome.message.toStdString();
        const auto &p = loaded.value;
        EXPECT_DOUBLE_EQ(p->version, c.version);
        // Both versions count as older than 2.1, which is what selects the tower and pump defaults
        // checked below.
        EXPECT_TRUE(p->olderThan21);
        EXPECT_EQ(p->linkType, QString::fromLatin1(c.linkType));
        // The design block as read.
        EXPECT_EQ(p->inputs.inletTemp, (ModePair{90, 45}));
        EXPECT_EQ(p->lengths, (ModePair{5200.5, 3300.25}));
        EXPECT_EQ(p->workingZoneFile, QStringLiteral("clinic.zon"));
        // The tower off, its range the cooling outlet less the cooling inlet.
        EXPECT_EQ(p->tower.hybridPercent, 0);
        EXPECT_EQ(p->tower.condenserCapacity, 0.0);
        EXPECT_EQ(p->tower.condenserCapacitySetting, 0.0);
        EXPECT_EQ(p->tower.towerFlowRate, 0.0);
        EXPECT_EQ(p->tower.towerHours, 0.0);
        // 99.5 is the fixture's cooling outlet and 90 its cooling inlet, so the range is 9.5.
        EXPECT_DOUBLE_EQ(p->tower.coolingRange, 99.5 - 90.0);
        // Every pump power 0, those read from D+18 to D+20 too; efficiencies 85.
        EXPECT_EQ(p->inputs.extraPower, ExtraPower{});
        EXPECT_EQ(p->inputs.pumpMotorEfficiency, (std::array<double, 3>{85, 85, 85}));
        EXPECT_EQ(p->temperaturePenalty, ModePair{});
    }

    // The defaults of a file written with the defaults: a range of 10 °F.
    BoreholeProject defaults;
    QStringList lines = projectFileLines(defaults);
    lines[0] = QStringLiteral("Quenlo Data File Version 1.0");
    // A default project has one empty comment line, so 104 lines with D = 19; dropping 15 leaves
    // it ending at D+70, without the link type and every line after it.
    lines = lines.mid(0, lines.size() - 15);
    const BoreholeProject old = parseProjectFile(lines, QStringLiteral("old.qnv"));
    // The default project's cooling outlet less its cooling inlet.
    EXPECT_EQ(old.tower.coolingRange, 10.0);
}

TEST_F(ProjectFile, AFileCutShortIsAnErrorNamingTheFile)
{
    const QStringList whole = projectFileLines(fullProject());
    // Cut after the design block, inside the comments, before the tower lines, one short.
    const qsizetype D = 18 + 3;
    for (qsizetype keep : {D + 52, qsizetype(19), whole.size() - 14, whole.size() - 1}) {
        SCOPED_TRACE(keep);
        try {
            parseProjectFile(whole.mid(0, keep), QStringLiteral("cut.qnv"));
            FAIL() << "a short file was read";
        } catch (const FileFormatError &e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("cut.qnv")));
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.qnv"));
    // Sixty lines end inside the design block.
    ASSERT_TRUE(writeTextLines(path, whole.mid(0, 60)));
    // Unlike parseProjectFile, the load reports the short file in its outcome instead of throwing.
    const ReadResult<BoreholeProject> cut = loadBoreholeProject(path);
    EXPECT_FALSE(cut.ok());
    const QString &error = cut.outcome.message;
    EXPECT_TRUE(error.contains(QStringLiteral("short.qnv")));
    EXPECT_TRUE(error.contains(QStringLiteral("ends too early")));
}

TEST_F(ProjectFile, BadDatesAndCountsAreErrors)
{
    const QStringList whole = projectFileLines(fullProject());
    struct Case
    {
        int line; // from 1
        const char *text;
    };
    // Line 21 is the cooling inlet temperature, 51 the pipe size.
    const Case cases[] = {{5, "yesterday"}, {6, "#2025-13-40#"}, {17, "0"},   {17, "40000"}, {21, "nan"},
                          {21, "inf"},      {21, "warm"},          {21, "1e999"}, {51, "4"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QStringList lines = whole;
        // Each case swaps one line of a good file for bad text; zero-based index is the line
        // number less 1.
        lines[c.line - 1] = QString::fromLatin1(c.text);
        try {
            parseProjectFile(lines, QStringLiteral("bad.qnv"));
            ADD_FAILURE() << c.text << " was taken";
        } catch (const FileFormatError &e) {
            // The message must start with the file name and the one-based line number, so a user
            // can find the bad line.
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("bad.qnv, line %1:").arg(c.line)))
                << e.what();
        }
    }
    // Numbers take their leading numeric text, as the old files were read.
    QStringList lines = whole;
    // Index 20 is line D = 21, the cooling inlet.
    lines[18 + 3 - 1] = QStringLiteral("88.5 degrees"); // cooling inlet
    // Index 59 is line D+39, the rows across, left empty.
    lines[18 + 3 + 39 - 1] = QString();                 // rows across
    const BoreholeProject p = parseProjectFile(lines, QStringLiteral("lenient.qnv"));
    EXPECT_EQ(p.inputs.inletTemp[0], 88.5);
    // An empty line reads as 0, while "warm" above is refused.
    EXPECT_EQ(p.inputs.patternRows[0], 0.0);
}

TEST_F(ProjectFile, NumbersUseAPointInEveryLocale)
{
    // A German locale writes numbers with a comma; the file must still use a point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList lines = projectFileLines(fullProject());
    // The locale is put back right after writing, so the rest of the suite runs under the C
    // locale.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(lines.contains(QStringLiteral("87.25")));
    EXPECT_TRUE(lines.contains(QStringLiteral("21345.678")));
}

TEST_F(ProjectFile, AFailedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.qnv"));
    ASSERT_TRUE(saveBoreholeProject(path, fullProject()).ok());
    const QByteArray before = bytesOf(path);
    // A folder that does not exist (a file stands where it should be).
    const FileOutcome failed = saveBoreholeProject(path + QStringLiteral("/inside.qnv"), BoreholeProject{});
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.message.isEmpty());
    // The file standing in the way keeps its bytes.
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(ProjectFile, DefaultsFileHoldsTheDesignInputsIn48Lines)
{
    BoreholeProject p = fullProject();
    BoreholeDefaults d;
    d.inputs = p.inputs;
    d.outletTemp = p.outletTemp;
    d.fluidName = p.fluidName;
    d.activeSeries = p.activeSeries;
    // 48 lines: two header lines, 18 design lines, 27 more and the active series.
    const QStringList lines = defaultsFileLines(d, QStringLiteral("3.0"));
    ASSERT_EQ(lines.size(), 48);
    EXPECT_EQ(lines[0], QStringLiteral("Quenlo Initialization File Version 3.0"));
    EXPECT_EQ(lines[1], QStringLiteral("Borehole Design"));
    // Lines 3 to 20 are the design groups, 21 to 47 the project's D+21 to D+47.
    const QStringList project = projectFileLines(p, QStringLiteral("3.0"));
    const int D = 18 + 3; // three comment lines
    // Project lines D+18 to D+20, the circulation power group, have no place in the defaults file.
    EXPECT_EQ(lines.mid(2, 18), project.mid(D - 1, 18));
    EXPECT_EQ(lines.mid(20, 27), project.mid(D + 21 - 1, 27));
    EXPECT_EQ(lines[47], QStringLiteral("GenericGX Series"));

    // Read over a base: what the file does not hold keeps the base's values.
    BoreholeDefaults base;
    base.inputs.extraPower = {9, 9, 9, 9, 9, 9, 9};
    base.inputs.pumpMotorEfficiency = {50, 60, 70};
    // Fields the file does not hold come from base, not from a default-constructed value.
    const BoreholeDefaults back = parseDefaultsFile(lines, QStringLiteral("qnvbh.ini"), base);
    EXPECT_EQ(back.inputs.extraPower, base.inputs.extraPower);
    // The first efficiency comes from the file (85, from project line D+47); the other two keep
    // the base's 60 and 70.
    EXPECT_EQ(back.inputs.pumpMotorEfficiency, (std::array<double, 3>{85, 60, 70}));
    BoreholeDesignInputs expected = p.inputs;
    expected.extraPower = base.inputs.extraPower;
    expected.pumpMotorEfficiency = {85, 60, 70};
    EXPECT_TRUE(back.inputs == expected);
    EXPECT_EQ(back.outletTemp, p.outletTemp);
    EXPECT_EQ(back.activeSeries, p.activeSeries);
    // The same lines come out though extra power and the last two efficiencies differ from d's, so
    // the writer never uses them.
    EXPECT_EQ(defaultsFileLines(back, QStringLiteral("3.0")), lines);

    // A defaults file cut short is an error.
    EXPECT_THROW(parseDefaultsFile(lines.mid(0, 47), QStringLiteral("qnvbh.ini"), base), FileFormatError);
}

TEST_F(ProjectFile, CaptionNameIsTheNameUpToItsFirstPoint)
{
    EXPECT_EQ(projectCaptionName(QStringLiteral("MyField.qnv")), QStringLiteral("MyField"));
    // Only the text before the first point is kept, so "my.field.qnv" gives "my".
    EXPECT_EQ(projectCaptionName(QStringLiteral("my.field.qnv")), QStringLiteral("my"));
    EXPECT_EQ(projectCaptionName(QStringLiteral("NoPoint")), QStringLiteral("NoPoint"));
    EXPECT_EQ(programFileVersionText(), QStringLiteral("3.0"));
}
