// The zone manager's pump rating, automatic selection, update and series reading,
// without a window: the worked figures, the selection order, guarded divisions, series of
// any size, zones left as they were when nothing fits, and short series files.
#include "loads/frmZoneManageRating.h"

#include "engine/modResource.h"
#include "platform/paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace quenlo;

namespace {

// A pump rated flat in the entering water and load-side temperatures: one unit gives
// capacity[m] kBtu/h and power[m] kW at the first rated source flow fr1.
struct FlatPump
{
    std::array<double, 2> capacity{20.0, 20.0};
    std::array<double, 2> power{2.0, 2.0};
    double fr1 = 6.0;
    double fr2 = 9.0;
    std::array<double, 2> capacityFlowFactor{1.0, 1.0};
    std::array<double, 2> powerFlowFactor{1.0, 1.0};
    double nominalFlow = 800.0;
    qint16 pumpType = 0;
    QString name = QStringLiteral("GW024");
};

std::shared_ptr<pump> makePump(const FlatPump &flat)
{
    auto p = makeCompletePump();
    p->name = flat.name;
    p->mfgInfo->mfgName = QStringLiteral("Generic");
    p->seriesInfo->seriesName = QStringLiteral("GW");
    p->pumpType = flat.pumpType;
    p->nominalFlow = flat.nominalFlow;
    for (int m = 0; m <= 1; ++m) {
        p->coefficients->capacity(0, m) = flat.capacity[size_t(m)];
        p->coefficients->watts(0, m) = flat.power[size_t(m)];
        p->coefficients->capacityCorrection(0, m) = 1.0;
        p->coefficients->wattsCorrection(0, m) = 1.0;
        p->coefficients->capacityFlowCorrection(0, m) = 1.0;
        p->coefficients->wattsFlowCorrection(0, m) = 1.0;
        p->flowCf(0, m) = flat.capacityFlowFactor[size_t(m)];
        p->flowCf(1, m) = flat.powerFlowFactor[size_t(m)];
    }
    p->ewt(3)->flowRate(0)->flowRate = flat.fr1;
    p->ewt(3)->flowRate(1)->flowRate = flat.fr2;
    return p;
}

// A zone whose cooling and heating loads stand in the given periods.
Zone zoneWith(std::array<double, 4> cooling, std::array<double, 4> heating)
{
    Zone z = makeCompleteZone();
    for (int k = 0; k <= 3; ++k) {
        z.gains(k, 0) = cooling[size_t(k)];
        z.gains(k, 1) = heating[size_t(k)];
    }
    return z;
}

void expectFinite(const MiniPump &m)
{
    for (int mode = 0; mode <= 1; ++mode)
        for (double v : {m.capacity(mode), m.watts(mode), m.efficiency(mode), m.flowRate(mode), m.plf(mode),
                         m.elt(mode), m.elf(mode)})
            EXPECT_TRUE(std::isfinite(v));
}

std::vector<std::shared_ptr<pump>> seriesOf(std::initializer_list<FlatPump> pumps)
{
    std::vector<std::shared_ptr<pump>> series;
    for (const FlatPump &f : pumps)
        series.push_back(makePump(f));
    return series;
}

} // namespace

TEST(ZonePumpRating, WorkedFiguresFollowTheLoadAlongTheFlowLine)
{
    // Two units of 20 kBtu/h against a cooling load of 30 (ratio 0.75): 3.0 gpm/ton x 15 / 12
    // = 3.75 gpm per unit, 7.5 in all; the capacity moves along the line through the rated
    // flows 6 and 9 gpm (slope (26 - 20) / 3 = 2 per gpm), the power likewise.
    FlatPump flat;
    flat.capacityFlowFactor = {1.3, 1.0};
    flat.powerFlowFactor = {1.1, 1.0};
    const Zone zone = zoneWith({30.0, 24.0, 0.0, -5.0}, {10.0, 0.0, 0.0, 0.0});
    const ZonePumpRating r = rateZonePump(*makePump(flat), 2, zone, {});
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.load[0], 30.0);
    EXPECT_DOUBLE_EQ(r.pump.flowRate(0), 7.5);
    EXPECT_DOUBLE_EQ(r.pump.capacity(0), 2.0 * (20.0 + 2.0 * (3.75 - 6.0)));
    EXPECT_NEAR(r.pump.watts(0), 2.0 * (2.0 + 0.2 / 3.0 * (3.75 - 6.0)), 1e-12);
    EXPECT_DOUBLE_EQ(r.pump.plf(0), 30.0 / 31.0);
    EXPECT_DOUBLE_EQ(r.pump.efficiency(0), r.pump.capacity(0) / (r.pump.watts(0) * 3.412));
    // Heating: 10 against 40, no flow factor: the capacity and power stay the catalogue's,
    // and the power is never divided by the part-load factor.
    EXPECT_DOUBLE_EQ(r.pump.capacity(1), 40.0);
    EXPECT_DOUBLE_EQ(r.pump.watts(1), 4.0);
    EXPECT_DOUBLE_EQ(r.pump.plf(1), 0.25);
    EXPECT_DOUBLE_EQ(r.pump.flowRate(1), 2.0 * 3.0 * 5.0 / 12.0);
    EXPECT_EQ(r.pump.number, 2);
    EXPECT_EQ(r.pump.customPump, 0);
    EXPECT_EQ(r.pump.name, QStringLiteral("GW024"));
    EXPECT_EQ(r.pump.mfgName, QStringLiteral("Generic"));
    EXPECT_EQ(r.pump.seriesName, QStringLiteral("GW"));

    // The same inputs again give the same record, whatever the zone's pump held before.
    Zone rated = zone;
    rated.pump = r.pump;
    rated.pump->capacity(0) = 999.0;
    rated.pump->flowRate(1) = -3.0;
    EXPECT_EQ(rateZonePump(*makePump(flat), 2, rated, {}).pump, r.pump);
}

TEST(ZonePumpRating, LoadBeyondTheUnitsRunsThemFlatOut)
{
    // 60 against 2 x 24 = 48 (ratio 1.25): the flow follows the units' capacity and the
    // flow factors change nothing.
    FlatPump flat;
    flat.capacity = {24.0, 24.0};
    flat.capacityFlowFactor = {1.3, 1.3};
    flat.powerFlowFactor = {1.2, 1.2};
    const ZonePumpRating r = rateZonePump(*makePump(flat), 2, zoneWith({60.0, 0, 0, 0}, {12.0, 0, 0, 0}), {});
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.pump.capacity(0), 48.0);
    EXPECT_DOUBLE_EQ(r.pump.watts(0), 4.0);
    EXPECT_DOUBLE_EQ(r.pump.flowRate(0), 2.0 * 3.0 * 24.0 / 12.0);
    EXPECT_DOUBLE_EQ(r.pump.plf(0), 1.25);
}

TEST(ZonePumpRating, NominalFlowRoundsHalvesToEven)
{
    for (const auto &[given, stored] : {std::pair{12.5, 12}, {13.5, 14}, {12.4, 12}, {0.0, 0}}) {
        FlatPump flat;
        flat.nominalFlow = given;
        const ZonePumpRating r = rateZonePump(*makePump(flat), 1, zoneWith({10, 0, 0, 0}, {10, 0, 0, 0}), {});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.pump.nominalFlow(), stored) << given;
    }
    FlatPump wide;
    wide.nominalFlow = 40000.0;
    EXPECT_EQ(rateZonePump(*makePump(wide), 1, zoneWith({10, 0, 0, 0}, {}), {}).error,
              ZoneRatingError::NominalFlowRange);
}

TEST(ZonePumpRating, LoadSideConditionsByTypeAndCallerFlags)
{
    FlatPump water;
    water.pumpType = 1;
    water.nominalFlow = 8.0;
    Zone zone = zoneWith({10, 0, 0, 0}, {10, 0, 0, 0});
    zone.pump->elf(0) = 6.0;
    PumpRatingConditions c;
    // No caller flags: the window's temperature for the type; the zone's flow is kept, a
    // flow of 0 becomes the nominal flow.
    ZonePumpRating r = rateZonePump(*makePump(water), 1, zone, c);
    EXPECT_EQ(r.pump.elt(0), 55.0);
    EXPECT_EQ(r.pump.elt(1), 100.0);
    EXPECT_EQ(r.pump.elf(0), 6.0);
    EXPECT_EQ(r.pump.elf(1), 8.0);
    EXPECT_EQ(rateZonePump(*makePump({}), 1, zone, c).pump.elt(1), 70.0);

    // Handed over: the temporary temperatures, and the flows only for the same pump.
    c.takeTemporaryInlet = true;
    c.temporaryInletTemp = {60.0, 65.0};
    c.temporaryInletFlow = {5.0, 7.0};
    r = rateZonePump(*makePump(water), 1, zone, c);
    EXPECT_EQ(r.pump.elt(0), 60.0);
    EXPECT_EQ(r.pump.elf(0), 8.0);
    c.samePumpUpdated = true;
    r = rateZonePump(*makePump(water), 1, zone, c);
    EXPECT_EQ(r.pump.elf(0), 5.0);
    EXPECT_EQ(r.pump.elf(1), 7.0);
}

TEST(ZonePumpRating, LoadFlowCorrectionFollowsThePercentOfNominalFlow)
{
    // Correction 0.5 + 0.005 P: 1 at the nominal flow, 0.75 at half of it.
    FlatPump flat;
    flat.nominalFlow = 400.0;
    auto p = makePump(flat);
    p->coefficients->capacityFlowCorrection(0, 0) = 0.5;
    p->coefficients->capacityFlowCorrection(1, 0) = 0.005;
    Zone zone = zoneWith({10, 0, 0, 0}, {10, 0, 0, 0});
    EXPECT_DOUBLE_EQ(rateZonePump(*p, 1, zone, {}).pump.capacity(0), 20.0);
    zone.pump->elf(0) = 200.0;
    EXPECT_DOUBLE_EQ(rateZonePump(*p, 1, zone, {}).pump.capacity(0), 15.0);
    // Without a nominal flow there is no correction, and no load-side flow.
    p->nominalFlow = 0.0;
    zone.pump->elf(0) = 0.0;
    const ZonePumpRating r = rateZonePump(*p, 1, zone, {});
    EXPECT_DOUBLE_EQ(r.pump.capacity(0), 20.0);
    EXPECT_EQ(r.pump.elf(0), 0.0);
}

TEST(ZonePumpRating, EveryDivisionIsGuarded)
{
    struct Case
    {
        const char *what;
        FlatPump flat;
        int units;
    };
    FlatPump equalFlows;
    equalFlows.fr2 = equalFlows.fr1;
    equalFlows.capacityFlowFactor = {1.3, 1.3};
    FlatPump noPower;
    noPower.power = {0.0, 0.0};
    FlatPump noCapacity;
    noCapacity.capacity = {0.0, -4.0};
    FlatPump unrated;
    unrated.fr1 = 0.0;
    const Case cases[] = {
        {"equal rated flows", equalFlows, 2}, {"no power", noPower, 1},
        {"no capacity", noCapacity, 1},       {"no units", FlatPump{}, 0},
        {"first flow not rated", unrated, 1},
    };
    const Zone zone = zoneWith({30, 0, 0, 0}, {20, 0, 0, 0});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ZonePumpRating r = rateZonePump(*makePump(c.flat), c.units, zone, {});
        ASSERT_TRUE(r.ok());
        expectFinite(r.pump);
    }
    EXPECT_EQ(rateZonePump(*makePump(noPower), 1, zone, {}).pump.efficiency(0), 0.0);
    EXPECT_EQ(rateZonePump(*makePump({}), 0, zone, {}).pump.plf(0), 0.0);

    // A pump without performance data rates to zeros.
    const ZonePumpRating empty = rateZonePump(*makeCompletePump(), 1, zone, {});
    ASSERT_TRUE(empty.ok());
    for (int m = 0; m <= 1; ++m) {
        EXPECT_EQ(empty.pump.capacity(m), 0.0);
        EXPECT_EQ(empty.pump.plf(m), 0.0);
        EXPECT_EQ(empty.pump.elf(m), 0.0);
    }
    pump bare;
    EXPECT_EQ(rateZonePump(bare, 1, zone, {}).error, ZoneRatingError::IncompletePump);
    EXPECT_EQ(rateZonePump(*makePump({}), -1, zone, {}).error, ZoneRatingError::UnitsRange);
}

TEST(AutoSelection, FewestUnitsThenFirstPumpInSeries)
{
    // A (12 / 10) and B (16 / 25) against 30 / 20: one unit of neither, two of A fall short
    // (24 <= 30), two of B cover both.
    FlatPump a;
    a.capacity = {12.0, 10.0};
    FlatPump b;
    b.capacity = {16.0, 25.0};
    const auto series = seriesOf({a, b});
    const Zone zone = zoneWith({30, 0, 0, 0}, {20, 0, 0, 0});
    const BestPumpChoice choice = findBestZonePump(series, zone, {});
    ASSERT_TRUE(choice.index);
    EXPECT_EQ(*choice.index, 1);
    EXPECT_EQ(choice.units, 2);

    // The earlier pump wins even when a later one is smaller.
    FlatPump big;
    big.capacity = {40.0, 40.0};
    FlatPump small;
    small.capacity = {31.0, 31.0};
    EXPECT_EQ(findBestZonePump(seriesOf({big, small}), zone, {}).index, 0);

    // Equal capacity does not qualify: 2 x 15 = 30 falls short, 3 units are needed.
    FlatPump exact;
    exact.capacity = {15.0, 15.0};
    EXPECT_EQ(findBestZonePump(seriesOf({exact}), zone, {}).units, 3);

    // A zone without heating load still needs more than 1 kBtu/h of heating.
    FlatPump oneHeat;
    oneHeat.capacity = {40.0, 1.0};
    const BestPumpChoice heat = findBestZonePump(seriesOf({oneHeat}), zoneWith({30, 0, 0, 0}, {0, 0, 0, 0}), {});
    EXPECT_EQ(heat.units, 2);
}

TEST(AutoSelection, SeriesOfAnySize)
{
    // 150 pumps of 10 .. 159 kBtu/h: only pump 146 (156) covers 155 with one unit.
    std::vector<std::shared_ptr<pump>> series;
    for (int i = 0; i < 150; ++i) {
        FlatPump f;
        f.capacity = {10.0 + i, 10.0 + i};
        series.push_back(makePump(f));
    }
    const Zone zone = zoneWith({155, 0, 0, 0}, {155, 0, 0, 0});
    const BestPumpChoice choice = findBestZonePump(series, zone, {});
    ASSERT_TRUE(choice.index);
    EXPECT_EQ(*choice.index, 146);
    EXPECT_EQ(choice.units, 1);
    const ZoneAutoSelection selected = autoSelectZonePump(series, zone, {});
    ASSERT_TRUE(selected.ok());
    EXPECT_DOUBLE_EQ(selected.rating.pump.capacity(0), 156.0);
}

TEST(AutoSelection, NothingFoundLeavesTheZoneAlone)
{
    const Zone zone = zoneWith({30, 0, 0, 0}, {20, 0, 0, 0});
    FlatPump tiny;
    tiny.capacity = {0.2, 0.2};
    for (const auto &series : {std::vector<std::shared_ptr<pump>>{}, seriesOf({tiny})}) {
        const BestPumpChoice choice = findBestZonePump(series, zone, {});
        EXPECT_FALSE(choice.index);
        EXPECT_EQ(choice.units, kMaxAutoSelectUnits);
        const ZoneAutoSelection selected = autoSelectZonePump(series, zone, {});
        EXPECT_FALSE(selected.ok());
        EXPECT_EQ(selected.rating.error, ZoneRatingError::NoPumpFound);
    }
}

TEST(AutoSelection, RatesWithTheSeriesTypeTemperatureAndNominalFlow)
{
    FlatPump water;
    water.pumpType = 1;
    water.nominalFlow = 9.0;
    Zone zone = zoneWith({30, 0, 0, 0}, {20, 0, 0, 0});
    zone.pump->elf(0) = 4.0;
    const ZoneAutoSelection s = autoSelectZonePump(seriesOf({water}), zone, {});
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.rating.pump.elt(0), 55.0);
    EXPECT_EQ(s.rating.pump.elf(0), 9.0);
    EXPECT_EQ(s.rating.pump.number, 2);

    // While updating, the search takes the caller's load-side temperature: a pump whose
    // capacity falls with the load-side temperature then needs more units.
    auto p = makePump({});
    p->coefficients->capacityCorrection(1, 0) = -0.01; // 1 - 0.01 t
    PumpRatingConditions c;
    c.takeTemporaryInlet = true;
    c.temporaryInletTemp = {50.0, 70.0}; // factor 0.5 in cooling: 10 kBtu/h per unit
    EXPECT_EQ(findBestZonePump(std::vector{p}, zone, c).units, 4);
}

namespace {

std::shared_ptr<PumpList> maker(const QString &name, std::initializer_list<std::pair<QString, QString>> series)
{
    auto m = std::make_shared<PumpList>();
    m->mfgInfo = std::make_shared<PumpManufacturerInfo>();
    m->mfgInfo->mfgName = name;
    for (const auto &[seriesName, fileName] : series) {
        auto s = std::make_shared<PumpSeriesInfo>();
        s->seriesName = seriesName;
        s->FileName = fileName;
        m->seriesInfo(m->seriesCount++) = s;
    }
    return m;
}

MiniPump catalogue(const QString &mfg, const QString &series, const QString &name)
{
    MiniPump p;
    p.mfgName = mfg;
    p.seriesName = series;
    p.name = name;
    p.number = 1;
    p.elt = {};
    p.elt(0) = 60.0;
    p.elt(1) = 68.0;
    p.elf(0) = 700.0;
    p.elf(1) = 750.0;
    return p;
}

} // namespace

TEST(UpdatePumps, EachZoneFromItsOwnSeriesWithOneMessagePerMissingSeries)
{
    // Two makers hold a series of the same name; the update looks up maker and series.
    const std::vector manufacturers{
        maker(QStringLiteral("Acme"), {{QStringLiteral("GW"), QStringLiteral("acmegw")}}),
        maker(QStringLiteral("Brand"), {{QStringLiteral("GW"), QStringLiteral("brandgw")}})};
    FlatPump a;
    a.name = QStringLiteral("A24");
    a.capacity = {24.0, 24.0};
    FlatPump b;
    b.name = QStringLiteral("B48");
    b.capacity = {48.0, 48.0};
    std::map<QString, int> reads;
    const SeriesReader reader = [&](const QString &fileName) {
        ++reads[fileName];
        SeriesFile file;
        file.pumps = fileName == QStringLiteral("acmegw") ? seriesOf({a}) : seriesOf({b});
        for (auto &p : file.pumps)
            p->mfgInfo->mfgName
                = fileName == QStringLiteral("acmegw") ? QStringLiteral("Acme") : QStringLiteral("Brand");
        return ReadResult<SeriesFile>::success(std::move(file));
    };

    std::vector<Zone> zones(5, zoneWith({20, 0, 0, 0}, {20, 0, 0, 0}));
    zones[0].pump = catalogue(QStringLiteral("Acme"), QStringLiteral("GW"), QStringLiteral("A24"));
    zones[1].pump = catalogue(QStringLiteral("Gone"), QStringLiteral("GW"), QStringLiteral("A24"));  // maker deleted
    zones[2].pump = catalogue(QStringLiteral("Acme"), QStringLiteral("Old"), QStringLiteral("A24")); // series deleted
    zones[3].pump = catalogue(QStringLiteral("Brand"), QStringLiteral("GW"), QStringLiteral("X10"));
    zones[4].pump = catalogue(QString(), QString(), QStringLiteral("Mine"));
    zones[4].pump->customPump = 1;
    const std::vector<Zone> before = zones;

    const PumpUpdateResult u = updateZonePumps(zones, manufacturers, {}, reader);
    ASSERT_EQ(u.zones.size(), 5u);
    EXPECT_TRUE(u.anyCatalogue);
    ASSERT_EQ(u.messages.size(), 2);
    const QString tail = GetLocalString(2875);
    EXPECT_TRUE(u.messages[0].startsWith(GetLocalString(2815) + QStringLiteral(" 2 ")));
    EXPECT_TRUE(u.messages[0].endsWith(tail));
    EXPECT_TRUE(u.messages[1].startsWith(GetLocalString(2815) + QStringLiteral(" 3 ")));

    // Found flags per zone: a missing series after a found one is still not found.
    EXPECT_TRUE(u.zones[0].found && u.zones[0].changed && u.zones[0].samePump);
    EXPECT_FALSE(u.zones[1].found || u.zones[1].changed);
    EXPECT_FALSE(u.zones[2].found || u.zones[2].changed);
    EXPECT_TRUE(u.zones[3].found && u.zones[3].changed);
    EXPECT_FALSE(u.zones[3].samePump);
    EXPECT_TRUE(u.zones[4].custom && !u.zones[4].changed && u.zones[4].message.isEmpty());
    EXPECT_EQ(reads[QStringLiteral("acmegw")], 1);

    applyPumpUpdate(zones, u);
    // The same model keeps its load-side temperatures and flows; another model keeps the
    // temperatures and takes its nominal flow; the zones left alone are unchanged.
    EXPECT_EQ(zones[0].pump->name, QStringLiteral("A24"));
    EXPECT_EQ(zones[0].pump->elt(0), 60.0);
    EXPECT_EQ(zones[0].pump->elf(0), 700.0);
    EXPECT_EQ(zones[3].pump->name, QStringLiteral("B48"));
    EXPECT_EQ(zones[3].pump->mfgName, QStringLiteral("Brand"));
    EXPECT_EQ(zones[3].pump->elt(1), 68.0);
    EXPECT_EQ(zones[3].pump->elf(1), 800.0);
    EXPECT_EQ(zones[1], before[1]);
    EXPECT_EQ(zones[2], before[2]);
    EXPECT_EQ(zones[4], before[4]);
}

TEST(UpdatePumps, ASeriesThatNoLongerFitsOrReadsLeavesTheZone)
{
    const std::vector manufacturers{maker(QStringLiteral("Acme"), {{QStringLiteral("GW"), QStringLiteral("acmegw")}})};
    std::vector<Zone> zones(1, zoneWith({20, 0, 0, 0}, {20, 0, 0, 0}));
    zones[0].pump = catalogue(QStringLiteral("Acme"), QStringLiteral("GW"), QStringLiteral("A24"));
    const SeriesReader empty = [](const QString &) { return ReadResult<SeriesFile>::success(SeriesFile{}); };
    PumpUpdateResult u = updateZonePumps(zones, manufacturers, {}, empty);
    EXPECT_TRUE(u.zones[0].found);
    EXPECT_FALSE(u.zones[0].changed);
    EXPECT_EQ(u.messages.size(), 1);
    const SeriesReader broken = [](const QString &) {
        return ReadResult<SeriesFile>::fail(FileOutcome::failure(QStringLiteral("acmegw.hpd is damaged.")));
    };
    u = updateZonePumps(zones, manufacturers, {}, broken);
    ASSERT_EQ(u.messages.size(), 1);
    EXPECT_TRUE(u.messages[0].contains(QStringLiteral("acmegw.hpd is damaged.")));
}

TEST(ZonePumpsRead, AShortSeriesFileKeepsOnlyThePumpsReadWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    setProgramFolder(dir.path());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pumps")));
    PumpManufacturerInfo mfg;
    mfg.mfgName = QStringLiteral("Acme");
    PumpSeriesInfo info;
    info.seriesName = QStringLiteral("GW");
    info.FileName = QStringLiteral("acmegw");
    std::vector<std::shared_ptr<pump>> pumps;
    for (int i = 0; i < 3; ++i) {
        FlatPump f;
        f.name = QStringLiteral("P%1").arg(i);
        pumps.push_back(makePump(f));
    }
    QStringList lines = seriesFileLines(mfg, info, pumps);
    ASSERT_EQ(lines.size(), 15 + 209 * 3);

    PumpTable table;
    ASSERT_TRUE(writeTextLines(seriesFilePath(QStringLiteral("acmegw")), lines));
    ZonePumpsRead read = readZonePumps(QStringLiteral("acmegw"), 0, table);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.shortFileNote.isEmpty());
    EXPECT_EQ(table.size(0), 3);

    // Cut inside the second record of the third pump: two pumps were read whole.
    lines = lines.mid(0, lines.size() - 20);
    ASSERT_TRUE(writeTextLines(seriesFilePath(QStringLiteral("acmegw")), lines));
    read = readZonePumps(QStringLiteral("acmegw"), 1, table);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.shortFileNote.contains(QStringLiteral("2 of its 3")));
    EXPECT_EQ(table.size(1), 2);
    EXPECT_EQ(table(1, 1)->name, QStringLiteral("P1"));
    EXPECT_EQ(table(1, 1)->nominalFlow, 800.0);
    EXPECT_EQ(table.size(0), 3);

    // A file older than 1.1 has no second records: the pumps read whole take its defaults.
    QStringList old = seriesFileLines(mfg, info, pumps).mid(0, 13 + 154 * 3 - 10);
    old[0] = QStringLiteral("Acme GW List Version 1.0");
    ASSERT_TRUE(writeTextLines(seriesFilePath(QStringLiteral("acmegw")), old));
    read = readZonePumps(QStringLiteral("acmegw"), 1, table);
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read.shortFileNote.isEmpty());
    EXPECT_EQ(table.size(1), 2);
    EXPECT_EQ(table(1, 1)->nominalFlow, 0.0);
    EXPECT_EQ(table(1, 1)->elf(4)->percent(1), 120.0);

    // The engine's strict reading still refuses the file.
    EXPECT_FALSE(readSeriesFile(seriesFilePath(QStringLiteral("acmegw"))).ok());
    // A damaged line is refused, not cut short.
    QStringList damaged = seriesFileLines(mfg, info, pumps);
    damaged[20] = QStringLiteral("not a number");
    ASSERT_TRUE(writeTextLines(seriesFilePath(QStringLiteral("acmegw")), damaged));
    EXPECT_FALSE(readZonePumps(QStringLiteral("acmegw"), 0, table).ok());
    EXPECT_EQ(table.size(0), 3);
    // A missing file changes nothing.
    EXPECT_EQ(readZonePumps(QStringLiteral("absent"), 0, table).outcome.status, FileOutcome::Missing);
    EXPECT_EQ(table.size(0), 3);
}
