/*
 * Keeps the windowless arithmetic of the monthly loads table: unit conversion between shown and
 * stored values, annual totals and peaks, equivalent full-load hours, the design month, and load
 * factors. It also holds the four ways months enter the table: a Trane export, a typed cell, a
 * column paste and a table paste. Both pastes recompute the mode's annual figures and hours. The
 * Trane path keeps the file's annual figures and recomputes only the hours. A typed cell stores
 * one value and recomputes nothing, so its caller must do that.
 */
#include "loads/frmImport1Loads.h"

#include "platform/numbers.h"

#include <algorithm>

namespace quenlo {

namespace {

constexpr int kMonths = 12;
// The last row of the 13-row arrays. Of the functions here, only pasteImportColumn can write it.
constexpr int kSpareMonth = 12;
constexpr double kBtuPerKBtu = 1000.0;
// Shown metric values are stored values × 0.2931, and typed metric values are divided by it.
constexpr double kKwhPerKBtu = 0.2931;
constexpr double kHoursPerDay = 24.0;

// kDaysPerMonth is indexed by month 0–11, so the spare month 12 must never reach here.
double hoursIn(int month) { return kDaysPerMonth[size_t(month)] * kHoursPerDay; }

// Typed and pasted values alike are in the unit shown.
double storedFromShown(ImportColumn column, double shown, bool metric)
{
    // Example: a metric peak typed as 12 kW becomes 12 × 1000 = 12000, then 12000 / 0.2931 ≈ 40942
    // Btu/h. A total of 100 shown in kBtu is stored as 100.
    double value = column == ImportColumn::Peak ? shown * kBtuPerKBtu : shown;
    if (metric)
        value /= kKwhPerKBtu;
    return value;
}

// The year comes first because the hours divide by the peakMax it has just set.
void recomputeMode(MonthlyLoadsTable &table, int mode)
{
    recomputeImportYear(table, mode);
    recomputeImportEqvHours(table, mode);
}

} // namespace

void recomputeImportYear(MonthlyLoadsTable &table, int mode)
{
    table.yearTotal(mode) = 0.0;
    table.peakMax(mode) = 0.0;
    for (int m = 0; m < kMonths; ++m) {
        // The comparison is strict, so peakMax stays 0 when every month's peak is 0 or negative.
        if (table.peakLoads(m, mode) > table.peakMax(mode))
            table.peakMax(mode) = table.peakLoads(m, mode);
        table.yearTotal(mode) += table.totalLoads(m, mode);
    }
}

void recomputeImportEqvHours(MonthlyLoadsTable &table, int mode)
{
    table.eqvHours(mode) = 0.0;
    if (table.peakMax(mode) > 0.0)
        for (int m = 0; m < kMonths; ++m)
            table.eqvHours(mode) += table.totalLoads(m, mode) / (table.peakMax(mode) / kBtuPerKBtu);
}

int importDesignMonth(const MonthlyLoadsTable &table, int mode)
{
    double best = 0.0;
    int month = 0;
    for (int m = 0; m < kMonths; ++m) {
        // best starts at 0 and the test is >=, so a later month wins a tie. If no month's peak
        // equals peakMax, as can happen with a file's annual peak, month 0 is returned.
        if (table.peakLoads(m, mode) == table.peakMax(mode) && table.totalLoads(m, mode) >= best) {
            best = table.totalLoads(m, mode);
            month = m;
        }
    }
    return month;
}

double importMonthLoadFactor(const MonthlyLoadsTable &table, int month, int mode)
{
    const double peak = table.peakLoads(month, mode);
    if (peak == 0.0)
        return 0.0;
    // Example: a 36000 kBtu total over a 100000 Btu/h peak in a month of 720 hours gives 36000 /
    // (100 × 720) = 0.5.
    return table.totalLoads(month, mode) / (peak / kBtuPerKBtu * hoursIn(month));
}

QString importMonthLoadFactorText(const MonthlyLoadsTable &table, int month, int mode, const QLocale &locale)
{
    if (table.peakLoads(month, mode) == 0.0)
        return QStringLiteral("0");
    return formatNumber(importMonthLoadFactor(table, month, mode), u"###0.00", locale);
}

double importDesignLoadFactor(const MonthlyLoadsTable &table, int mode)
{
    // The negated test also sends a NaN annual peak to 0.
    if (!(table.peakMax(mode) > 0.0))
        return 0.0;
    const int dm = importDesignMonth(table, mode);
    return table.totalLoads(dm, mode) / (table.peakMax(mode) / kBtuPerKBtu * hoursIn(dm));
}

double importShownValue(ImportColumn column, double stored, bool metric)
{
    const double value = column == ImportColumn::Peak ? stored / kBtuPerKBtu : stored;
    return metric ? value * kKwhPerKBtu : value;
}

void takeTraneLoads(MonthlyLoadsTable &table, const TraneLoads &loads, const QString &fileName, qint16 fileType)
{
    // Month 12 is left as it was. yearTotal and peakMax are copied from the file, not recomputed,
    // and only the hours are derived from them.
    for (int mode = 0; mode <= 1; ++mode) {
        const auto j = size_t(mode);
        for (int m = 0; m < kMonths; ++m) {
            table.totalLoads(m, mode) = loads.total[j][size_t(m)];
            table.peakLoads(m, mode) = loads.peak[j][size_t(m)];
        }
        table.yearTotal(mode) = loads.yearTotal[j];
        table.peakMax(mode) = loads.peakMax[j];
        recomputeImportEqvHours(table, mode);
    }
    table.importfileName = fileName;
    table.fileType = fileType;
}

TypedCell storeTypedCell(MonthlyLoadsTable &table, ImportColumn column, int month, int mode, const QString &text,
                         bool metric, const QLocale &locale)
{
    TypedCell cell;
    // The C locale is tried only when the locale reading is not a number at all. An overflow or
    // other failure keeps stored at 0 and asks for no rewrite.
    ParsedNumber typed = parseNumber(text, locale);
    // A fraction typed with a point is taken as typed where the locale writes a comma.
    if (typed.status == ParseStatus::NotANumber)
        typed = parseNumber(text, QLocale::c());
    if (typed.ok()) {
        cell.stored = storedFromShown(column, typed.value, metric);
        // A typed zero also goes this way and rewrites the box.
        if (!(cell.stored > 0.0)) {
            cell.stored = 0.0;
            cell.rewrite = formatNumber(0.0, u"###0.0", locale);
        }
    }
    auto &values = column == ImportColumn::Total ? table.totalLoads : table.peakLoads;
    values(month, mode) = cell.stored;
    return cell;
}

QStringList pastedLines(const QString &text)
{
    QString normal = text;
    // CR LF must be replaced before a lone CR, or each Windows line end would become two line
    // ends.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    QStringList lines = normal.split(u'\n');
    // The text after the last line end is a line only when it holds something.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool pasteImportColumn(MonthlyLoadsTable &table, ImportColumn column, int startMonth, int mode, const QString &text,
                       bool metric)
{
    const QStringList lines = pastedLines(text);
    if (lines.isEmpty())
        return false;
    const int n = std::min<int>(int(lines.size()), kMonths);
    for (int k = 0; k < n; ++k) {
        const int row = startMonth + k;
        // Example: starting at month 5, twelve lines fill rows 5 through 12 (the spare row
        // included) and the last four lines are dropped.
        if (row > kSpareMonth)
            break;
        // Pasted values are stored as they come, zero and negative included; unlike a typed cell,
        // nothing is clamped to 0.
        const double value = storedFromShown(column, Val(lines[k]), metric);
        if (column == ImportColumn::Total)
            table.totalLoads(row, mode) = value;
        else
            table.peakLoads(row, mode) = value;
    }
    recomputeMode(table, mode);
    return true;
}

bool pasteImportTable(MonthlyLoadsTable &table, const QString &text, bool metric)
{
    const QStringList lines = pastedLines(text);
    if (lines.isEmpty())
        return false;
    const int n = std::min<int>(int(lines.size()), kMonths);
    for (int i = 0; i < n; ++i) {
        // Rows always start at January, whichever cell is being edited. A missing field is stored
        // as 0.
        const QStringList fields = lines[i].split(u'\t');
        const auto number = [&fields, metric](int f, ImportColumn column) {
            return storedFromShown(column, f < fields.size() ? Val(fields[f]) : 0.0, metric);
        };
        // Heating is mode 1 and cooling mode 0, so the fields are written in the order heating,
        // cooling, heating, cooling.
        table.totalLoads(i, 1) = number(0, ImportColumn::Total);
        table.totalLoads(i, 0) = number(1, ImportColumn::Total);
        table.peakLoads(i, 1) = number(2, ImportColumn::Peak);
        table.peakLoads(i, 0) = number(3, ImportColumn::Peak);
    }
    recomputeMode(table, 0);
    recomputeMode(table, 1);
    return true;
}

} // namespace quenlo
