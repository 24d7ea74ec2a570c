/*
 * Turns a surface water project or defaults record into an ordered list of lines through
 * DataFileWriter, and reads the same order back through DesignFileReader.
 * writeModeInputs/readModeInputs and writeFluidToPiping/readFluidToPiping hold the line blocks
 * that both files share, so each writer and its parser must change in step or every later line is
 * read into the wrong field. The project file ends with its zone link, the saved results and a
 * link type line that is read only from file version 2 on. Parsing defaults starts from a supplied
 * base and overwrites only the lines the defaults file holds. The save and load functions pair the
 * writers with a file path and pass the parsers to parseDesignFile.
 */
#include "design/surfacewater/swProjectFile.h"

#include "design/common/designFile.h"
#include "design/common/designFileReader.h"
#include "design/surfacewater/swInputs.h"
#include "engine/DataFile.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <cmath>

namespace quenlo {

namespace {

// Files below version 2 end after the saved results and have no link type line to read.
constexpr double kLinkTypeVersion = 2.0;
// Version numbers come from three characters of text: compare with room for rounding.
constexpr double kVersionSlack = 1e-9;

// Both headers embed kFileVersionText; the parser recovers the number with fileVersion to decide
// whether the link type line is present.
QString projectHeader() { return projectFileHeader(QLatin1String(kFileVersionText)); }
QString defaultsHeader() { return defaultsFileHeader(QLatin1String(kFileVersionText)); }

using Reader = DesignFileReader;

// The first eight lines of a design group, which both files hold.
void writeModeInputs(DataFileWriter &w, const SurfaceWaterDesignInputs &in, const ModePair &outletTemp, int m)
{
    // The unit outlet temperature is a result but sits in this input block, so reading a file
    // fills results.unitOutletTemp from the same eight lines.
    w.number(in.inletTemp[m]);
    w.number(outletTemp[m]);
    w.number(in.inletLoadAirTemp[m]);
    w.number(in.inletLoadWaterTemp[m]);
    w.number(in.minflowRate[m]);
    w.number(in.extremeDay[m]);
    w.number(in.correctedSoilTemp[m]);
    w.number(in.waterTemp[m]);
}

void readModeInputs(Reader &r, SurfaceWaterDesignInputs &in, ModePair &outletTemp, int m)
{
    in.inletTemp[m] = r.number();
    outletTemp[m] = r.number();
    in.inletLoadAirTemp[m] = r.number();
    in.inletLoadWaterTemp[m] = r.number();
    in.minflowRate[m] = r.number();
    // Read as a whole number, while the other seven lines are read as decimals.
    in.extremeDay[m] = r.whole();
    in.correctedSoilTemp[m] = r.number();
    in.waterTemp[m] = r.number();
}

// Fluid, soil and piping lines, in the order both files share (the first 15 of the 19).
void writeFluidToPiping(DataFileWriter &w, const SurfaceWaterDesignInputs &in)
{
    w.number(in.flowRate);
    w.number(in.percentAntifreeze);
    w.number(in.fluidType);
    w.text(in.fluidName);
    w.number(in.fluidDensity);
    w.number(in.specificHeat);
    w.number(in.groundTemp);
    w.number(in.headerDepth);
    w.number(in.airTempSwing);
    w.number(in.soilType);
    w.number(in.soilDiffusivity);
    w.number(in.circuitStyle);
    w.number(in.circuitPipeSize);
    w.number(in.circuitPipeDiameter);
    w.number(in.extraEqvLength);
}

void readFluidToPiping(Reader &r, SurfaceWaterDesignInputs &in)
{
    in.flowRate = r.number();
    in.percentAntifreeze = r.number();
    in.fluidType = r.whole();
    in.fluidName = r.text();
    in.fluidDensity = r.number();
    in.specificHeat = r.number();
    in.groundTemp = r.number();
    in.headerDepth = r.number();
    in.airTempSwing = r.number();
    in.soilType = r.whole();
    in.soilDiffusivity = r.number();
    in.circuitStyle = r.whole();
    in.circuitPipeSize = r.whole();
    in.circuitPipeDiameter = r.number();
    in.extraEqvLength = r.number();
}

} // namespace

// The outlet temperatures also reach the file through the mode blocks; the parallel circuit count
// written among these results comes from the inputs, not from here.
SurfaceWaterSavedResults savedResultsOf(const SurfaceWaterDesignResults &r)
{
    SurfaceWaterSavedResults s;
    s.unitOutletTemp = r.unitOutletTemp;
    s.peakLoad = r.peakLoad;
    s.unitPower = r.unitPower;
    s.unitCOP = r.unitCOP;
    s.systemCOP = r.systemCOP;
    s.systemFlow = r.systemFlow;
    s.totalLength = r.totalLength;
    s.maxParallelCircuits = r.maxParallelCircuits;
    s.approachTemp = r.approachTemp;
    s.circuitHeadLoss = r.circuitHeadLoss;
    s.headerHeadLoss = r.headerHeadLoss;
    return s;
}

// No working zone file means no relink. An empty link type counts as frmZoneManage, the two known
// window names are returned as they are, and any other text gives no relink.
QString SurfaceWaterProject::relinkTo() const
{
    if (workingZoneFile.isEmpty())
        return QString();
    if (linkType.isEmpty())
        return QStringLiteral("frmZoneManage");
    if (linkType == u"frmZoneManage" || linkType == u"frmAvgBlock")
        return linkType;
    return QString();
}

// ---------------------------------------------------------------- project file

namespace {

void writeProject(DataFileWriter &w, const SurfaceWaterProject &p)
{
    w.text(projectHeader());
    w.text(QLatin1String(kSurfaceWaterKindLine));
    for (const QString &line : projectInfoLines(p.info))
        w.text(line); // already one line each: written as they are

    const SurfaceWaterDesignInputs &in = p.inputs;
    // Per mode: the eight shared lines and then five header and loss lines, 13 lines in all; mode
    // 0's block is completed before mode 1's starts.
    for (int m = 0; m < 2; ++m) {
        writeModeInputs(w, in, p.results.unitOutletTemp, m);
        w.number(in.circuitLossPer100[m]);
        w.number(in.headerLines[m]);
        w.number(in.headerPipeSize[m]);
        w.number(in.headerWaterFactor[m]);
        w.number(in.headerSoilFactor[m]);
    }
    for (double kw : in.extraKW)
        w.number(kw);
    // Interleaved per header slot (temperature, loss, length), not grouped by kind; the parser
    // reads the same order.
    for (int k = 0; k < 4; ++k) {
        w.number(in.headerWaterTemp[k]);
        w.number(in.headerLossPer100[k]);
        w.number(in.headerLength[k]);
    }
    writeFluidToPiping(w, in);
    // The four lines after the shared fifteen; the defaults file writes them with pumpEfficiency
    // first, so the two files do not share this order.
    w.number(in.surfaceArea);
    w.number(in.circuitPipeDepth);
    w.number(in.surfaceWaterType);
    w.number(in.pumpEfficiency);

    w.text(p.activeSeries);
    w.text(p.workingZoneFile);
    w.text(p.workingZoneDirectory);
    w.number(p.zoneNumber);
    w.number(p.spareResult);

    const SurfaceWaterSavedResults &r = p.results;
    for (int m = 0; m < 2; ++m) {
        w.number(r.peakLoad[m]);
        w.number(r.unitPower[m]);
        w.number(r.unitCOP[m]);
        w.number(r.systemCOP[m]);
        w.number(r.systemFlow[m]);
        w.number(r.totalLength[m]);
        // An input written inside the results block, between totalLength and maxParallelCircuits;
        // the reader takes it back at the same place.
        w.number(in.parallelCircuits[m]);
        w.number(r.maxParallelCircuits[m]);
        w.number(r.approachTemp[m]);
        w.number(r.circuitHeadLoss[m]);
        w.number(r.headerHeadLoss[m]);
    }
    // Always written last, since the version-gated read expects it at the end.
    w.text(p.linkType);
}

void writeDefaults(DataFileWriter &w, const SurfaceWaterDefaults &d)
{
    w.text(defaultsHeader());
    w.text(QLatin1String(kSurfaceWaterKindLine));
    for (int m = 0; m < 2; ++m)
        writeModeInputs(w, d.inputs, d.unitOutletTemp, m);
    writeFluidToPiping(w, d.inputs);
    w.number(d.inputs.pumpEfficiency);
    w.number(d.inputs.surfaceArea);
    w.number(d.inputs.circuitPipeDepth);
    w.number(d.inputs.surfaceWaterType);
    w.text(d.activeSeries);
}

} // namespace

QStringList surfaceWaterProjectLines(const SurfaceWaterProject &project)
{
    DataFileWriter w;
    writeProject(w, project);
    return w.lines();
}

SurfaceWaterProject parseSurfaceWaterProject(const QStringList &lines, const QString &fileName)
{
    LineReader in(lines, fileName);
    return parseSurfaceWaterProject(in);
}

SurfaceWaterProject parseSurfaceWaterProject(LineReader &lines)
{
    Reader r(lines);
    SurfaceWaterProject p;
    // The header line gives the version that later decides whether linkType is read.
    p.version = fileVersion(r.text());
    // The kind line is read and discarded unchecked.
    r.text(); // the kind line: the main window chose this window by it
    p.info = readProjectInfo(r);

    SurfaceWaterDesignInputs &in = p.inputs;
    for (int m = 0; m < 2; ++m) {
        readModeInputs(r, in, p.results.unitOutletTemp, m);
        in.circuitLossPer100[m] = r.number();
        // Stored as typed, so a count such as 2.6 loads as 2.6.
        in.headerLines[m] = r.number(); // as typed: a fractional count stays fractional
        in.headerPipeSize[m] = r.whole();
        in.headerWaterFactor[m] = r.number();
        in.headerSoilFactor[m] = r.number();
    }
    for (double &kw : in.extraKW)
        kw = r.number();
    for (int k = 0; k < 4; ++k) {
        in.headerWaterTemp[k] = r.number();
        in.headerLossPer100[k] = r.number();
        in.headerLength[k] = r.number();
    }
    readFluidToPiping(r, in);
    in.surfaceArea = r.number();
    in.circuitPipeDepth = r.number();
    in.surfaceWaterType = r.whole();
    in.pumpEfficiency = r.number();

    p.activeSeries = r.text();
    p.workingZoneFile = r.text();
    p.workingZoneDirectory = r.text();
    p.zoneNumber = r.whole();
    p.spareResult = r.number();

    SurfaceWaterSavedResults &res = p.results;
    for (int m = 0; m < 2; ++m) {
        res.peakLoad[m] = r.number();
        res.unitPower[m] = r.number();
        res.unitCOP[m] = r.number();
        res.systemCOP[m] = r.number();
        res.systemFlow[m] = r.number();
        res.totalLength[m] = r.number();
        in.parallelCircuits[m] = r.whole();
        res.maxParallelCircuits[m] = r.number();
        res.approachTemp[m] = r.number();
        res.circuitHeadLoss[m] = r.number();
        res.headerHeadLoss[m] = r.number();
    }
    // The slack lets a version that parses slightly below 2.0 still count as 2; older files keep
    // an empty linkType, which relinkTo treats as frmZoneManage.
    if (p.version >= kLinkTypeVersion - kVersionSlack)
        p.linkType = r.text();
    return p;
}

FileOutcome saveSurfaceWaterProject(const QString &path, const SurfaceWaterProject &project)
{
    DataFileWriter w;
    writeProject(w, project);
    return w.save(path);
}

ReadResult<SurfaceWaterProject> loadSurfaceWaterProject(const QString &path)
{
    return parseDesignFile<SurfaceWaterProject>(openDataFile(path),
                                                [](LineReader &in) { return parseSurfaceWaterProject(in); });
}

// ---------------------------------------------------------------- defaults file

QString surfaceWaterDefaultsPath() { return programPath(QStringLiteral("/qnvsw.ini")); }

QStringList surfaceWaterDefaultsLines(const SurfaceWaterDefaults &defaults)
{
    DataFileWriter w;
    writeDefaults(w, defaults);
    return w.lines();
}

SurfaceWaterDefaults parseSurfaceWaterDefaults(const QStringList &lines, const QString &fileName,
                                               const SurfaceWaterDefaults &base)
{
    LineReader in(lines, fileName);
    return parseSurfaceWaterDefaults(in, base);
}

SurfaceWaterDefaults parseSurfaceWaterDefaults(LineReader &lines, const SurfaceWaterDefaults &base)
{
    Reader r(lines);
    // Fields the defaults file does not hold, such as circuit losses, header lines, extraKW and
    // the header lengths, keep the base's values.
    SurfaceWaterDefaults d = base;
    // The header and kind lines are skipped unchecked; the defaults parser never reads a version.
    r.text();
    r.text();
    for (int m = 0; m < 2; ++m)
        readModeInputs(r, d.inputs, d.unitOutletTemp, m);
    readFluidToPiping(r, d.inputs);
    // pumpEfficiency comes before surfaceArea here, matching writeDefaults, unlike the project
    // file.
    d.inputs.pumpEfficiency = r.number();
    d.inputs.surfaceArea = r.number();
    d.inputs.circuitPipeDepth = r.number();
    d.inputs.surfaceWaterType = r.whole();
    d.activeSeries = r.text();
    return d;
}

FileOutcome saveSurfaceWaterDefaults(const QString &path, const SurfaceWaterDefaults &defaults)
{
    DataFileWriter w;
    writeDefaults(w, defaults);
    return w.save(path);
}

ReadResult<SurfaceWaterDefaults> loadSurfaceWaterDefaults(const QString &path, const SurfaceWaterDefaults &base)
{
    // base is captured by reference; this works because parseDesignFile calls the lambda before
    // this function returns.
    return parseDesignFile<SurfaceWaterDefaults>(openDataFile(path),
                                                 [&base](LineReader &in) { return parseSurfaceWaterDefaults(in, base); });
}

} // namespace quenlo
