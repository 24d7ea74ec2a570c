#pragma once
// The heat pump library files: the pump list "PumpList.qnv" (manufacturers with their
// series) and one series file "<FileName>.hpd" per series, both in the program folder's
// "pumps" folder. One parser and one writer of each layout serve every caller: the loads
// windows (ReadPumpListFile, ReadPumpSeriesFile, and the zone manager's own series
// reader), and the heat pump editor (ReadPumpList, WritePumpList, readPumps, writePumps).
//
// Every read parses into new records of its own and hands them over only when the whole
// file was read: a missing, damaged or refused file leaves the caller's tables as they
// were and comes back as a message to show.

#include "engine/DataFile.h"
#include "engine/pump.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace quenlo {

// True when the file at path can be opened for reading (it is closed again at once);
// false for a missing file, a folder, or a file that cannot be opened. Shows nothing.
bool FileExists(const QString &path);

// ---------------------------------------------------------------------------------------
// Paths and messages

QString pumpsFolder();  // the program folder's "pumps"
QString pumpListPath(); // pumps/PumpList.qnv (found without regard to case when not as written)
// pumps/<fileName>.hpd, found without regard to case when not as written; empty when
// fileName is not a plain base name (a folder, "..", a drive or control characters in it),
// so that nothing outside the pumps folder is ever read or written.
QString seriesFilePath(const QString &fileName);
// Text 2455 ("Pump file is missing."), two line breaks and the full path.
QString pumpFileMissingMessage(const QString &path);
// The message for a series file name that is not a plain base name.
QString seriesNameRefusedMessage(const QString &fileName);

// The active series text of a loads window: the manufacturer's name directly followed by
// the series' name.
QString activeSeriesOf(const PumpList &manufacturer, int series);
// That of the first series of the first manufacturer; empty when there is none.
QString defaultActiveSeries(const std::vector<std::shared_ptr<PumpList>> &manufacturers);

// ---------------------------------------------------------------------------------------
// Pump list file
//
// Line 1 "Pump List File Version 3.0" (never examined); line 2 the manufacturer count M;
// then per manufacturer: an empty line, mfgName, addressLine1, addressLine2, country,
// phone, the series count S and per series seriesName, FileName and the date item
// (#2008-12-18#). 2 + sum(7 + 3 S) lines.

inline constexpr int kMaxSeriesPerManufacturer = 36;
QString pumpListHeader(); // "Pump List File Version 3.0"

struct PumpListData
{
    double countValue = 0; // the numeric value of line 2 as written (the editor's mfgCount)
    std::vector<std::shared_ptr<PumpList>> manufacturers; // in file order, each complete
    int totalSeriesCount() const;
};

// Fails, naming the file, on a missing or unreadable file, another encoding, a negative
// or out-of-range count, more than 36 series for a manufacturer, a line that is not a
// date where the date stands, a number line holding text, a file that ends early or one
// holding more lines than its counts promise.
ReadResult<PumpListData> readPumpListFile(const QString &path);
ReadResult<PumpListData> parsePumpListFile(const QStringList &lines, const QString &fileName);

// A null manufacturer or series entry, or a text the code page cannot hold, fails the
// write (nothing written; *error says why).
std::optional<QStringList> pumpListFileLines(const std::vector<std::shared_ptr<PumpList>> &manufacturers,
                                             QString *error = nullptr);
FileOutcome writePumpListFile(const QString &path, const std::vector<std::shared_ptr<PumpList>> &manufacturers);

// ---------------------------------------------------------------------------------------
// Series file
//
// Line 1 "<mfgName> <seriesName> List Version 3.0"; line 2 the pump count N (a file with
// N = 0 ends there); lines 3 to 13 the series and manufacturer data; a 154-line record
// per pump (name, type, the six rating rows, coefficients, load temperature rows, the
// capacity flow factors); an empty line and "Version 1.2 Additions"; a 55-line second
// record per pump (name again, power flow factors, nominal flow, load flow rows, flow
// corrections and the cubic terms of the load temperature corrections).
// 15 + 209 N lines. Files of versions below 1.1 have no second part.

inline constexpr double kSeriesFileOldestVersion = 1.0;
inline constexpr double kSeriesFileVersion = 3.0;
inline constexpr char kSeriesAdditionsLabel[] = "Version 1.2 Additions";
QString seriesFileHeader(const QString &mfgName, const QString &seriesName);

struct SeriesFile
{
    double version = kSeriesFileVersion; // from the last three characters of line 1
    // Set when a short file was kept in part (ShortSeriesFile::KeepWholePumps): the
    // message to show, naming the file and saying how many pumps were kept.
    QString shortFileNote;
    // Each pump complete (73 sub-records), with its own series and manufacturer records
    // holding the file's series and manufacturer values.
    std::vector<std::shared_ptr<pump>> pumps;
};

// What a reader does with a series file that ends before its pump count is read: refuse
// it, or keep the pumps read whole (every record its version promises) and say so.
enum class ShortSeriesFile { Refuse, KeepWholePumps };

// Fails, naming the file, on the cases of readPumpListFile and on a version outside 1.0
// to 3.0.
ReadResult<SeriesFile> readSeriesFile(const QString &path, ShortSeriesFile shortFile = ShortSeriesFile::Refuse);
ReadResult<SeriesFile> parseSeriesFile(const QStringList &lines, const QString &fileName,
                                       ShortSeriesFile shortFile = ShortSeriesFile::Refuse);

// What a file older than 1.1 gives each pump in place of its second record: power flow
// factors 1, nominal flow 0, five new load flow rows at 80..120 % with corrections 1,
// flow corrections 1 + 0x + 0x^2 + 0x^3, no cubic term in the load temperature corrections.
void applyPre11Defaults(pump &p);

// The lines of a series file. Series and manufacturer data come from the pump list
// entries given, not from the pumps; a pump missing sub-records is written with zeros.
QStringList seriesFileLines(const PumpManufacturerInfo &manufacturer, const PumpSeriesInfo &series,
                            const std::vector<std::shared_ptr<pump>> &pumps);
FileOutcome writeSeriesFile(const QString &path, const PumpManufacturerInfo &manufacturer, const PumpSeriesInfo &series,
                            const std::vector<std::shared_ptr<pump>> &pumps);

// ---------------------------------------------------------------------------------------
// The loads windows' heat pump lists

// The manufacturer table of a loads window.
struct PumpNameTable
{
    qint16 qnvMfgCount = 0;
    std::vector<std::shared_ptr<PumpList>> qnvPumpNames; // indexes 0..qnvMfgCount, the last empty
    qint16 qnvTotalSeriesCount = 0;                      // the caller resets it before a read
};

// The pump table PumpList(k, i) of a loads window: row 0 the active series, row 1 the
// series browsed; both rows share one column bound. The valid pumps of row k are columns
// 0..size(k) - 1; later columns hold whatever an earlier read left there.
class PumpTable
{
public:
    // PumpList(k, i). Throws SubscriptOutOfRange outside rows 0..1 or columns
    // 0..columnUpperBound(), and for any index before the table was first sized.
    std::shared_ptr<pump> &operator()(int k, int i);
    const std::shared_ptr<pump> &operator()(int k, int i) const;
    // size(k); throws SubscriptOutOfRange for k outside 0..1.
    qint16 &size(int k);
    qint16 size(int k) const;
    int columnUpperBound() const { return m_columns - 1; } // -1 before the first sizing
    // ReDimPreservePumpList(a, b): rows 0..a (a must be 1), columns 0..b, keeping the
    // entries that stay inside.
    void reDimPreserve(int a, int b);

private:
    std::array<std::vector<std::shared_ptr<pump>>, 2> m_rows;
    std::array<qint16, 2> m_size{};
    int m_columns = 0;
};

// Reads the pump list into the table: qnvMfgCount, qnvPumpNames (0..M, the last empty),
// and the series of all manufacturers added to qnvTotalSeriesCount.
FileOutcome ReadPumpListFile(PumpNameTable &table);
// Reads series file seriesFile into row k (0 or 1): size(k) becomes the pump count; when
// it exceeds the other row's count the table grows to columns 0..size(k) (one spare),
// else it keeps its size; an empty series leaves the table alone. With KeepWholePumps a
// file that ends early fills the row with the pumps read whole and sets *shortFileNote.
FileOutcome ReadPumpSeriesFile(const QString &seriesFile, int k, PumpTable &table,
                               ShortSeriesFile shortFile = ShortSeriesFile::Refuse, QString *shortFileNote = nullptr);

// ---------------------------------------------------------------------------------------
// The heat pump editor's library files

struct PumpEditorLibrary
{
    std::vector<std::shared_ptr<PumpList>> mfgList; // indexes 0..mfgCount, the last empty after a read
    double mfgCount = 0;                            // line 2 of the pump list, as written
    qint16 totalSeriesCount = 0;                    // the caller resets it before a read
};

struct PumpEditorSeries
{
    std::vector<std::shared_ptr<pump>> seriesPumps; // the pumps of the series being edited
    int pumpCount = 0;
    qint16 pumpListCount = 0; // the number of pumps after a load (entries of PumpNamesList)
    double seriesFileVersion = 0;
    bool seriesFileMissing = false; // set when the file to load does not exist; cleared by the caller
};

// Rebuilds mfgList from the pump list and adds its series to totalSeriesCount.
FileOutcome ReadPumpList(PumpEditorLibrary &library);
// Writes manufacturers 0..mfgCount - 1 (rounded) of mfgList.
FileOutcome WritePumpList(const PumpEditorLibrary &library);
// Loads series file FileName. A non-empty series: seriesPumps resized to 0..N keeping the
// entries that stay inside, pumps 0..N - 1 replaced, pumpCount = pumpListCount = N. An
// empty one: pumpListCount = 0, seriesPumps and pumpCount untouched. A missing file sets
// seriesFileMissing and changes nothing else.
FileOutcome readPumps(const QString &FileName, PumpEditorSeries &series);
// Writes pumps[0..n - 1] as series file FileName, with the series and manufacturer data of
// library.mfgList(currentSeries[0]).seriesInfo(currentSeries[1]).
FileOutcome writePumps(const QString &FileName, const PumpEditorLibrary &library, std::array<qint16, 2> currentSeries,
                       const std::vector<std::shared_ptr<pump>> &pumps, int n);

} // namespace quenlo
