#pragma once
// The pumps of the series being edited and the commands on their list: a new pump with
// default data, a copy, removal, ordering by name and clearing. The list shown by the
// editor is always the order of `pumps`; the window selects the index these return.

#include "engine/pump.h"

#include <QLocale>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace quenlo {

struct SeriesPumps
{
    std::vector<std::shared_ptr<pump>> pumps; // in list order, each complete
    int pumpCounter = 0;                      // the number behind default names ("Pump 4")
};

// A complete pump with the data of an empty one: zero ratings, unit correction factors,
// zero source curves, identity correction curves, both flow factors 1, today's date. The
// first pump of a list (previous null) has the fixed rating, load temperature and
// percent rows and is water to air; a later one continues the rows of `previous` and
// takes the type of `first`.
std::shared_ptr<pump> CreateDefaultPump(const pump *first, const pump *previous);

// Copies every value of source into target's own records (target must be complete);
// afterwards the two share no record.
void CopyPump(const pump &source, pump &target);

// Text ids of the commands.
inline constexpr int kTextPump = 4246; // "Pump"
inline constexpr int kTextCopy = 4215; // "Copy"

// New: appends a default pump named "<pumpWord> <pumpCounter + 1>" carrying the current
// manufacturer and series, and counts up. The counter restarts on an empty list.
// Returns the new index (the one to select).
int newPump(SeriesPumps &series, const PumpManufacturerInfo &manufacturer, const PumpSeriesInfo &seriesInfo,
            const QString &pumpWord);

// Copy: appends a copy of pump `selected` named "<its name> <copyWord>" and counts up.
// Returns the new index, or -1 when `selected` is not a pump of the list (nothing changes).
// The window then runs the four fits on the copy.
int copyPump(SeriesPumps &series, int selected, const QString &copyWord);

// Remove: deletes pump `selected`; every later pump moves up whole. Returns the index to
// select (the pump that followed, or the new last one), or -1 when the list is now empty
// (the counter restarts) or `selected` was not a pump of the list (nothing changes).
int removePump(SeriesPumps &series, int selected);

// Reorder: sorts the pumps by name, ascending, without regard to case in the locale's
// collation, by the exchange sort the library has always used (equal names are never
// exchanged, so "B", "b", "A" gives "A", "b", "B"). Select index 0 afterwards.
void reorderPumps(SeriesPumps &series, const QLocale &locale = QLocale());

// Clear: no pumps; the counter keeps its value (the next New restarts it).
void clearPumps(SeriesPumps &series);

// ---------------------------------------------------------------- pump type

struct PumpTypeInfo
{
    std::array<int, 4> loadTemperatureCaptions; // ELTLabel(0..3) text ids
    std::array<double, 2> testLoadELT;          // °F by mode
    int metricFlowUnit;                         // text id: "L/s" or "L/min"
    int englishFlowUnit;                        // text id: "CFM" or "gpm"
    const char *flowFormat;                     // NominalFlowText pattern
};

// 0 water to air, any other value water to water.
const PumpTypeInfo &pumpTypeInfo(qint16 pumpType);

} // namespace quenlo
