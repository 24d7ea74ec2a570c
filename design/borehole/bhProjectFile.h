#pragma once
// The borehole project file (".qnv") and the borehole defaults file (qnvbh.ini) without
// any window: every value of both layouts in plain structs, and the functions that turn
// them into lines and back. The window only maps its members to these values.
//
// Both files hold one value a line: texts as they are, numbers with "." whatever the
// locale, dates as #YYYY-MM-DD#. Every value is in English units.
//
// Project file, n comment lines, D = 18 + n:
//   1 header, 2 "Borehole Design", 3-16 project information, 17 n, 18.. the comments,
//   D..D+17 the cooling and heating design groups (9 lines each), D+18..D+20 extra power
//   0-2, D+21..D+47 fluid, soil, pipes, pattern, reserved values and the circulation pump
//   efficiency, D+48..D+52 active series, zone file and folder, zone count, annual ground
//   load, D+53..D+70 the two results groups, D+71 link type (from version 2.0),
//   D+72..D+85 hybrid tower, tower efficiencies, penalties, extra power 3-6 (from 2.1).
//   103 + n lines in all.
// Defaults file: header, "Borehole Design", the design groups, lines D+21..D+47 of the
//   project file and the active series: 48 lines.

#include "design/borehole/frmBHDesignCalc.h"
#include "engine/DataFile.h"
#include "engine/ProjectInfo.h"
#include "engine/ProjectInfoFile.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace quenlo {

// Every value of a project file.
struct BoreholeProject
{
    // The version of the file read (the number in the last three characters of line 1).
    // The writer always writes the program's own version.
    double version = 3.0;

    ProjectInfo info;
    // The design inputs: design groups, fluid, soil, pipes, pattern, extra power, motor
    // efficiencies and the reserved values. groutShapeCoefficients follow the placement.
    BoreholeDesignInputs inputs;
    // The fluid type's text as shown (the typed name of a fluid of type 7).
    QString fluidName;

    QString activeSeries;
    QString workingZoneFile;      // empty when the loads have no zone file
    QString workingZoneDirectory; // relative to the program folder, as the loads window keeps it
    int zoneNumber = 0;

    // Results of the last Calculate.
    ModePair outletTemp{95.0, 44.0};
    ModePair peakLoad{};
    ModePair unitPower{};
    ModePair unitCOP{};
    ModePair systemCOP{};
    ModePair systemFlow{};
    ModePair lengths{};
    ModePair temperaturePenalty{};
    double annualGroundLoad = 0; // the value the length equation and the penalty take

    QString linkType; // "frmZoneManage", "frmAvgBlock" or empty
    HybridTowerState tower;

    // True when the file is older than 2.1: the tower, the extra power and the motor
    // efficiencies took the defaults of such files, and the hybrid-tower flag is cleared.
    bool olderThan21 = false;

    friend bool operator==(const BoreholeProject &, const BoreholeProject &) = default;
};

// What the defaults file holds: the design groups (outlet temperatures included), the
// fluid, soil, pipe and pattern inputs, the circulation pump efficiency, the series.
struct BoreholeDefaults
{
    BoreholeDesignInputs inputs;
    ModePair outletTemp{95.0, 44.0};
    QString fluidName;
    QString activeSeries;

    friend bool operator==(const BoreholeDefaults &, const BoreholeDefaults &) = default;
};

// ---------------------------------------------------------------- texts in the files

// The program's version as line 1 writes it ("3.0").
QString programFileVersionText();

// Line 2 of both files.
inline constexpr char kBoreholeKindLine[] = "Borehole Design";

// ---------------------------------------------------------------- project file

// The 103 + n lines of the project file.
QStringList projectFileLines(const BoreholeProject &project, const QString &versionText = programFileVersionText());

// Reads the lines of a project file. Throws FileFormatError naming the file and the line
// when the file ends before the lines its version requires, or a date or a whole number
// cannot be read. Files older than 2.0 have no link type; older than 2.1 take the
// defaults of such files for the tower, the extra power and the efficiencies.
BoreholeProject parseProjectFile(const QStringList &lines, const QString &fileName);
// The same, taking the lines as it needs them (a file read line by line).
BoreholeProject parseProjectFile(LineReader &lines);

// Writes the project file atomically; a failed write leaves an existing file as it was.
FileOutcome saveBoreholeProject(const QString &path, const BoreholeProject &project);

// Reads a whole project file; nothing is handed back when it cannot be read or is cut
// short (the outcome's message names the file).
ReadResult<BoreholeProject> loadBoreholeProject(const QString &path);

// ---------------------------------------------------------------- defaults file

// The program folder's qnvbh.ini.
QString boreholeDefaultsPath();

QStringList defaultsFileLines(const BoreholeDefaults &defaults, const QString &versionText = programFileVersionText());

// Reads the lines of a defaults file over `base`: the values the file does not hold keep
// base's. Lines 1 and 2 are not tested. Throws FileFormatError as parseProjectFile does.
BoreholeDefaults parseDefaultsFile(const QStringList &lines, const QString &fileName, const BoreholeDefaults &base);
BoreholeDefaults parseDefaultsFile(LineReader &lines, const BoreholeDefaults &base);

FileOutcome saveBoreholeDefaults(const QString &path, const BoreholeDefaults &defaults);
ReadResult<BoreholeDefaults> loadBoreholeDefaults(const QString &path, const BoreholeDefaults &base);

// ---------------------------------------------------------------- names

} // namespace quenlo
