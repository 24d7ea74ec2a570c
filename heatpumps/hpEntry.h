#pragma once
// The entry rules of the heat pump editor's performance fields, as data: where each
// field stores, how its metric text converts, which values it rejects and what it
// resets them to, how it is written, and which fit its loss of focus marks stale.
// The editor window applies them in its change and focus-out handlers.
//
// Stored values are English units; a field's text is in the unit shown.

#include "heatpumps/hpFitting.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace quenlo {

enum class EntryField {
    CoolingFlowRate,
    HeatingFlowRate,
    CoolingEWT,
    HeatingEWT,
    CoolingFR1Capacity,
    CoolingFR2Capacity,
    HeatingFR1Capacity,
    HeatingFR2Capacity,
    CoolingFR1Power,
    CoolingFR2Power,
    HeatingFR1Power,
    HeatingFR2Power,
    CoolingELT,
    HeatingELT,
    CoolingCorrectionsCapacityFactor,
    CoolingCorrectionsPowerFactor,
    HeatingCorrectionsCapacityFactor,
    HeatingCorrectionsPowerFactor,
    NominalFlow,
    CoolingPercentNominal,
    HeatingPercentNominal,
    TestSourceEWT,
    TestSourceFlow,
    TestLoadELT,
    TestLoadFlow,
};
inline constexpr int kEntryFieldCount = int(EntryField::TestLoadFlow) + 1;

// How a field's metric text becomes the stored English value.
enum class EntryConversion {
    None,            // the same number in both systems (power, factors, percents)
    Temperature,     // °C -> °F
    LoadTemperature, // °C -> °F, but a typed 0 stays 0
    Capacity,        // kW -> kBtu/h
    WaterFlow,       // L/min -> gpm
    LoadFlowByType,  // L/s -> CFM for a water-to-air pump, L/min -> gpm for water to water
};

// The fits a field's loss of focus marks stale (bits).
enum StaleMark : unsigned {
    NoMark = 0,
    MarkSourceCooling = 1u << 0,   // CalculateCoefficientsCommand(0)
    MarkSourceHeating = 1u << 1,   // CalculateCoefficientsCommand(1)
    MarkLoadTemperature = 1u << 2, // CoefficientsCalculateCommand(0)
    MarkLoadFlow = 1u << 3,        // CoefficientsCalculateCommand(1)
    MarkTest = 1u << 4,            // TestCommand
};

struct EntryFieldInfo
{
    EntryField field;
    const char *objectName; // the control array's name; element i is "<name>_<i>"
    int lastIndex;          // elements 0..lastIndex
    EntryConversion conversion;
    double low;             // accepted from low ...
    double high;            // ... to high, inclusive
    bool rejectsOnlyMarker; // flow rates: only the type-error marker -1 is rejected
    double resetValue;      // stored in place of a rejected value
    const char *format;     // the pattern a written value takes
    bool testInput;         // a Test tab input: stores into the test values, not the pump
};

inline constexpr double kTypeErrorMarker = -1.0;

const EntryFieldInfo &entryFieldInfo(EntryField field);

// The stored value in the selected pump that element index of the field edits; nullptr
// for a Test field, an index out of range or a pump missing the record.
double *entryTarget(pump &p, EntryField field, int index);
// The test value a Test field edits; nullptr for the other fields.
double *entryTestTarget(TestInputs &test, EntryField field, int index);

// English value from the number shown, and the number to show for an English value.
double toStoredUnit(EntryConversion conversion, double shown, bool metric, qint16 pumpType);
double toShownUnit(EntryConversion conversion, double stored, bool metric, qint16 pumpType);

// What a change of the text stores: the converted number; kTypeErrorMarker for text
// that is not a number (the empty text included); nothing for a number too large.
std::optional<double> valueToStore(const QString &text, EntryField field, bool metric, qint16 pumpType,
                                   const QLocale &locale = QLocale());

// The value a loss of focus puts in place of the stored one, or nothing when accepted.
std::optional<double> rejectedReset(EntryField field, double stored);

// The pattern a written value of the field takes; the load flows depend on the pump type.
QString entryFormat(EntryField field, qint16 pumpType);

// The text a field shows for a stored value (display unit, the field's pattern).
QString entryText(EntryField field, double stored, bool metric, qint16 pumpType, const QLocale &locale = QLocale());

// The text a rejected value is replaced by: the reset value in the display unit, with
// the field's own pattern ("0" for a nominal or test load flow of either pump type). A
// load temperature reset to 0 °F reads -17.8 in metric: written back, the box and the
// value it holds (-0.04 °F) say the same temperature.
QString resetText(EntryField field, bool metric, qint16 pumpType, const QLocale &locale = QLocale());

// The fits marked stale when element index of the field loses the focus. Flow rates
// mark both source fits only while flow rate 2 is not 0.
unsigned staleMarksOnLeave(EntryField field, int index, const pump &p);

// Whether leaving the field marks the series unsaved (every pump field; not the Test fields).
bool leavingMarksUnsaved(EntryField field);

// The mode whose test source flow a flow field's loss of focus resets to the default: the
// other mode's (a cooling field the heating test, a heating field the cooling test). The
// field's own mode keeps the test flow the user set. None for the other fields.
std::optional<int> testFlowModeOf(EntryField field);
// The mode whose test source EWT an EWT field's loss of focus updates: the middle row only.
std::optional<int> testEWTModeOf(EntryField field, int index);

// The load-correction row reset of button index 0..7: sets the row's x value and both
// factors to 0 in the pump and returns the kind whose fit is now stale.
struct RowReset
{
    CorrectionKind kind;
    int mode;
    int row;
};
std::optional<RowReset> rowResetOf(int button);
bool resetCorrectionRow(pump &p, int button);

} // namespace quenlo
