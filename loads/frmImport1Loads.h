#pragma once
// The monthly loads importer's data without a window: a year of monthly total and peak
// loads per mode, the annual figures, equivalent full-load hours, design month and load
// factors derived from them, values typed into a cell, and the two pastes of the table.
//
// Totals are kBtu (shown "MBtu"), peaks Btu/h: every formula that mixes them divides the
// peak by 1000. Month 0 is January; month 12 is a spare slot only the column paste writes.

#include "engine/FixedArray.h"
#include "engine/ModLoadsIO.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace quenlo {

struct MonthlyLoadsTable
{
    FixedArray2<double, 13, 2> totalLoads; // (month, mode), kBtu
    FixedArray2<double, 13, 2> peakLoads;  // (month, mode), Btu/h
    FixedArray<double, 2> yearTotal;       // kBtu
    FixedArray<double, 2> peakMax;         // Btu/h
    FixedArray<double, 2> eqvHours;        // equivalent full-load hours
    QString importfileName;                // the imported file's name, without folder
    qint16 fileType = 0;                   // 0 none, 1 System Analyzer (.gth), 2 Trace 700 (.gt1)
};

// The annual total (sum of the twelve months) and annual peak (largest monthly peak, 0
// when none is positive) of a mode.
void recomputeImportYear(MonthlyLoadsTable &table, int mode);
// The annual total over the annual peak in kBtu/h, month by month; 0 without a positive peak.
void recomputeImportEqvHours(MonthlyLoadsTable &table, int mode);

// The month that reaches the annual peak; of several, the one with the largest total,
// the later on equal totals. December when every peak is 0.
int importDesignMonth(const MonthlyLoadsTable &table, int mode);

// The month's total over its peak running all month; 0 when the peak is 0.
double importMonthLoadFactor(const MonthlyLoadsTable &table, int month, int mode);
// Its cell text: "0" when the peak is 0, else "###0.00".
QString importMonthLoadFactorText(const MonthlyLoadsTable &table, int month, int mode,
                                  const QLocale &locale = QLocale());
// The design month's total over the annual peak running all that month; 0 without a
// positive annual peak. What the zone manager receives as the design-month load factor.
double importDesignLoadFactor(const MonthlyLoadsTable &table, int mode);

// The shown value of a stored one: totals in kWh and peaks in kW when metric, else kBtu
// and kBtu/h.
enum class ImportColumn { Total, Peak };
double importShownValue(ImportColumn column, double stored, bool metric);

// A Trane export read by the engine, taken into the table: months, the file's annual
// figures, and the hours of the twelve monthly totals over the file's annual peak.
void takeTraneLoads(MonthlyLoadsTable &table, const TraneLoads &loads, const QString &fileName, qint16 fileType);

// A value typed into a cell of the shown mode: stored at once (typed / 0.2931 in metric
// totals; peaks × 1000, / 0.2931 in metric). Not a number: 0, the text kept. Zero or
// below: 0, the box rewritten "0.0". A value is stored as typed, fractions included.
struct TypedCell
{
    double stored = 0.0;
    std::optional<QString> rewrite;
};
TypedCell storeTypedCell(MonthlyLoadsTable &table, ImportColumn column, int month, int mode, const QString &text,
                         bool metric, const QLocale &locale = QLocale());

// The lines of a pasted text: line ends LF, CR LF or CR; a last line without an end counts;
// an empty text has none.
QStringList pastedLines(const QString &text);

// Ctrl+V in a cell of more than one value (one value is typed into the box): the lines'
// leading numbers fill the column from the month downwards, at most 12 lines, nothing past
// the spare slot; then the mode's annual figures and hours. False when the text holds no
// line. Pasted numbers are in the units shown, as typed ones: totals kBtu, peaks kBtu/h,
// or kWh and kW when metric.
bool pasteImportColumn(MonthlyLoadsTable &table, ImportColumn column, int startMonth, int mode, const QString &text,
                       bool metric);

// The spreadsheet paste: line i is month i (at most 12), its tab-separated fields heating
// total, cooling total, heating peak, cooling peak, in the units shown; then both modes'
// annual figures and hours. False when the text holds no line.
bool pasteImportTable(MonthlyLoadsTable &table, const QString &text, bool metric);

} // namespace quenlo
