#pragma once
// The surface water project file (".qnv") and defaults file (qnvsw.ini) without any
// window: every value of both layouts in plain structs, and the functions that turn them
// into lines and back. The window only maps its members to these values.
//
// One value a line: texts as they are, numbers with "." whatever the locale, dates as
// #YYYY-MM-DD#, English units.
//
// Project file, n comment lines:
//   1 header, 2 "Surface Water Design", 3-16 project information, 17 n, 18.. the comments,
//   then the cooling and heating design groups (13 lines each), extra power 0-2, the
//   twelve header water temperature / loss / length lines, 19 fluid, soil, piping and
//   water body lines, 5 loads link lines, the two results groups (11 lines each) and the
//   link type (from version 2.0): 105 + n lines in all.
// Defaults file: header, "Surface Water Design", the first eight lines of each design
//   group, 19 fluid to water body lines (pump efficiency before the area) and the active
//   series: 38 lines.

#include "design/surfacewater/frmSWDesignCalc.h"
#include "engine/DataFile.h"
#include "engine/ProjectInfo.h"
#include "engine/ProjectInfoFile.h"

#include <QString>
#include <QStringList>

namespace quenlo {

// The results a project file keeps from its last Calculate.
struct SurfaceWaterSavedResults
{
    ModePair unitOutletTemp{65.0, 30.0};
    ModePair peakLoad{};
    ModePair unitPower{};
    ModePair unitCOP{};
    ModePair systemCOP{};
    ModePair systemFlow{};
    ModePair totalLength{};
    ModePair maxParallelCircuits{1.0, 1.0};
    ModePair approachTemp{};
    ModePair circuitHeadLoss{};
    ModePair headerHeadLoss{};

    friend bool operator==(const SurfaceWaterSavedResults &, const SurfaceWaterSavedResults &) = default;
};

SurfaceWaterSavedResults savedResultsOf(const SurfaceWaterDesignResults &results);

// Every value of a project file.
struct SurfaceWaterProject
{
    // The version of the file read (the number in the last three characters of line 1).
    double version = 3.0;

    ProjectInfo info;
    SurfaceWaterDesignInputs inputs; // parallelCircuits is kept in the results groups
    SurfaceWaterSavedResults results;

    QString activeSeries;
    QString workingZoneFile;      // empty when the loads have no zone file
    QString workingZoneDirectory; // relative to the program folder, as the loads window keeps it
    int zoneNumber = 0;
    double spareResult = 0.0; // kept for the file only

    QString linkType; // "frmZoneManage", "frmAvgBlock" or empty (always empty before 2.0)

    // The loads window a project re-links to once read: none without a zone file, the
    // zone manager for a file from before the link type, nothing for a name not known.
    QString relinkTo() const;

    friend bool operator==(const SurfaceWaterProject &, const SurfaceWaterProject &) = default;
};

// What the defaults file holds.
struct SurfaceWaterDefaults
{
    SurfaceWaterDesignInputs inputs;
    ModePair unitOutletTemp{65.0, 30.0};
    QString activeSeries;

    friend bool operator==(const SurfaceWaterDefaults &, const SurfaceWaterDefaults &) = default;
};

inline constexpr char kSurfaceWaterKindLine[] = "Surface Water Design";
// The defaults file in the program folder (qnvsw.ini).
QString surfaceWaterDefaultsPath();

// ---------------------------------------------------------------- project file

QStringList surfaceWaterProjectLines(const SurfaceWaterProject &project);

// Reads the lines of a project file. Throws FileFormatError naming the file and the line
// when the file ends before the lines its version requires, a date or a whole number
// cannot be read, or the comment count is below 1.
SurfaceWaterProject parseSurfaceWaterProject(const QStringList &lines, const QString &fileName);
// The same, taking the lines as it needs them (a file read line by line).
SurfaceWaterProject parseSurfaceWaterProject(LineReader &lines);

// Writes atomically: a failed write leaves an existing file whole.
FileOutcome saveSurfaceWaterProject(const QString &path, const SurfaceWaterProject &project);
// Nothing is handed back when the file cannot be read or is cut short (the outcome's
// message names the file).
ReadResult<SurfaceWaterProject> loadSurfaceWaterProject(const QString &path);

// ---------------------------------------------------------------- defaults file

QStringList surfaceWaterDefaultsLines(const SurfaceWaterDefaults &defaults);

// Reads over `base`: the values the file does not hold keep base's. Lines 1 and 2 are
// not tested. Throws FileFormatError as the project reader does.
SurfaceWaterDefaults parseSurfaceWaterDefaults(const QStringList &lines, const QString &fileName,
                                               const SurfaceWaterDefaults &base);
SurfaceWaterDefaults parseSurfaceWaterDefaults(LineReader &lines, const SurfaceWaterDefaults &base = {});

FileOutcome saveSurfaceWaterDefaults(const QString &path, const SurfaceWaterDefaults &defaults);
ReadResult<SurfaceWaterDefaults> loadSurfaceWaterDefaults(const QString &path, const SurfaceWaterDefaults &base);

} // namespace quenlo
