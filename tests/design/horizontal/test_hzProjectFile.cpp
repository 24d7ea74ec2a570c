// The horizontal project and defaults files without a window: full round trips, the
// comment count, a fluid name with a comma, truncated files, what the reader refuses and
// what it reads as written.

#include "design/horizontal/hzProjectFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace quenlo;

// A project whose every stored value differs from the built-in defaults.
HorizontalProject sampleProject()
{
    HorizontalProject p;
    ProjectInfo &info = p.info;
    // Commas, quotes, a non-ASCII letter and CRLF-separated comments check that text fields come
    // back from the file unchanged.
    info.projectName = QStringLiteral("Lakeside, phase 2");
    info.designerName = QStringLiteral("R. Ortega");
    info.currentDate = QDate(2026, 3, 14);
    info.projectStartDate = QDate(2026, 1, 5);
    info.clientName = QStringLiteral("Client \"A\"");
    info.addressLine1 = QStringLiteral("1 Main St.");
    info.city = QStringLiteral("Zürich");
    info.email = QStringLiteral("a@b.c");
    // Three CRLF-separated lines make the comment count 3. That puts b1 at index 20 in the tests
    // below.
    info.comments = QStringLiteral("first\r\nsecond, with comma\r\nthird");

    HorizontalDesignInputs &in = p.inputs;
    in.inletTemp = {88.5, 38.25};
    in.inletLoadAirTemp = {66, 71};
    in.inletLoadWaterTemp = {54, 101};
    in.pipeDiameter = {1.66, 1.358};
    in.minflowRate = {2.5, 4.0};
    in.reservedPairA = {1.5, 2.5};
    in.reservedPairB = {3.5, 4.5};
    in.pumpPower = {1.1, 1.4, 0.3, 0.4, 0.5, 0.6, 0.8};
    in.flowRate = 2.75;
    in.antifreezePercent = 20;
    in.fluidType = 7;
    in.fluidName = QStringLiteral("Brine, 20 %");
    in.fluidDensity = 64.1;
    in.fluidSpecificHeat = 0.91;
    in.groundTemp = 55.5;
    in.soilConductivity = 1.1;
    in.soilDiffusivity = 0.8;
    in.airTempSwing = 19;
    in.extremeDay = {210, 30};
    in.pipeSize = 2;
    in.pipeType = 3;
    in.flowRegime = 1;
    in.pipeResistance = 0.1234; // typed by the user
    in.configurationType = 1;
    in.pipesPerTrench = 4;
    in.trenchCount = 6;
    in.trenchLayout = {12.5, 5.5, 24};
    in.pipeOffset = true;
    in.pipeSeparation = {10, 14};
    in.slinkyLoop = {18, 40};
    in.predictionYears = 20;
    in.reservedValueA = 2.1;
    in.reservedValueB = 90;
    in.reservedValueC = 3;
    // These are written over two lines: 80 at b43, and "75,70" as the last line, t25.
    in.pumpMotorEfficiency = {80, 75, 70};

    HorizontalDesignResults &r = p.results;
    r.outletTempByMode = {97.25, 33.5};
    r.annualGroundLoad = -1.337410307;
    r.groundResistance = {0.1053539408, 0.4209772995, 0.5854105992};
    r.peakLoadByMode = {36, 30};
    r.unitPowerByMode = {2.571428571, 2.333333333};
    r.unitCOPByMode = {4.1, 3.7};
    r.systemCOPByMode = {3.9, 3.5};
    r.systemFlowByMode = {9, 7.5};
    r.penaltyByMode = {-0.25, -0.125};
    r.lengthByMode = {2449.644458, 1469.402737};
    r.totalPipeLength = {2449.644458, 1469.402737};
    r.reservedResultA = {2, 3};
    r.reservedResultB = {4, 5};
    r.reservedResultC = {6, 7};

    p.zoneNumber = 1;
    p.activeSeries = QStringLiteral("Maker - Series, 60 Hz");
    p.workingZoneFile = QStringLiteral("house.zon");
    p.workingZoneDirectory = QStringLiteral("zones");
    p.linkType = QStringLiteral("frmAvgBlock");
    p.tower = {25, 40.5, 38.0, 9.5, 10.5, 812.25};
    return p;
}

TEST(HorizontalProjectFile, LayoutOfTheLines)
{
    const QStringList lines = horizontalProjectLines(sampleProject());
    // The sample's comments hold three lines, so the file is the 85 lines every project writes
    // plus those three.
    ASSERT_EQ(lines.size(), 85 + 3);
    EXPECT_EQ(lines[0], QStringLiteral("Quenlo Data File Version 3.0"));
    EXPECT_EQ(lines[1], QStringLiteral("Horizontal Design"));
    // Index 4 holds the current date, written between # signs as year-month-day.
    EXPECT_EQ(lines[4], QStringLiteral("#2026-03-14#"));
    // Index 16 counts the comment lines that follow it. Here they fill indexes 17 to 19, so the
    // line with a comma stays whole at index 18.
    EXPECT_EQ(lines[16], QStringLiteral("3"));
    EXPECT_EQ(lines[18], QStringLiteral("second, with comma"));
    // b is 17 plus the three comment lines. With another comment count, every b-relative index
    // below would move.
    const int b = 20; // index of b1
    EXPECT_EQ(lines[b], QStringLiteral("88.5,38.25"));
    EXPECT_EQ(lines[b + 8], QStringLiteral("1.1"));          // b9, pump power 0
    // The fluid name keeps its comma on its own line instead of being split as a list of numbers.
    EXPECT_EQ(lines[b + 18], QStringLiteral("Brine, 20 %")); // b19, raw
    EXPECT_EQ(lines[b + 33], QStringLiteral("6"));           // b34, trench count
    EXPECT_EQ(lines[b + 34], QStringLiteral("12.5,5.5,24")); // b35
    EXPECT_EQ(lines[b + 42], QStringLiteral("80"));          // b43
    // The t lines start right after b43, zone count first. So t1 sits at b + 43 and t18, the loads
    // link, at b + 60.
    EXPECT_EQ(lines[b + 43], QStringLiteral("1"));           // t1, zone count
    EXPECT_EQ(lines[b + 44], QStringLiteral("Maker - Series, 60 Hz"));
    EXPECT_EQ(lines[b + 60], QStringLiteral("frmAvgBlock")); // t18
    EXPECT_EQ(lines.last(), QStringLiteral("75,70"));        // t25
}

TEST(HorizontalProjectFile, RoundTripWithEveryCommentCount)
{
    for (const QString &comments :
         {QString(), QStringLiteral("one line"), QStringLiteral("a\r\nb, c\r\n"), QStringLiteral("x\r\ny\r\nz")}) {
        HorizontalProject p = sampleProject();
        p.info.comments = comments;
        const QStringList lines = horizontalProjectLines(p);
        // A comment text takes its newline count plus one lines. The empty text still takes one
        // line, and "a\r\nb, c\r\n" takes three, the last one empty; the round trip must keep that
        // empty last line.
        EXPECT_EQ(lines[16].toInt(), comments.count(u'\n') + 1);
        // The name passed here is the one that refusal messages quote.
        EXPECT_EQ(parseHorizontalProject(lines, QStringLiteral("t.qnv")), p) << comments.toStdString();
    }
    // The built-in defaults go through unchanged too (dates set: a file always holds one).
    HorizontalProject defaults;
    defaults.info.currentDate = defaults.info.projectStartDate = QDate(2026, 12, 13);
    EXPECT_EQ(parseHorizontalProject(horizontalProjectLines(defaults), QStringLiteral("d.qnv")), defaults);
}

TEST(HorizontalProjectFile, SavedAndLoadedThroughTheDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("design.qnv"));
    const HorizontalProject p = sampleProject();
    ASSERT_TRUE(saveHorizontalProject(path, p).ok());
    const ReadResult<HorizontalProject> read = loadHorizontalProject(path);
    ASSERT_TRUE(read.ok()) << read.outcome.message.toStdString();
    EXPECT_EQ(*read.value, p);

    // A path that does not exist is reported with status Missing, not as a format error.
    const ReadResult<HorizontalProject> missing = loadHorizontalProject(dir.filePath(QStringLiteral("none.qnv")));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.outcome.status, FileOutcome::Missing);
}

TEST(HorizontalProjectFile, TruncatedFilesAreRefusedWhole)
{
    const QStringList lines = horizontalProjectLines(sampleProject());
    // Cut inside the head, after the design block, and one line short of the end.
    for (qsizetype keep : {qsizetype(10), qsizetype(63), lines.size() - 1}) {
        try {
            // Each cut must throw FileFormatError. Returning any project, even a partial one,
            // counts as a failure.
            parseHorizontalProject(lines.mid(0, keep), QStringLiteral("cut.qnv"));
            ADD_FAILURE() << "a file of " << keep << " lines was taken";
        } catch (const FileFormatError &e) {
            const QString message = QString::fromStdString(e.what());
            EXPECT_TRUE(message.contains(QStringLiteral("cut.qnv"))) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("ends too early"))) << message.toStdString();
        }
    }
}

TEST(HorizontalProjectFile, WhatTheWindowCannotHoldIsRefused)
{
    struct Case
    {
        int line; // index in the file of a sample project with 3 comment lines
        const char *text;
        const char *mentions;
    };
    const int b = 20;
    // Each case edits one line of an otherwise valid sample. The sample's configuration 1 lays
    // pipes in two columns, which is why 3 pipes is refused. Text that does not parse, including
    // nan, inf and quoted numbers, gets a "number was expected" message; a number too large for
    // its field gets a range message.
    const Case cases[] = {
        {b + 33, "0", "number of trenches"},
        {b + 32, "0", "pipes per trench"},
        {b + 32, "3", "pipes per trench"}, // two columns of pipes need an even count
        {b + 31, "5", "configuration type"},
        {b + 17, "8", "fluid type"},
        {b + 60, "frmOther", "loads link"},
        {b + 61, "101", "cooling tower share"},
        {b + 35, "2", "pipe offset"},
        {b + 33, "40000", "whole number 40000 is out of range"},
        {b, "88.5", "2 numbers were expected"},
        {b + 1, "\"95\",33.5", "a number was expected"},
        {b + 22, "nan", "a number was expected, not \"nan\""},
        {b + 22, "inf", "a number was expected"},
        {b + 22, "soft clay", "a number was expected"},
        {b + 22, "1e999", "the number \"1e999\" is out of range"},
        {b + 34, "12.5,NaN,24", "a number was expected, not \"NaN\""},
    };
    for (const Case &c : cases) {
        QStringList lines = horizontalProjectLines(sampleProject());
        // A fresh file is built for each case, so only one line differs from the sample.
        lines[c.line] = QString::fromLatin1(c.text);
        try {
            parseHorizontalProject(lines, QStringLiteral("bad.qnv"));
            ADD_FAILURE() << "line " << c.line << " '" << c.text << "' was taken";
        } catch (const FileFormatError &e) {
            const QString message = QString::fromStdString(e.what());
            EXPECT_TRUE(message.contains(QLatin1String(c.mentions))) << e.what();
            // Every refusal names the line that holds what is refused.
            EXPECT_TRUE(message.startsWith(QStringLiteral("bad.qnv, line %1:").arg(c.line + 1))) << e.what();
        }
    }
}

// A number its box would refuse when typed is read as written: Calculate says what is
// wrong with it, and the file saves back as it was.
TEST(HorizontalProjectFile, NumbersOutsideTheirBoxesAreReadAsWritten)
{
    struct Case
    {
        int line;
        const char *text;
        // A pointer to the member under test, so one loop can check fields of different names.
        double HorizontalDesignInputs::*field;
        double expected;
    };
    const int b = 20;
    // Zero, negative and huge values all parse as numbers, so they are stored as read instead of
    // being refused.
    const Case cases[] = {
        {b + 22, "0", &HorizontalDesignInputs::soilConductivity, 0.0},
        {b + 22, "1E+308", &HorizontalDesignInputs::soilConductivity, 1e308},
        {b + 21, "213", &HorizontalDesignInputs::groundTemp, 213.0},
        {b + 38, "-5", &HorizontalDesignInputs::predictionYears, -5.0},
        {b + 15, "0", &HorizontalDesignInputs::flowRate, 0.0},
        {b + 16, "250", &HorizontalDesignInputs::antifreezePercent, 250.0},
        {b + 30, "-0.5", &HorizontalDesignInputs::pipeResistance, -0.5},
    };
    for (const Case &c : cases) {
        QStringList lines = horizontalProjectLines(sampleProject());
        lines[c.line] = QString::fromLatin1(c.text);
        const HorizontalProject read = parseHorizontalProject(lines, QStringLiteral("odd.qnv"));
        EXPECT_EQ(read.inputs.*c.field, c.expected) << c.text;
        // Writing the read project back must reproduce the edited line exactly. So 1e308 must be
        // written as "1E+308" and 213 as "213".
        EXPECT_EQ(horizontalProjectLines(read), lines) << c.text;
    }
    QStringList lines = horizontalProjectLines(sampleProject());
    // A zero inside the three-number trench layout is also kept; this case checks only the value
    // read, not the round trip.
    lines[b + 34] = QStringLiteral("12.5,0,24");
    EXPECT_EQ(parseHorizontalProject(lines, QStringLiteral("odd.qnv")).inputs.trenchLayout[1], 0.0);
}

TEST(HorizontalProjectFile, OldVersionIsReadWithTheSameLayout)
{
    // The second argument sets the version written in the first line. Reading that file still
    // yields a project equal to the sample.
    QStringList lines = horizontalProjectLines(sampleProject(), QStringLiteral("2.1"));
    EXPECT_EQ(lines[0], QStringLiteral("Quenlo Data File Version 2.1"));
    EXPECT_EQ(parseHorizontalProject(lines, QStringLiteral("old.qnv")), sampleProject());
}

// ---------------------------------------------------------------- defaults file

TEST(HorizontalDefaultsFile, RoundTripKeepsWhatTheFileDoesNotHold)
{
    HorizontalDefaults saved;
    saved.inputs = sampleProject().inputs;
    saved.outletTempByMode = {96, 33};
    saved.activeSeries = QStringLiteral("Maker - Series");
    const QStringList lines = horizontalDefaultsLines(saved);
    ASSERT_EQ(lines.size(), 38);
    EXPECT_EQ(lines[0], QStringLiteral("Quenlo Initialization File Version 3.0"));
    EXPECT_EQ(lines[13], QStringLiteral("Brine, 20 %"));
    EXPECT_EQ(lines[28], QStringLiteral("12.5,5.5,24"));
    EXPECT_EQ(lines[37], QStringLiteral("Maker - Series"));

    // The extra power, the trench count and the tower motors stay those of the new window.
    const HorizontalDefaults read = parseHorizontalDefaults(lines, QStringLiteral("qnvhz.ini"));
    HorizontalDefaults expected = saved;
    // The file holds none of the pump powers, the trench count, or motor efficiencies 1 and 2.
    // After reading, these take the values of a new HorizontalDesignInputs, while efficiency 0 is
    // kept.
    expected.inputs.pumpPower = HorizontalDesignInputs{}.pumpPower;
    expected.inputs.trenchCount = HorizontalDesignInputs{}.trenchCount;
    expected.inputs.pumpMotorEfficiency[1] = HorizontalDesignInputs{}.pumpMotorEfficiency[1];
    expected.inputs.pumpMotorEfficiency[2] = HorizontalDesignInputs{}.pumpMotorEfficiency[2];
    EXPECT_EQ(read, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kHorizontalDefaultsFile));
    // Saving to disk and loading again loses the same fields as parsing the lines directly.
    ASSERT_TRUE(saveHorizontalDefaults(path, saved).ok());
    const auto loaded = loadHorizontalDefaults(path);
    ASSERT_TRUE(loaded.ok()) << loaded.outcome.message.toStdString();
    EXPECT_EQ(*loaded.value, expected);
}

TEST(HorizontalDefaultsFile, DamagedFilesChangeNothing)
{
    HorizontalDefaults saved;
    saved.inputs.groundTemp = 55;
    const QStringList lines = horizontalDefaultsLines(saved);
    // A file cut to 20 of its 38 lines throws instead of returning partial defaults.
    EXPECT_THROW(parseHorizontalDefaults(lines.mid(0, 20), QStringLiteral("qnvhz.ini")), FileFormatError);
    QStringList textConductivity = lines;
    // Index 17 holds the soil conductivity: text such as nan is refused, while zero, below, is
    // kept.
    textConductivity[17] = QStringLiteral("nan");
    EXPECT_THROW(parseHorizontalDefaults(textConductivity, QStringLiteral("qnvhz.ini")), FileFormatError);
    // A conductivity of 0 is read as written (Calculate refuses it).
    QStringList zeroConductivity = lines;
    zeroConductivity[17] = QStringLiteral("0");
    EXPECT_EQ(parseHorizontalDefaults(zeroConductivity, QStringLiteral("qnvhz.ini")).inputs.soilConductivity, 0.0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kHorizontalDefaultsFile));
    // The truncated lines are written raw so the loader sees them as they are. The failure message
    // names the defaults file.
    ASSERT_TRUE(writeTextLines(path, lines.mid(0, 20)));
    const auto loaded = loadHorizontalDefaults(path);
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.outcome.message.contains(QLatin1String(kHorizontalDefaultsFile)));
}

} // namespace
