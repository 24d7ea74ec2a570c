#include "loads/frmZoneManageRating.h"

#include "engine/modResource.h"
#include "platform/numbers.h"

#include <algorithm>
#include <exception>
#include <map>

namespace quenlo {

namespace {

constexpr double kPercent = 100.0;

QString localText(int id, const char *fallback)
{
    try {
        const QString text = GetLocalString(id);
        if (!text.isEmpty())
            return text;
    } catch (const std::exception &) { }
    return QString::fromUtf8(fallback);
}

// The total capacity of n units of pump p in one mode at the search's conditions, minus
// the load: positive when the units cover it.
double capacityMargin(const pump &p, int n, int m, double load, double loadTemp, const PumpRatingConditions &c)
{
    const double unitCapacity = unitCapacityAt(*p.coefficients, m, c.inletTemp[size_t(m)], loadTemp);
    const double fr1 = ratedSourceFlow(p, 0);
    const double difference = designSourceFlow(load, n, unitCapacity, c.flowRate, fr1).difference;
    const double adjustment
        = difference != 0.0 ? flowSlope(unitCapacity, p.flowCf(0, m), fr1, ratedSourceFlow(p, 1)) * difference : 0.0;
    return n * (unitCapacity + adjustment) - load;
}

// Rates the pump the search chose, from the zone's pump as the search leaves it: its
// load-side temperatures, no load-side flow, the number of units found.
ZonePumpRating rateChosenPump(const pump &chosen, const BestPumpChoice &choice, const Zone &zone,
                              const PumpRatingConditions &c)
{
    Zone prepared = zone;
    if (!prepared.pump)
        prepared.pump = MiniPump{};
    for (int m = 0; m <= 1; ++m) {
        prepared.pump->elt(m) = choice.elt[size_t(m)];
        prepared.pump->elf(m) = 0.0;
    }
    prepared.pump->number = choice.units;
    return rateZonePump(chosen, choice.units, prepared, c);
}

} // namespace

QString zoneRatingErrorText(ZoneRatingError error)
{
    switch (error) {
    case ZoneRatingError::None:
        break;
    case ZoneRatingError::IncompletePump:
        return QStringLiteral("The heat pump has no performance data; the zone was not changed.");
    case ZoneRatingError::UnitsRange:
        return QStringLiteral("The number of units is out of range; the zone was not changed.");
    case ZoneRatingError::NominalFlowRange:
        return QStringLiteral("The heat pump's nominal flow is too large; the zone was not changed.");
    case ZoneRatingError::NotFinite:
        return QStringLiteral("The heat pump's rating at the design conditions gives a value too large to "
                              "represent; the zone was not changed.");
    case ZoneRatingError::NoPumpFound:
        return QStringLiteral("No heat pump of the series covers the zone's loads with %1 units or fewer; the zone "
                              "was not changed.")
            .arg(kMaxAutoSelectUnits);
    }
    return QString();
}

ZonePumpRating rateZonePump(const pump &p, int units, const Zone &zone, const PumpRatingConditions &c)
{
    ZonePumpRating result;
    if (units < 0 || units > 32767) {
        result.error = ZoneRatingError::UnitsRange;
        return result;
    }
    if (!p.coefficients) {
        result.error = ZoneRatingError::IncompletePump;
        return result;
    }
    const std::optional<qint16> nominal = roundHalfEvenInt16(p.nominalFlow);
    if (!nominal) {
        result.error = ZoneRatingError::NominalFlowRange;
        return result;
    }
    const coefficients &k = *p.coefficients;
    const double n = units;
    result.load = zoneDesignLoads(zone);

    MiniPump rec = catalogueRecord(p, *nominal, units, zone);

    const double fr1 = ratedSourceFlow(p, 0);
    const double fr2 = ratedSourceFlow(p, 1);
    for (int m = 0; m <= 1; ++m) {
        const double load = result.load[size_t(m)];
        setLoadSideConditions(rec, p, m, c);
        const double percent = p.nominalFlow != 0.0 ? rec.elf(m) * kPercent / p.nominalFlow : 0.0;
        const bool flowCorrected = p.nominalFlow != 0.0 && percent != 0.0;
        const double ewt = c.inletTemp[size_t(m)];

        double unitCapacity = unitCapacityAt(k, m, ewt, rec.elt(m));
        double unitPower = unitPowerAt(k, m, ewt, rec.elt(m));
        if (flowCorrected) {
            unitCapacity *= loadFlowCorrection(k.capacityFlowCorrection, m, percent);
            unitPower *= loadFlowCorrection(k.wattsFlowCorrection, m, percent);
        }

        // The design source flow lies on the straight line through the two rated flows.
        const DesignSourceFlow flow = designSourceFlow(load, n, unitCapacity, c.flowRate, fr1);
        const double capacityAdjustment
            = flow.difference != 0.0 ? flowSlope(unitCapacity, p.flowCf(0, m), fr1, fr2) * flow.difference : 0.0;
        const double powerAdjustment
            = flow.difference != 0.0 ? flowSlope(unitPower, p.flowCf(1, m), fr1, fr2) * flow.difference : 0.0;
        rec.capacity(m) = n * (unitCapacity + capacityAdjustment);
        rec.watts(m) = n * (unitPower + powerAdjustment);

        if (fr1 != 0.0) {
            rec.efficiency(m) = rec.watts(m) > 0.0 ? rec.capacity(m) / (rec.watts(m) * kKBtuhPerKw) : 0.0;
            rec.flowRate(m) = n * flow.unitFlow;
            rec.plf(m) = rec.capacity(m) > 0.0 ? load / rec.capacity(m) : 0.0;
        } else {
            rec.efficiency(m) = 0.0;
            rec.flowRate(m) = 0.0;
            rec.plf(m) = 0.0;
        }
    }
    if (!isFiniteRecord(rec)) {
        result.error = ZoneRatingError::NotFinite;
        return result;
    }
    result.pump = std::move(rec);
    return result;
}

std::vector<std::shared_ptr<pump>> pumpTableRow(const PumpTable &table, int k)
{
    std::vector<std::shared_ptr<pump>> row;
    const int n = std::min<int>(table.size(k), table.columnUpperBound() + 1);
    row.reserve(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        row.push_back(table(k, i));
    return row;
}

BestPumpChoice findBestZonePump(std::span<const std::shared_ptr<pump>> series, const Zone &zone,
                                const PumpRatingConditions &c)
{
    BestPumpChoice choice;
    const MiniPump current = zone.pump ? *zone.pump : MiniPump{};
    for (int m = 0; m <= 1; ++m) {
        const auto i = size_t(m);
        choice.elt[i] = current.elt(m);
        if (c.takeTemporaryInlet)
            choice.elt[i] = c.temporaryInletTemp[i];
        else if (!series.empty() && series.front() && series.front()->pumpType == 0)
            choice.elt[i] = c.inletLoadAirTemp[i];
        else if (!series.empty() && series.front() && series.front()->pumpType == 1)
            choice.elt[i] = c.inletLoadWaterTemp[i];
    }
    const RatingModes load = zoneDesignLoads(zone, 1.0);
    for (int n = 1; n <= kMaxAutoSelectUnits; ++n) {
        for (size_t i = 0; i < series.size(); ++i) {
            const pump *p = series[i].get();
            if (!p || !p->coefficients)
                continue;
            // A margin that is not a number never qualifies.
            if (capacityMargin(*p, n, 0, load[0], choice.elt[0], c) > 0.0
                && capacityMargin(*p, n, 1, load[1], choice.elt[1], c) > 0.0) {
                choice.index = int(i);
                choice.units = qint16(n);
                return choice;
            }
        }
    }
    choice.units = qint16(kMaxAutoSelectUnits);
    return choice;
}

ZoneAutoSelection autoSelectZonePump(std::span<const std::shared_ptr<pump>> series, const Zone &zone,
                                     const PumpRatingConditions &c)
{
    ZoneAutoSelection selection;
    const BestPumpChoice choice = findBestZonePump(series, zone, c);
    if (!choice.index) {
        selection.rating.error = ZoneRatingError::NoPumpFound;
        return selection;
    }
    selection.index = choice.index;
    selection.rating = rateChosenPump(*series[size_t(*choice.index)], choice, zone, c);
    return selection;
}

ZonePumpsRead readZonePumps(const QString &fileName, int k, PumpTable &table)
{
    ZonePumpsRead read;
    read.outcome = ReadPumpSeriesFile(fileName, k, table, ShortSeriesFile::KeepWholePumps, &read.shortFileNote);
    return read;
}

ReadResult<SeriesFile> readLibrarySeries(const QString &fileName)
{
    const QString path = seriesFilePath(fileName);
    if (path.isEmpty())
        return ReadResult<SeriesFile>::fail(FileOutcome::failure(seriesNameRefusedMessage(fileName)));
    return readSeriesFile(path);
}

std::shared_ptr<PumpSeriesInfo> findLibrarySeries(const std::vector<std::shared_ptr<PumpList>> &manufacturers,
                                                  const QString &mfgName, const QString &seriesName)
{
    for (const auto &m : manufacturers) {
        if (!m || !m->mfgInfo || m->mfgInfo->mfgName != mfgName)
            continue;
        const int count = std::clamp<int>(m->seriesCount, 0, kMaxSeriesPerManufacturer);
        for (int s = 0; s < count; ++s) {
            const auto &info = m->seriesInfo(s);
            if (info && info->seriesName == seriesName)
                return info;
        }
    }
    return nullptr;
}

QString pumpNotFoundMessage(int zoneIndex)
{
    return localText(2815, "Zone") + u' ' + QString::number(zoneIndex + 1) + u' '
        + localText(2875, "pump not found in pump list.  No changes made.");
}

PumpUpdateResult updateZonePumps(std::span<const Zone> zones,
                                 const std::vector<std::shared_ptr<PumpList>> &manufacturers,
                                 const PumpRatingConditions &conditions, const SeriesReader &readSeries)
{
    PumpUpdateResult result;
    result.zones.resize(zones.size());
    std::map<QString, ReadResult<SeriesFile>> seriesRead; // by FileName, each file read once
    for (size_t i = 0; i < zones.size(); ++i) {
        ZonePumpUpdate &update = result.zones[i];
        const Zone &zone = zones[i];
        if (!zone.pump || zone.pump->customPump == 1) {
            update.custom = zone.pump.has_value();
            continue;
        }
        result.anyCatalogue = true;
        const MiniPump &current = *zone.pump;
        const auto leave = [&](const QString &why) {
            update.message = why;
            result.messages << why;
        };
        const std::shared_ptr<PumpSeriesInfo> info
            = findLibrarySeries(manufacturers, current.mfgName, current.seriesName);
        if (!info) {
            leave(pumpNotFoundMessage(int(i)));
            continue;
        }
        update.found = true;
        auto it = seriesRead.find(info->FileName);
        if (it == seriesRead.end())
            it = seriesRead.emplace(info->FileName, readSeries(info->FileName)).first;
        if (!it->second.ok()) {
            leave(pumpNotFoundMessage(int(i)) + QStringLiteral("\n\n") + it->second.outcome.message);
            continue;
        }
        const std::vector<std::shared_ptr<pump>> &series = it->second.value->pumps;

        PumpRatingConditions c = conditions;
        c.takeTemporaryInlet = true;
        for (int m = 0; m <= 1; ++m) {
            c.temporaryInletTemp[size_t(m)] = current.elt(m);
            c.temporaryInletFlow[size_t(m)] = current.elf(m);
        }
        const BestPumpChoice choice = findBestZonePump(series, zone, c);
        if (!choice.index) {
            leave(QStringLiteral("%1 %2: %3")
                      .arg(localText(2815, "Zone"))
                      .arg(i + 1)
                      .arg(zoneRatingErrorText(ZoneRatingError::NoPumpFound)));
            continue;
        }
        const pump &chosen = *series[size_t(*choice.index)];
        c.samePumpUpdated = chosen.name == current.name;
        const ZonePumpRating rating = rateChosenPump(chosen, choice, zone, c);
        if (!rating.ok()) {
            leave(QStringLiteral("%1 %2: %3")
                      .arg(localText(2815, "Zone"))
                      .arg(i + 1)
                      .arg(zoneRatingErrorText(rating.error)));
            continue;
        }
        update.changed = true;
        update.samePump = c.samePumpUpdated;
        update.pump = rating.pump;
    }
    return result;
}

void applyPumpUpdate(std::span<Zone> zones, const PumpUpdateResult &update)
{
    for (size_t i = 0; i < zones.size() && i < update.zones.size(); ++i)
        if (update.zones[i].changed && update.zones[i].pump)
            zones[i].pump = update.zones[i].pump;
}

} // namespace quenlo
