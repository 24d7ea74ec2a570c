#pragma once
// Maintenance of the heat pump library held by the editor: the manufacturers of the
// pump list with their series, kept in order of their names, and the files behind them.
//
// Every update works on a copy: it checks the request, writes the files it needs
// (atomically, through engine/ModPumpsIO) and only then hands back the new library.
// A refused or failed update leaves the caller's library as it was, so the library in
// memory always matches the files on disk.

#include "engine/ModPumpsIO.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace quenlo {

enum class InfoFrameMode { NewManufacturer, NewSeries, EditSeries }; // "newMfg", "newSeries", "Return"

// The texts of the information frame.
struct SeriesEntry
{
    PumpManufacturerInfo manufacturer; // mfgName and the four address boxes
    QString seriesName;
    QString fileName; // base name of the series file, without ".hpd"
    QDate date;
};

// Text ids of the frame's refusals.
inline constexpr int kTextRecheckEntries = 4513; // "Please recheck the entry fields."
inline constexpr int kTextManufacturerExists = 4514;
inline constexpr int kTextSeriesExists = 4515;
inline constexpr int kTextFileNameExists = 4516;

using SeriesPosition = std::array<qint16, 2>; // {manufacturer, series within it}

// The manufacturers in use: entries 0..mfgCount - 1 of mfgList (the last entry is spare).
int manufacturerCount(const PumpEditorLibrary &library);

// The file name box's cut at loss of focus: the part before the first ".".
QString cutSeriesFileName(const QString &text);

// The refusal of a frame request: a text id (4513..4516) or, for refusals of our own, 0
// and the message itself.
struct EntryRefusal
{
    int textId = 0;
    QString message;
    bool refused() const { return textId != 0 || !message.isEmpty(); }
    QString text() const; // the message to show
};

// Checks the frame before anything changes, in this order: the three required texts
// (4513), a file name that is not a plain base name, the duplicates in library order
// (manufacturer 4514, series 4515 within the manufacturer concerned, file name 4516
// across the library, the edited series itself excepted), and a manufacturer that
// already holds 36 series. `current` is the edited series (edit mode), `selected` the
// manufacturer a new series goes to (new series mode).
EntryRefusal validateSeriesEntry(const PumpEditorLibrary &library, InfoFrameMode mode, const SeriesEntry &entry,
                                 SeriesPosition current = {0, 0}, int selected = 0);

// The exchange sort of the library: ascending, case-insensitive in the locale's
// collation, equal names never exchanged.
void sortManufacturers(std::vector<std::shared_ptr<PumpList>> &manufacturers, const QLocale &locale = QLocale());
void sortSeries(PumpList &manufacturer, const QLocale &locale = QLocale());

// A manufacturer selector's entries: prompt, new entry, then " " + each mfgName.
QStringList manufacturerComboEntries(const PumpEditorLibrary &library, const QString &prompt, const QString &newEntry);
// The manufacturer whose entry (" " + mfgName) equals the text exactly, or -1.
int findManufacturerEntry(const PumpEditorLibrary &library, const QString &entryText);
// The series of that manufacturer only whose entry (" " + seriesName) equals the text, or -1.
int findSeriesEntry(const PumpEditorLibrary &library, int manufacturer, const QString &entryText);

struct LibraryChange
{
    bool ok = false;
    QString message;                          // why it was refused or failed; empty when ok
    PumpEditorLibrary library;                // the library to take over when ok
    SeriesPosition current{0, 0};             // the series added or edited; {0, 0} after a deletion
    bool tookOverFile = false;                // a present series file was read: show its pumps, mode "Return"
    std::vector<std::shared_ptr<pump>> pumps; // the pumps of that file
};

// A manufacturer with its first series. A present series file is taken over (its pumps
// returned; empty address boxes filled from its first pump); an absent one is written
// without pumps. Then the pump list is written.
LibraryChange AddManufacturer(const PumpEditorLibrary &library, const SeriesEntry &entry,
                              const QLocale &locale = QLocale());
// A series of manufacturer `selected`, the same way.
LibraryChange AddSeries(const PumpEditorLibrary &library, int selected, const SeriesEntry &entry,
                        const QLocale &locale = QLocale());
// The edited information of series `current`; the pumps are written under the (maybe
// new) file name, which must not name another file already on disk.
LibraryChange SaveSeriesInfo(const PumpEditorLibrary &library, SeriesPosition current, const SeriesEntry &entry,
                             const std::vector<std::shared_ptr<pump>> &pumps, const QLocale &locale = QLocale());
// Deletes series `current` (its file stays on disk); a manufacturer left without series
// goes. The pump list is written.
LibraryChange DeleteSeries(const PumpEditorLibrary &library, SeriesPosition current);

} // namespace quenlo
