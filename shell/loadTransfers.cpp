#include "shell/loadTransfers.h"

#include "engine/ModLoadsIO.h"
#include "platform/numbers.h"
#include "shell/localText.h"

#include <cmath>

namespace quenlo {

namespace {

constexpr int kPeriods = 4;
constexpr int kModes = 2;
// The peak period of each mode: cooling peaks in the afternoon, heating in the morning.
constexpr int kPeakPeriod[kModes] = {1, 0};
// Hours of the design day in the peak period, and in the whole day.
constexpr double kPeakHours = 4.0;
constexpr double kDayHours = 24.0;
constexpr double kWeekHours = 168.0;
constexpr double kDaysPerWeek = 7.0;

QString modeName(int mode) { return mode == 0 ? QStringLiteral("cooling") : QStringLiteral("heating"); }

} // namespace

// ---------------------------------------------------------------------------------------
// Captions

QString designCaptionTail(const QString &designCaption)
{
    const qsizetype dash = designCaption.indexOf(u'-');
    return dash < 0 ? designCaption : designCaption.mid(dash + 1).trimmed();
}

QString linkedLoadsCaption(const QString &loadsTitle, const QString &designCaption)
{
    return loadsTitle + QStringLiteral(" - ") + designCaptionTail(designCaption);
}

// ---------------------------------------------------------------------------------------
// Zones crossing a link

Zone transferredZone(const Zone &source, int number)
{
    Zone z = makeCompleteZone();
    z.name = zoneListName(number);
    for (int j = 0; j < kModes; ++j)
        for (int k = 0; k < kPeriods; ++k)
            z.gains(k, j) = source.gains(k, j);
    for (int j = 0; j < kModes; ++j)
        z.hours(j) = source.hours(j);
    if (source.pump) {
        const MiniPump &s = *source.pump;
        MiniPump &p = *z.pump;
        for (int j = 0; j < kModes; ++j) {
            p.efficiency(j) = s.efficiency(j);
            p.watts(j) = s.watts(j);
            p.capacity(j) = s.capacity(j);
            p.flowRate(j) = s.flowRate(j);
            p.plf(j) = s.plf(j);
            p.elt(j) = s.elt(j);
            p.elf(j) = s.elf(j);
        }
        p.mfgName = s.mfgName;
        p.seriesName = s.seriesName;
        p.name = s.name;
        p.pumpType = s.pumpType;
        p.number = s.number;
        p.customPump = s.customPump;
        p.setNominalFlow(s.nominalFlow());
    }
    z.days = source.days;
    z.title = source.title;
    return z;
}

bool sameTransferredValues(const Zone &a, const Zone &b)
{
    // Both compared as a transfer would make them, so a missing pump reads as an empty one.
    return transferredZone(a, 1) == transferredZone(b, 1);
}

std::vector<Zone> transferredZoneTable(const DynamicArray<Zone> &source, int count)
{
    if (count < 0 || source.count() < count)
        throw SubscriptOutOfRange();
    std::vector<Zone> zones;
    zones.reserve(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i)
        zones.push_back(transferredZone(source(i), i + 1));
    zones.emplace_back(); // the spare entry past the zones
    return zones;
}

bool transferredZonesDiffer(const DynamicArray<Zone> &held, int heldCount, const DynamicArray<Zone> &source, int count)
{
    if (heldCount == 0 || heldCount != count || held.count() < count || source.count() < count)
        return true;
    bool changed = false;
    for (int i = 0; i < count; ++i)
        if (!sameTransferredValues(held(i), source(i)))
            changed = true;
    return changed;
}

// ---------------------------------------------------------------------------------------
// Loads from the tools into a zone

std::optional<QString> writePeakIntoZone(Zone &zone, int mode, double peak, double hours, double &plf)
{
    if (mode < 0 || mode >= kModes)
        throw SubscriptOutOfRange();
    const std::optional<qint16> wholeHours = std::isfinite(hours) ? roundHalfEvenInt16(hours) : std::nullopt;
    if (!wholeHours)
        return QStringLiteral("The equivalent full-load %1 hours (%2) are too many to transfer; the zone is unchanged.")
            .arg(modeName(mode), QString::number(hours, 'g', 10));
    if (!std::isfinite(peak) || !std::isfinite(plf))
        return QStringLiteral("The %1 peak load to transfer is not a number; the zone is unchanged.")
            .arg(modeName(mode));

    Zone z = zone;
    double factor = plf;
    const int p = kPeakPeriod[mode];
    for (int k = 0; k < kPeriods; ++k)
        z.gains(k, mode) = 0.0;
    z.gains(p, mode) = peak;
    z.hours(mode) = *wholeHours;
    if (factor > 1.0)
        factor = 1.0;
    z.days = kDaysPerWeek;
    const double least = z.days * kPeakHours / kWeekHours;
    if (factor < least) {
        factor = least;
    } else {
        // The other 20 hours of the day share what the peak period leaves of P x F x 24.
        const double rest = (peak * kDayHours * factor - peak * kPeakHours) / (kDayHours - kPeakHours);
        if (!std::isfinite(rest))
            return QStringLiteral("The %1 peak load is too large to transfer; the zone is unchanged.")
                .arg(modeName(mode));
        z.gains(1 - p, mode) = rest;
        z.gains(2, mode) = rest;
        z.gains(3, mode) = rest;
    }
    zone = std::move(z);
    plf = factor;
    return std::nullopt;
}

MonthlyLoadsTables monthlyLoadsFromTrane(const TraneImportTables &imported)
{
    MonthlyLoadsTables t;
    for (int mode = 0; mode < kModes; ++mode) {
        for (int month = 0; month < 12; ++month) {
            t.peakLoads(month, mode) = imported.importedPeakLoads(month, mode);
            t.totalLoads(month, mode) = imported.importedTotalLoads(month, mode);
        }
        t.yearTotal(mode) = imported.importedYearTotal(mode);
        t.peakMax(mode) = imported.importedPeakMax(mode);
        t.eqvHours(mode) = imported.importedEqvHours(mode);
    }
    return t;
}

EqvHoursCalcValues eqvHoursCalcFromImport1(const MonthlyLoadsTables &tables, int mode)
{
    EqvHoursCalcValues v;
    for (int month = 0; month < 12; ++month)
        v.monthlyLoads[std::size_t(month) + 1] = tables.totalLoads(month, mode);
    v.fullLoad = tables.peakMax(mode) / 1000.0; // Btu/h to kBtu/h
    v.eqvHours = tables.eqvHours(mode);
    return v;
}

std::optional<QString> transferImport1ToZone(Zone &zone, const MonthlyLoadsTables &tables, std::array<double, 2> &plf)
{
    Zone z = zone;
    std::array<double, 2> factors = plf;
    for (int mode = 0; mode < kModes; ++mode) {
        if (auto refused = writePeakIntoZone(z, mode, tables.peakMax(mode) / 1000.0, tables.eqvHours(mode),
                                             factors[std::size_t(mode)]))
            return refused;
    }
    zone = std::move(z);
    plf = factors;
    return std::nullopt;
}

std::optional<QString> transferEqvHoursToZone(Zone &zone, int mode, const EqvHoursCalcValues &values, double &plf)
{
    return writePeakIntoZone(zone, mode, values.fullLoad, values.eqvHours, plf);
}

} // namespace quenlo
