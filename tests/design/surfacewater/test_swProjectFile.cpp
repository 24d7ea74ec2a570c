// The surface water project and defaults files without a window: full round trips, the
// line positions other programs and older files rely on, comments with any line ends,
// files from before the link type, short files and header line counts.

#include "design/surfacewater/swProjectFile.h"

#include "platform/textfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace quenlo;

namespace {

// A project whose every value differs from a new window's.
SurfaceWaterProject fullProject()
{
    SurfaceWaterProject p;
    ProjectInfo &i = p.info;
    i.projectName = QStringLiteral("Mill Pond");
    i.designerName = QStringLiteral("R. Ames");
    i.currentDate = QDate(2026, 3, 14);
    i.projectStartDate = QDate(2025, 11, 2);
    i.clientName = QStringLiteral("Cedar Farm");
    i.addressLine1 = QStringLiteral("12 Lake Road");
    i.addressLine2 = QStringLiteral("Unit 3");
    i.city = QStringLiteral("Lindale");
    i.state = QStringLiteral("MN");
    i.zip = QStringLiteral("55001");
    i.country = QStringLiteral("USA");
    i.phone = QStringLiteral("555-0100");
    i.fax = QStringLiteral("555-0101");
    i.email = QStringLiteral("ames@example.com");
    i.comments = QStringLiteral("Coils on the north shelf.");

    SurfaceWaterDesignInputs &in = p.inputs;
    in.inletTemp = {57.5, 35.25};
    in.flowRate = 2.75;
    in.minflowRate = {3.1, 4.4};
    in.fluidType = 7;
    in.fluidName = QStringLiteral("Brine B");
    in.percentAntifreeze = 22;
    in.specificHeat = 0.93;
    in.fluidDensity = 64.1;
    in.inletLoadAirTemp = {68, 71};
    in.inletLoadWaterTemp = {56, 101};
    in.groundTemp = 58.5;
    in.headerDepth = 5;
    in.airTempSwing = 24;
    in.soilType = 2;
    in.soilDiffusivity = 0.96;
    in.extremeDay = {220, 30};
    in.correctedSoilTemp = {71.25, 47.5};
    in.circuitStyle = 1;
    in.circuitPipeSize = 3;
    in.circuitPipeDiameter = 1.9;
    in.parallelCircuits = {6, 4};
    in.circuitLossPer100 = {2.5, 3.25};
    in.extraEqvLength = 12;
    in.headerLines = {2, 3};
    in.headerPipeSize = {5, 4};
    in.headerWaterFactor = {0.015, 0.013};
    in.headerSoilFactor = {0.002, 0.0018};
    in.headerLossPer100 = {1.5, 1.25, 0.75, 0.5};
    in.headerLength = {0, 120, 40, 25};
    in.waterTemp = {48.5, 38};
    in.headerWaterTemp = {72, 34, 71, 33};
    in.surfaceWaterType = 4;
    in.surfaceArea = 10759.6;
    in.circuitPipeDepth = 9.5;
    in.extraKW = {1.25, 1, 0.5};
    in.pumpEfficiency = 75;

    SurfaceWaterSavedResults &r = p.results;
    r.unitOutletTemp = {66.5, 29.75};
    r.peakLoad = {60, 48};
    r.unitPower = {4.5, 3.942857142857143};
    r.unitCOP = {3.9077764751856194, 3.567969825169479};
    r.systemCOP = {3.5, 3.25};
    r.systemFlow = {15, 12};
    r.totalLength = {1750.8304186731928, 1895.1942761934358};
    r.maxParallelCircuits = {5, 2};
    r.approachTemp = {8.31269046178247, -3.2557964910896584};
    r.circuitHeadLoss = {9.389, 27.958};
    r.headerHeadLoss = {3.44, 2.7};

    p.activeSeries = QStringLiteral("GT Series");
    p.workingZoneFile = QStringLiteral("pond.zon");
    p.workingZoneDirectory = QStringLiteral("zones");
    p.zoneNumber = 3;
    p.spareResult = 0.5;
    p.linkType = QStringLiteral("frmAvgBlock");
    return p;
}

SurfaceWaterProject parse(const QStringList &lines) { return parseSurfaceWaterProject(lines, QStringLiteral("x.qnv")); }

} // namespace

TEST(SurfaceWaterProjectFile, FullRoundTrip)
{
    const SurfaceWaterProject p = fullProject();
    const QStringList lines = surfaceWaterProjectLines(p);
    ASSERT_EQ(lines.size(), 106);
    EXPECT_EQ(lines[0], QStringLiteral("Quenlo Data File Version 3.0"));
    EXPECT_EQ(lines[1], QStringLiteral("Surface Water Design"));
    EXPECT_EQ(lines[4], QStringLiteral("#2026-03-14#"));
    EXPECT_EQ(lines[12], QStringLiteral("USA"));
    EXPECT_EQ(lines[16], QStringLiteral("1"));
    // Line positions older files and the reports share: the branch line count ends the
    // heating group, the pump efficiency the 19 fluid to water body lines.
    EXPECT_EQ(lines[18 + 13 + 9], QStringLiteral("3"));
    EXPECT_EQ(lines[18 + 26 + 3 + 12 + 18], QStringLiteral("75"));
    EXPECT_EQ(lines[18 + 26 + 3 + 12 + 19 + 1], QStringLiteral("pond.zon"));
    EXPECT_EQ(lines[105], QStringLiteral("frmAvgBlock"));

    const SurfaceWaterProject back = parse(lines);
    EXPECT_EQ(back, p);
    EXPECT_EQ(surfaceWaterProjectLines(back), lines);

    // A new window's values round trip too.
    SurfaceWaterProject fresh;
    fresh.info.clear();
    EXPECT_EQ(parse(surfaceWaterProjectLines(fresh)), fresh);
}

TEST(SurfaceWaterProjectFile, CommentsReadBackLineForLine)
{
    struct Case
    {
        QString written;
        int count;
        QString read;
    };
    const Case cases[] = {
        {QString(), 1, QString()},
        {QStringLiteral("abc\r\n"), 2, QStringLiteral("abc\r\n")},
        {QStringLiteral("one\r\ntwo\r\n\r\nfour"), 4, QStringLiteral("one\r\ntwo\r\n\r\nfour")},
        // Line feeds of a text box and lone carriage returns are line breaks too.
        {QStringLiteral("a\nb\rc\r\nd"), 4, QStringLiteral("a\r\nb\r\nc\r\nd")},
    };
    for (const Case &c : cases) {
        SurfaceWaterProject p = fullProject();
        p.info.comments = c.written;
        const QStringList lines = surfaceWaterProjectLines(p);
        EXPECT_EQ(lines.size(), 105 + c.count) << c.written.toStdString();
        EXPECT_EQ(lines[16], QString::number(c.count));
        const SurfaceWaterProject back = parse(lines);
        EXPECT_EQ(back.info.comments, c.read) << c.written.toStdString();
        EXPECT_EQ(back.linkType, p.linkType) << c.written.toStdString();
        EXPECT_EQ(back.results, p.results);
    }

    // A line break in a one-line field cannot move the fields after it.
    SurfaceWaterProject p = fullProject();
    p.info.city = QStringLiteral("North\r\nLindale");
    p.inputs.fluidName = QStringLiteral("Brine\nB");
    const SurfaceWaterProject back = parse(surfaceWaterProjectLines(p));
    EXPECT_EQ(back.info.city, QStringLiteral("North Lindale"));
    EXPECT_EQ(back.inputs.fluidName, QStringLiteral("Brine B"));
    EXPECT_EQ(back.inputs.pumpEfficiency, 75);
}

TEST(SurfaceWaterProjectFile, VersionOneHasNoLinkType)
{
    QStringList lines = surfaceWaterProjectLines(fullProject());
    lines[0] = QStringLiteral("Quenlo Data File Version 1.5");
    lines.removeLast();
    const SurfaceWaterProject p = parse(lines);
    EXPECT_DOUBLE_EQ(p.version, 1.5);
    EXPECT_TRUE(p.linkType.isEmpty());
    EXPECT_EQ(p.results.headerHeadLoss, (ModePair{3.44, 2.7}));
    // Linked to the zone manager because it names a zone file.
    EXPECT_EQ(p.relinkTo(), QStringLiteral("frmZoneManage"));

    SurfaceWaterProject unlinked = p;
    unlinked.workingZoneFile.clear();
    EXPECT_TRUE(unlinked.relinkTo().isEmpty());
    SurfaceWaterProject odd = fullProject();
    odd.linkType = QStringLiteral("frmSomethingElse");
    EXPECT_TRUE(odd.relinkTo().isEmpty());
    EXPECT_EQ(fullProject().relinkTo(), QStringLiteral("frmAvgBlock"));
}

TEST(SurfaceWaterProjectFile, ShortOrDamagedFilesAreRefusedWhole)
{
    const QStringList lines = surfaceWaterProjectLines(fullProject());
    // A 2.0 file cut after its results, and one cut in the middle.
    for (int keep : {105, 60, 17}) {
        const QStringList cut = lines.mid(0, keep);
        EXPECT_THROW(parse(cut), FileFormatError) << keep;
    }
    QStringList badCount = lines;
    badCount[16] = QStringLiteral("0");
    EXPECT_THROW(parse(badCount), FileFormatError);
    QStringList badDate = lines;
    badDate[4] = QStringLiteral("March");
    EXPECT_THROW(parse(badDate), FileFormatError);
    // What is no number, or one past the double or 16-bit range, is refused naming the line;
    // a number its box would refuse is read as written.
    for (const char *text : {"nan", "inf", "pond", "1e999"}) {
        QStringList bad = lines;
        bad[18 + 26 + 3 + 12] = QString::fromLatin1(text); // the flow rate
        try {
            parse(bad);
            ADD_FAILURE() << text << " was taken";
        } catch (const FileFormatError &e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("line 60:"))) << e.what();
        }
    }
    QStringList wide = lines;
    wide[18 + 5] = QStringLiteral("40000"); // the cooling extreme day
    EXPECT_THROW(parse(wide), FileFormatError);
    QStringList zeroFlow = lines;
    zeroFlow[18 + 26 + 3 + 12] = QStringLiteral("0");
    EXPECT_EQ(parse(zeroFlow).inputs.flowRate, 0.0);

    // On disk: the load fails with a message naming the file and hands nothing over.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("short.qnv"));
    ASSERT_TRUE(writeTextLines(path, lines.mid(0, 105)));
    const ReadResult<SurfaceWaterProject> cut = loadSurfaceWaterProject(path);
    EXPECT_FALSE(cut.ok());
    const QString &error = cut.outcome.message;
    EXPECT_TRUE(error.contains(QStringLiteral("short.qnv"))) << error.toStdString();
}

TEST(SurfaceWaterProjectFile, ValuesAsTheLinesHoldThem)
{
    QStringList lines = surfaceWaterProjectLines(fullProject());
    const int coolingGroup = 18; // after one comment line
    const int heatingGroup = coolingGroup + 13;
    lines[coolingGroup + 5] = QStringLiteral("2.5"); // cooling extreme day: halves to even
    lines[heatingGroup + 5] = QStringLiteral("3.5");
    lines[coolingGroup + 9] = QStringLiteral("2.6"); // primary header lines, kept (shown "3")
    lines[heatingGroup + 9] = QStringLiteral("0.5"); // branch header lines: as read (the window makes it none)
    lines[coolingGroup] = QStringLiteral(".75");     // no leading zero
    lines[coolingGroup + 2] = QString();             // an empty number line is 0
    const SurfaceWaterProject p = parse(lines);
    EXPECT_EQ(p.inputs.extremeDay, (std::array<int, 2>{2, 4}));
    EXPECT_EQ(p.inputs.headerLines, (std::array<double, 2>{2.6, 0.5}));
    EXPECT_EQ(p.inputs.inletTemp[0], 0.75);
    EXPECT_EQ(p.inputs.inletLoadAirTemp[0], 0.0);

    // Whole values are written without a point.
    const QStringList fresh = surfaceWaterProjectLines(SurfaceWaterProject{});
    EXPECT_EQ(fresh[18 + 5], QStringLiteral("225"));
    EXPECT_EQ(fresh[18 + 10], QStringLiteral("3"));
}

TEST(SurfaceWaterDefaultsFile, RoundTripAndLayout)
{
    SurfaceWaterDefaults d;
    d.inputs = fullProject().inputs;
    d.unitOutletTemp = {66.5, 29.75};
    d.activeSeries = QStringLiteral("GT Series");
    const QStringList lines = surfaceWaterDefaultsLines(d);
    ASSERT_EQ(lines.size(), 38);
    EXPECT_EQ(lines[0], QStringLiteral("Quenlo Initialization File Version 3.0"));
    EXPECT_EQ(lines[1], QStringLiteral("Surface Water Design"));
    EXPECT_EQ(lines[33], QStringLiteral("75")); // pump efficiency, line 34
    EXPECT_EQ(lines[36], QStringLiteral("4"));  // water body type
    EXPECT_EQ(lines[37], QStringLiteral("GT Series"));

    // The file carries no piping headers, losses or extra power: those keep the base's.
    const SurfaceWaterDefaults base;
    const SurfaceWaterDefaults back = parseSurfaceWaterDefaults(lines, QStringLiteral("qnvsw.ini"), base);
    EXPECT_EQ(back.unitOutletTemp, d.unitOutletTemp);
    EXPECT_EQ(back.activeSeries, d.activeSeries);
    SurfaceWaterDesignInputs expected = d.inputs;
    expected.parallelCircuits = base.inputs.parallelCircuits;
    expected.circuitLossPer100 = base.inputs.circuitLossPer100;
    expected.headerLines = base.inputs.headerLines;
    expected.headerPipeSize = base.inputs.headerPipeSize;
    expected.headerWaterFactor = base.inputs.headerWaterFactor;
    expected.headerSoilFactor = base.inputs.headerSoilFactor;
    expected.headerLossPer100 = base.inputs.headerLossPer100;
    expected.headerLength = base.inputs.headerLength;
    expected.headerWaterTemp = base.inputs.headerWaterTemp;
    expected.extraKW = base.inputs.extraKW;
    EXPECT_EQ(back.inputs, expected);

    EXPECT_THROW(parseSurfaceWaterDefaults(lines.mid(0, 37), QStringLiteral("qnvsw.ini"), base), FileFormatError);
}

TEST(SurfaceWaterFiles, WritesAreWholeOrNotAtAll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pond.qnv"));
    const SurfaceWaterProject p = fullProject();
    const FileOutcome saved = saveSurfaceWaterProject(path, p);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    const ReadResult<SurfaceWaterProject> back = loadSurfaceWaterProject(path);
    ASSERT_TRUE(back.ok()) << back.outcome.message.toStdString();
    EXPECT_EQ(*back.value, p);

    // A value that cannot be read back refuses the write and keeps the old file.
    SurfaceWaterProject bad = p;
    bad.results.totalLength[0] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(saveSurfaceWaterProject(path, bad).ok());
    EXPECT_EQ(*loadSurfaceWaterProject(path).value, p);

    const QString ini = dir.filePath(QStringLiteral("qnvsw.ini"));
    SurfaceWaterDefaults d;
    d.activeSeries = QStringLiteral("GT Series");
    const FileOutcome savedDefaults = saveSurfaceWaterDefaults(ini, d);
    ASSERT_TRUE(savedDefaults.ok()) << savedDefaults.message.toStdString();
    EXPECT_EQ(*loadSurfaceWaterDefaults(ini, SurfaceWaterDefaults{}).value, d);
    const FileOutcome failed = saveSurfaceWaterDefaults(dir.filePath(QStringLiteral("missing/qnvsw.ini")), d);
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.message.isEmpty());
}
