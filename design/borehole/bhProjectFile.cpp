#include "design/borehole/bhProjectFile.h"

#include "design/borehole/bhInputs.h"
#include "design/common/designFile.h"
#include "design/common/designFileReader.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/version.h"

#include <cmath>
#include <optional>
#include <utility>

namespace quenlo {

namespace {

// The choices of the U-Tube page's lists and option buttons.
constexpr int kBoreholeFlowTypes = 3;      // turbulent, transition, laminar
// Each count is the list size handed to Reader::choice when the matching list index is read.
constexpr int kBoreholePlacements = 3;     // radial pipe placements
constexpr int kBoreholeConfigurations = 2; // single and double U-tube

// The versions from which lines were added to the project file.
constexpr double kLinkTypeVersion = 2.0;
// From 2.0 a file holds the link type line, and from 2.1 it also holds the tower block. Both tests
// subtract kVersionSlack, so a value read from text as 2.0999999 still counts as 2.1.
constexpr double kTowerVersion = 2.1;
// Version numbers come from three characters of text: compare with room for rounding.
constexpr double kVersionSlack = 1e-9;

// A whole-number field as written: rounded half to even, 0 outside the 16-bit range.
int wholeOrZero(double value)
{
    // roundHalfEvenInt16 gives no value outside the 16-bit range. For example, 2.5 writes 2, 3.5
    // writes 4 and 40000 writes 0.
    const auto v = roundHalfEvenInt16(value);
    return v ? *v : 0;
}

// Builds the lines of a file in the write style of the two layouts.
class Writer
{
public:
    void text(const QString &value) { m_lines << oneLineText(value); }
    // A NaN or an infinity is written as 0 rather than as a non-finite number.
    void number(double value) { m_lines << writeItemNumber(std::isfinite(value) ? value : 0.0); }
    void whole(int value) { m_lines << QString::number(value); }
    void date(const QDate &value) { m_lines << writeItemDate(value); }
    void raw(const QString &line) { m_lines << line; }
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

using Reader = DesignFileReader;

// The nine lines of a design group, mode by mode.
void writeDesignGroups(Writer &w, const BoreholeDesignInputs &in, const ModePair &outletTemp)
{
    // Cooling (m = 0) comes before heating. Each group is nine lines, so the pair fills 18 lines,
    // and readDesignGroups takes them in exactly this order.
    for (std::size_t m = 0; m < 2; ++m) {
        w.number(in.inletTemp[m]);
        w.number(outletTemp[m]);
        w.number(in.inletLoadAirTemp[m]);
        w.number(in.inletLoadWaterTemp[m]);
        w.number(in.pipeDiameters[m]); // outer in the cooling group, inner in the heating group
        w.number(in.minflowRate[m]);
        // This reserved value is held as a double but written as a whole number, so a fraction is
        // rounded half to even on save.
        w.whole(wholeOrZero(in.reservedModeValues[0][m]));
        w.number(in.reservedModeValues[1][m]);
        w.number(in.reservedModeValues[2][m]);
    }
}

void readDesignGroups(Reader &r, BoreholeDesignInputs &in, ModePair &outletTemp)
{
    for (std::size_t m = 0; m < 2; ++m) {
        in.inletTemp[m] = r.number();
        outletTemp[m] = r.number();
        in.inletLoadAirTemp[m] = r.number();
        in.inletLoadWaterTemp[m] = r.number();
        in.pipeDiameters[m] = r.number();
        in.minflowRate[m] = r.number();
        // Read as a whole number, matching the whole-number write above.
        in.reservedModeValues[0][m] = r.whole();
        in.reservedModeValues[1][m] = r.number();
        in.reservedModeValues[2][m] = r.number();
    }
}

// Lines D+21 to D+47 of the project file (lines 21 to 47 of the defaults file).
void writeDesignInputs(Writer &w, const BoreholeDesignInputs &in, const QString &fluidName)
{
    w.number(in.flowRate);
    w.number(in.percentAntifreeze);
    w.whole(in.fluidType);
    w.text(fluidName);
    w.number(in.fluidDensity);
    w.number(in.fluidSpecificHeat);
    w.number(in.groundTemp);
    w.number(in.soilConductivity);
    w.number(in.soilDiffusivity);
    w.whole(in.pipeSize);
    w.whole(in.pipeType);
    w.whole(in.flowType);
    w.whole(in.pipePlacement);
    w.whole(in.pipeConfiguration);
    w.number(in.boreholeDiameter);
    w.number(in.groutConductivity);
    w.number(in.pipeResistance);
    w.number(in.boreholeResistance);
    w.number(in.patternRows[0]);
    w.number(in.patternRows[1]);
    w.number(in.boreSeparation);
    w.whole(in.boresPerLoop);
    w.number(in.predictionYears);
    for (double reserved : in.reservedValues)
        w.number(reserved);
    w.number(in.pumpMotorEfficiency[0]);
}

// Mirrors writeDesignInputs line for line. A line added to one needs the same line in the other,
// and it shifts every later line of both layouts.
void readDesignInputs(Reader &r, BoreholeDesignInputs &in, QString &fluidName)
{
    in.flowRate = r.number();
    in.percentAntifreeze = r.number();
    in.fluidType = r.whole();
    fluidName = r.text();
    // A typed fluid keeps its name; so does a type this program does not list.
    in.customFluidName = in.fluidType >= 0 && in.fluidType < kListedFluidCount ? QString() : fluidName;
    in.fluidDensity = r.number();
    in.fluidSpecificHeat = r.number();
    in.groundTemp = r.number();
    in.soilConductivity = r.number();
    in.soilDiffusivity = r.number();
    // Each list index is checked by the reader against its list's size, and the name is used in
    // the reader's error.
    in.pipeSize = r.choice(kPipeSizeCount, "pipe size");
    in.pipeType = r.choice(kPipeTypeCount, "pipe type");
    in.flowType = r.choice(kBoreholeFlowTypes, "flow type");
    in.pipePlacement = r.choice(kBoreholePlacements, "pipe placement");
    in.pipeConfiguration = r.choice(kBoreholeConfigurations, "U-tube configuration");
    // The shape coefficients are not in the file. They are rebuilt from the placement just read,
    // so they always match it.
    in.groutShapeCoefficients = groutShapeCoefficientsFor(in.pipePlacement);
    in.boreholeDiameter = r.number();
    in.groutConductivity = r.number();
    in.pipeResistance = r.number();
    in.boreholeResistance = r.number();
    in.patternRows[0] = r.number();
    in.patternRows[1] = r.number();
    in.boreSeparation = r.number();
    in.boresPerLoop = r.whole();
    in.predictionYears = r.number();
    for (double &reserved : in.reservedValues)
        reserved = r.number();
    in.pumpMotorEfficiency[0] = r.number();
}

} // namespace

// Built from the running program's major and minor numbers; for example, 3 and 0 give "3.0".
QString programFileVersionText()
{
    const ProgramVersion v = programVersion();
    return QStringLiteral("%1.%2").arg(v.major).arg(v.minor);
}

QStringList projectFileLines(const BoreholeProject &p, const QString &versionText)
{
    Writer w;
    w.raw(projectFileHeader(versionText));
    w.raw(QLatin1String(kBoreholeKindLine));
    for (const QString &line : projectInfoLines(p.info))
        w.raw(line);

    const BoreholeDesignInputs &in = p.inputs;
    writeDesignGroups(w, in, p.outletTemp);
    // Extra power 0 to 2 sit before the fluid inputs and 3 to 6 at the end of the file;
    // parseProjectFile reads them with the same split.
    for (std::size_t k = 0; k < 3; ++k)
        w.number(in.extraPower[k]);
    writeDesignInputs(w, in, p.fluidName);
    w.text(p.activeSeries);
    w.text(p.workingZoneFile);
    w.text(p.workingZoneDirectory);
    w.whole(p.zoneNumber);
    w.number(p.annualGroundLoad);

    for (std::size_t m = 0; m < 2; ++m) {
        w.number(p.peakLoad[m]);
        w.number(p.unitPower[m]);
        w.number(p.unitCOP[m]);
        w.number(p.systemCOP[m]);
        w.number(p.systemFlow[m]);
        w.number(p.lengths[m]);
        // Three lines of zeros follow each results group and are skipped on read, which keeps each
        // group at nine lines.
        for (int reserved = 0; reserved < 3; ++reserved)
            w.number(0.0);
    }
    w.text(p.linkType);

    const HybridTowerState &t = p.tower;
    // Written as a whole number; the reader accepts only 0 to 100 here.
    w.whole(t.hybridPercent);
    w.number(t.condenserCapacity);
    w.number(t.condenserCapacitySetting);
    w.number(t.towerFlowRate);
    w.number(t.coolingRange);
    w.number(t.towerHours);
    for (std::size_t m = 0; m < 2; ++m) {
        // Entry 0 was already written with the design inputs; this block holds entries 1 and 2,
        // each next to its mode's penalty.
        w.number(in.pumpMotorEfficiency[m + 1]);
        w.number(p.temperaturePenalty[m]);
    }
    for (std::size_t k = 3; k < 7; ++k)
        w.number(in.extraPower[k]);
    return w.lines();
}

BoreholeProject parseProjectFile(const QStringList &lines, const QString &fileName)
{
    LineReader in(lines, fileName);
    return parseProjectFile(in);
}

BoreholeProject parseProjectFile(LineReader &lines)
{
    Reader r(lines);
    BoreholeProject p;
    p.version = fileVersion(r.text());
    r.text(); // the design kind, chosen by File > Open
    p.info = readProjectInfo(r);

    BoreholeDesignInputs &in = p.inputs;
    readDesignGroups(r, in, p.outletTemp);
    for (std::size_t k = 0; k < 3; ++k)
        in.extraPower[k] = r.number();
    readDesignInputs(r, in, p.fluidName);
    p.activeSeries = r.text();
    p.workingZoneFile = r.text();
    p.workingZoneDirectory = r.text();
    p.zoneNumber = r.whole();
    p.annualGroundLoad = r.number();

    for (std::size_t m = 0; m < 2; ++m) {
        p.peakLoad[m] = r.number();
        p.unitPower[m] = r.number();
        p.unitCOP[m] = r.number();
        p.systemCOP[m] = r.number();
        p.systemFlow[m] = r.number();
        p.lengths[m] = r.number();
        for (int reserved = 0; reserved < 3; ++reserved)
            r.number();
    }

    // Without this line and the block below, a file older than 2.0 ends after the results groups.
    if (p.version >= kLinkTypeVersion - kVersionSlack)
        p.linkType = r.text();

    HybridTowerState &t = p.tower;
    if (p.version >= kTowerVersion - kVersionSlack) {
        t.hybridPercent = r.wholeIn(0, 100, "cooling tower share");
        t.condenserCapacity = r.number();
        t.condenserCapacitySetting = r.number();
        t.towerFlowRate = r.number();
        t.coolingRange = r.number();
        t.towerHours = r.number();
        for (std::size_t m = 0; m < 2; ++m) {
            in.pumpMotorEfficiency[m + 1] = r.number();
            p.temperaturePenalty[m] = r.number();
        }
        for (std::size_t k = 3; k < 7; ++k)
            in.extraPower[k] = r.number();
    } else {
        // What files from before the tower and the extra power pages stand for.
        p.olderThan21 = true;
        t = HybridTowerState{};
        // Older files take the cooling range as the cooling outlet less the cooling inlet
        // temperature; for example, 95 − 85 gives 10.
        t.coolingRange = p.outletTemp[0] - in.inletTemp[0];
        in.extraPower = ExtraPower{};
        // All three motor efficiencies become 85.
        in.pumpMotorEfficiency = {85.0, 85.0, 85.0};
        p.temperaturePenalty = ModePair{};
    }
    return p;
}

FileOutcome saveBoreholeProject(const QString &path, const BoreholeProject &project)
{
    return writeDesignFile(path, projectFileLines(project));
}

ReadResult<BoreholeProject> loadBoreholeProject(const QString &path)
{
    // The parser is passed as a callback that receives the opened file's line reader.
    return parseDesignFile<BoreholeProject>(openDataFile(path), [](LineReader &in) { return parseProjectFile(in); });
}

QString boreholeDefaultsPath() { return programPath(QStringLiteral("/qnvbh.ini")); }

QStringList defaultsFileLines(const BoreholeDefaults &d, const QString &versionText)
{
    Writer w;
    w.raw(defaultsFileHeader(versionText));
    w.raw(QLatin1String(kBoreholeKindLine));
    writeDesignGroups(w, d.inputs, d.outletTemp);
    writeDesignInputs(w, d.inputs, d.fluidName);
    w.text(d.activeSeries);
    return w.lines();
}

BoreholeDefaults parseDefaultsFile(const QStringList &lines, const QString &fileName, const BoreholeDefaults &base)
{
    LineReader in(lines, fileName);
    return parseDefaultsFile(in, base);
}

BoreholeDefaults parseDefaultsFile(LineReader &lines, const BoreholeDefaults &base)
{
    Reader r(lines);
    // Starting from a copy of base lets the fields the defaults file lacks keep base's values;
    // these include the results, extra power and motor efficiencies 1 and 2.
    BoreholeDefaults d = base;
    r.text();
    r.text();
    readDesignGroups(r, d.inputs, d.outletTemp);
    readDesignInputs(r, d.inputs, d.fluidName);
    d.activeSeries = r.text();
    return d;
}

FileOutcome saveBoreholeDefaults(const QString &path, const BoreholeDefaults &defaults)
{
    return writeDesignFile(path, defaultsFileLines(defaults));
}

ReadResult<BoreholeDefaults> loadBoreholeDefaults(const QString &path, const BoreholeDefaults &base)
{
    return parseDesignFile<BoreholeDefaults>(openDataFile(path),
                                             [&base](LineReader &in) { return parseDefaultsFile(in, base); });
}

} // namespace quenlo
