#pragma once
// The horizontal project file (".qnv") and the horizontal defaults file (qnvhz.ini) without
// any window: every value of both layouts in plain records, and the functions that turn
// them into lines and back. The window only maps its members to these values.
//
// Raw lines hold one text as it is; written lines hold comma-separated items, numbers with
// "." whatever the locale, dates as #YYYY-MM-DD#, a per-mode pair on one line (cooling
// first). Every value is in English units.
//
// Project file, n comment lines: 1 header, 2 "Horizontal Design", 3-16 project
// information, 17 n, 18.. the comments, then the 43 lines of the design block (inlet and
// outlet temperatures, load-side temperatures, pipe diameters, minimum flows, reserved
// pairs, extra power 0-6, flow, antifreeze, fluid type and name, density, specific heat,
// soil, pipes, trenches, reserved values, pump efficiency), then the 25 lines of the tail
// (zone count, series, zone file and folder, results, link type, tower, tower motors).
// 85 + n lines in all.
// Defaults file: header, "Horizontal Design", the design block without the extra power and
// the trench count, the active series: 38 lines (no tower, no results, no link).

#include "design/horizontal/frmHZDesignCalc.h"
#include "engine/DataFile.h"
#include "engine/ProjectInfo.h"
#include "engine/ProjectInfoFile.h"

#include <QString>
#include <QStringList>

namespace quenlo {

// Every value of a project file.
struct HorizontalProject
{
    ProjectInfo info;
    HorizontalDesignInputs inputs;
    HorizontalTowerState tower;
    // The results the file carries: outlet temperatures, annual ground load, ground
    // resistances, peak loads, unit power, COPs, system flow, penalties, lengths, total
    // pipe lengths and the reserved result pairs; the others keep their defaults.
    HorizontalDesignResults results;

    int zoneNumber = 0;
    QString activeSeries;
    QString workingZoneFile;      // empty when the loads have no zone file
    QString workingZoneDirectory; // relative to the program folder
    QString linkType;             // "frmZoneManage", "frmAvgBlock" or empty

    friend bool operator==(const HorizontalProject &, const HorizontalProject &) = default;
};

// What the defaults file holds: the design inputs but the extra power, the trench count and
// the tower motor efficiencies; the outlet temperatures and the active series.
struct HorizontalDefaults
{
    HorizontalDesignInputs inputs;
    ModePair outletTempByMode{95.0, 34.0};
    QString activeSeries;

    friend bool operator==(const HorizontalDefaults &, const HorizontalDefaults &) = default;
};

// Line 2 of both files.
inline constexpr char kHorizontalKindLine[] = "Horizontal Design";
// The defaults file in the program folder.
inline constexpr char kHorizontalDefaultsFile[] = "qnvhz.ini";
QString horizontalDefaultsPath();

// The first input the window cannot hold (a choice outside its list, a count outside its
// up-down, pipes that do not suit the configuration), as a message naming it; empty when
// there is none.
QString horizontalInputsOutOfRange(const HorizontalDesignInputs &inputs);

// ---------------------------------------------------------------- project file

QStringList horizontalProjectLines(const HorizontalProject &project,
                                   const QString &versionText = QLatin1String(kFileVersionText));

// Reads the lines of a project file over the built-in defaults. Throws FileFormatError
// naming the file and the line when the file ends early, an item is not of its kind, or a
// value lies outside the range its box accepts.
HorizontalProject parseHorizontalProject(const QStringList &lines, const QString &fileName);
// The same, taking the lines as it needs them (a file read line by line).
HorizontalProject parseHorizontalProject(LineReader &lines);

// Whole-file operations: nothing is handed back unless the whole file was read; a failed
// write leaves the old file whole.
ReadResult<HorizontalProject> loadHorizontalProject(const QString &path);
FileOutcome saveHorizontalProject(const QString &path, const HorizontalProject &project);

// ---------------------------------------------------------------- defaults file

QStringList horizontalDefaultsLines(const HorizontalDefaults &defaults,
                                    const QString &versionText = QLatin1String(kFileVersionText));

// Reads the lines of a defaults file over `base` (the values the file does not hold keep
// base's). Throws FileFormatError as parseHorizontalProject does.
HorizontalDefaults parseHorizontalDefaults(const QStringList &lines, const QString &fileName,
                                           const HorizontalDefaults &base = {});
HorizontalDefaults parseHorizontalDefaults(LineReader &lines, const HorizontalDefaults &base = {});

ReadResult<HorizontalDefaults> loadHorizontalDefaults(const QString &path, const HorizontalDefaults &base = {});
FileOutcome saveHorizontalDefaults(const QString &path, const HorizontalDefaults &defaults);

} // namespace quenlo
