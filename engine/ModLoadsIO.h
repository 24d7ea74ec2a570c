#pragma once
// The loads windows' files: the zone file (".zon": the zones of a loads window with its
// design conditions) and the import of monthly loads from Trane export files (".gth",
// ".gt1").
//
// Everything here works on plain values. The loads windows' procedures ReadZoneFile,
// WriteZoneFile and ImportTraneLoads run their file dialogs, call these functions and
// copy the results into the window's members only when the function succeeded, so a
// damaged file changes nothing in the window.

#include "engine/DataFile.h"
#include "engine/FixedArray.h"
#include "engine/Zone.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace quenlo {

// ---------------------------------------------------------------------------------------
// Zone file
//
// Line 1 "Zone Data File Version 3.0"; line 2 the zone count N; block A (30 lines a zone:
// gains, hours, the pump's design values by mode, days, title, the pump's names, type,
// units, custom flag); block B (3 lines a zone: nominal flow, entering load flows; since
// 1.1); block C (loop flow per ton, design entering water temperatures; since 2.0);
// block D (active series, load-side entering air and water temperatures; since 2.1).
// A file of the current version has 10 + 33 * N lines.

// The version this build writes, and the oldest and newest it reads.
inline constexpr double kZoneFileVersion = 3.0;
inline constexpr double kZoneFileOldestVersion = 1.0;
QString zoneFileHeader(); // "Zone Data File Version 3.0"

// What a zone file holds. The defaults are those a file older than the block that
// carries them gets (3.0 gpm per ton, 85/50 °F entering water, 67/70 °F air, 55/100 °F
// water); the active series of such a file is the one the reader is given.
struct ZoneFile
{
    std::vector<Zone> zones;                               // each with its own pump
    double flowRate = 3.0;                                 // design loop flow, gpm per ton
    std::array<double, 2> inletTemp{85.0, 50.0};           // design entering water temperature by mode, °F
    QString activeSeries;                                  // manufacturer name directly followed by series name
    std::array<double, 2> inletLoadAirTemp{67.0, 70.0};    // by mode, °F
    std::array<double, 2> inletLoadWaterTemp{55.0, 100.0}; // by mode, °F
    double version = kZoneFileVersion;                     // the version the file was read as
};

// The zone name the reader gives the i-th zone (1-based): text 2815 ("Zone"), a blank
// and the ordinal.
QString zoneName(int ordinal);

// Reads a whole zone file. defaultActiveSeries is used for files older than 2.1 (the
// window's first manufacturer joined to its first series: activeSeriesOf in
// ModPumpsIO.h). Fails, naming the file, on a missing or unreadable file, another
// encoding, a version outside 1.0 to 3.0, a negative or out-of-range count, a file that
// ends early or holds more lines than its count promises, a number line holding text,
// or a whole number outside 16 bits.
ReadResult<ZoneFile> readZoneFile(const QString &path, const QString &defaultActiveSeries);
// The same over lines already read; fileName names the file in messages.
ReadResult<ZoneFile> parseZoneFile(const QStringList &lines, const QString &fileName,
                                   const QString &defaultActiveSeries);

// The lines of a zone file of the current version, and the atomic write of them. A zone
// without a pump is written with an empty one. Texts with line breaks get blanks instead.
QStringList zoneFileLines(const ZoneFile &file);
FileOutcome writeZoneFile(const QString &path, const ZoneFile &file);

// The file dialogs of the zone file: filter in the old "name|pattern|..." form with the
// zone files as entry 3 (the one preselected), and its Qt form.
inline constexpr char kZoneFileFilter[] = "All Files (*.*)|*.*|Text Files(*.txt)|*.txt|Zone Files (*.zon)|*.zon";
inline constexpr int kZoneFileFilterIndex = 3; // 1-based, as the filter entries count

// "Name (pattern)|pattern|..." to QFileDialog's "Name (pattern);;...": each entry keeps
// its name (less a pattern list it carries in brackets) and shows its own pattern; "*.*"
// becomes "*", since names without an extension are files too.
QStringList qtFileDialogFilters(const QString &filter);
QString qtFileDialogFilter(const QString &filter); // the list joined by ";;"
// The Qt form of entry filterIndex (1-based); the first entry when out of range.
QString qtSelectedFileDialogFilter(const QString &filter, int filterIndex);

// Where the zone file dialog starts and the file name it proposes.
struct ZoneDialogStart
{
    QString folder;   // absolute
    QString fileName; // without folder; empty: propose none
};
enum class ZoneDialogKind { Open, Save };
// With workingFileCheck: the program folder joined to workingZoneDirectory, proposing
// workingZoneFile. Otherwise the program folder's "zones"; Open proposes nothing, Save
// proposes windowFileName up to its first "." with ".zon" ("Plant.qnv" -> "Plant.zon"),
// or text 1204 ("Untitled") with ".zon" when there is no such name.
ZoneDialogStart zoneDialogStart(ZoneDialogKind kind, bool workingFileCheck, const QString &workingZoneDirectory,
                                const QString &workingZoneFile, const QString &windowFileName);

// The window's record of its zone file after a dialog returned chosenPath.
struct ZoneFileFolders
{
    QString workingZoneFile;      // the file name without folder
    QString workingZoneDirectory; // relative to the program folder ("" for the program folder itself,
                                  // "zones" for its zones folder), or the absolute folder outside it
};
ZoneFileFolders zoneFileFolders(const QString &programFolder, const QString &chosenPath);

// The absolute folder a recorded workingZoneDirectory names: an absolute folder as it is, a
// relative one (as every file written before absolute folders were kept) under the program folder.
QString zoneFolderPath(const QString &workingZoneDirectory);

// The zone file a project names (read without a dialog while the main window's openCall
// is set): the recorded folder and workingZoneFile, the file name found without regard to
// case when it does not exist as written; when it is not there, the same name in
// projectFolder (the project's own folder) when that holds it.
QString zoneFilePath(const QString &workingZoneDirectory, const QString &workingZoneFile,
                     const QString &projectFolder = QString());

// ---------------------------------------------------------------------------------------
// Trane load file import

// Import file type by the last three characters of the path, in any case:
// "gth" (Trane System Analyzer) 1, "gt1" (Trane 700) 2, anything else 0.
qint16 traneImportType(const QString &path);

inline constexpr char kTraneFileFilter[] = "Trane Files (*.gt1,*.gth)|*.gt*|Trane 700 Files (*.gt1)|*.gt1|Trane System "
                                           "Analyzer Files (*.gth)|*.gth|All Files (*.*)|*.*";
inline constexpr int kTraneFileFilterIndex = 1;

// Days of each month, no leap year (0 January).
inline constexpr std::array<int, 12> kDaysPerMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The monthly and annual totals (thousands of Btu) and peaks (Btu/h) of an export file,
// by month 0..11 and mode 0 cooling, 1 heating.
struct TraneLoads
{
    std::array<std::array<double, 12>, 2> total{};
    std::array<double, 2> yearTotal{};
    std::array<std::array<double, 12>, 2> peak{};
    std::array<double, 2> peakMax{};
};

// Reads the items of an export file: a leading item; 12 monthly cooling totals and the
// annual one; 12 heating totals and the annual one; single items up to and including the
// first non-empty one; 12 cooling peaks and the annual one; 12 heating peaks and the
// annual one. Items are separated by commas or line ends; an empty item counts 0, an
// item that is not a number is refused. What follows is not read. Messages name the file.
ReadResult<TraneLoads> readTraneLoads(const QString &path);
ReadResult<TraneLoads> parseTraneLoads(const QStringList &lines, const QString &fileName);

// The design month of a mode: among the months whose peak equals the annual peak, the
// one with the largest positive total (the earliest on a tie); January when none.
int traneDesignMonth(const TraneLoads &loads, int mode);
// Total of the design month / (its days x 24 x annual peak in kBtu/h); 0 when the annual
// peak is 0. Not limited to 1 here.
double traneLoadFactor(const TraneLoads &loads, int mode);
// 1000 x annual total / annual peak rounded half to even; 0 when the peak is 0; empty
// when it does not fit a 16-bit whole number.
std::optional<qint16> traneEqvHours(const TraneLoads &loads, int mode);

// Puts the loads into a zone: the annual peaks (kBtu/h) in the peak periods (cooling
// "Noon - 4 p.m.", heating "8 a.m. - Noon"), the equivalent full-load hours, 7 days a
// week, and, when the design month's load factor (at most 1) is at least 4/24, the rest
// of the design day shared equally by the other three periods. The zone changes only on
// success; an error (hours out of range) comes back as a message.
std::optional<QString> distributeTraneLoads(Zone &zone, const TraneLoads &loads);

// The tables of the last import, read by the main window's hand-over to the monthly
// loads importer. They live for the whole run, start at 0 and are overwritten by each
// import that reaches the hand-over. Month 0..12 (12 never filled), mode 0..1; an index
// outside throws SubscriptOutOfRange.
struct TraneImportTables
{
    FixedArray2<double, 13, 2> importedTotalLoads; // thousands of Btu
    FixedArray2<double, 13, 2> importedPeakLoads;  // Btu/h
    FixedArray<double, 2> importedYearTotal;       // thousands of Btu
    FixedArray<double, 2> importedPeakMax;         // Btu/h
    FixedArray<double, 2> importedEqvHours;        // the hours given to the zone
};
TraneImportTables &traneImportTables();
// Fills the tables from the loads and the hours the zone received.
void storeTraneImport(const TraneLoads &loads, const Zone &zone);

// Everything of an import after the file dialog, over plain values: reads the file,
// distributes it into `zone` (the first selected zone of the window; null when none is
// selected) and stores the tables. With no selected zone no zone changes, but the tables
// are stored all the same.
struct TraneImportResult
{
    enum Status {
        Imported,       // zone filled, tables stored: hand over (Import1_Click, TransferValuesToImport1), enable Save
        UnknownType,    // show text 1508 ("Unrecognized loads file type."); nothing changed
        NoZoneSelected, // tables stored: hand over; no zone changed
        Failed,         // outcome.message to show; nothing changed
    };
    Status status = Failed;
    qint16 fileType = 0;
    QString fileName; // the chosen file's name without folder, for the importer's caption
    FileOutcome outcome;
};
TraneImportResult importTraneFile(const QString &path, Zone *zone);

} // namespace quenlo
