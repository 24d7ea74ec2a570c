// The heat pump catalogue records and the zone records: defaults, bounds, sharing and copies.

#include "engine/Zone.h"
#include "engine/errors.h"
#include "engine/pump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace quenlo;

namespace {

struct BoundsCase
{
    std::string what;
    std::function<void()> touch; // writes and reads back one element
    bool valid;
};

void checkBounds(const std::vector<BoundsCase> &cases)
{
    for (const BoundsCase &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.valid)
            EXPECT_NO_THROW(c.touch());
        else
            EXPECT_THROW(c.touch(), SubscriptOutOfRange);
    }
}

} // namespace

TEST(PumpRecords, NewPumpIsEmpty)
{
    const pump p;
    EXPECT_TRUE(p.name.isEmpty());
    EXPECT_EQ(p.pumpType, 0);
    EXPECT_EQ(p.nominalFlow, 0.0);
    for (int kind = 0; kind < 2; ++kind)
        for (int mode = 0; mode < 2; ++mode)
            EXPECT_EQ(p.flowCf(kind, mode), 0.0);
    EXPECT_EQ(p.coefficients, nullptr);
    EXPECT_EQ(p.mfgInfo, nullptr);
    EXPECT_EQ(p.seriesInfo, nullptr);
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(p.ewt(i), nullptr);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(p.eat(i), nullptr);
        EXPECT_EQ(p.elf(i), nullptr);
    }
    const PumpSeriesInfo series;
    EXPECT_EQ(series.currentDate, QDate(1899, 12, 30));
    const PumpList list;
    EXPECT_EQ(list.seriesCount, 0);
    EXPECT_EQ(list.mfgInfo, nullptr);
}

TEST(PumpRecords, ArrayBounds)
{
    pump p;
    ewt row;
    flowRate point;
    eat eatRow;
    elf elfRow;
    coefficients coeffs;
    PumpList list;
    checkBounds({
        {"ewt(6)",
         [&] {
             p.ewt(6) = std::make_shared<ewt>();
             ASSERT_NE(p.ewt(6), nullptr);
         },
         true},
        {"ewt(7)", [&] { p.ewt(7) = std::make_shared<ewt>(); }, false},
        {"ewt(-1)", [&] { (void)p.ewt(-1); }, false},
        {"eat(5)", [&] { p.eat(5) = std::make_shared<eat>(); }, true},
        {"eat(6)", [&] { p.eat(6) = std::make_shared<eat>(); }, false},
        {"elf(5)", [&] { p.elf(5) = std::make_shared<elf>(); }, true},
        {"elf(6)", [&] { (void)p.elf(6); }, false},
        {"flowCf(1, 1)",
         [&] {
             p.flowCf(1, 1) = 0.9;
             EXPECT_EQ(p.flowCf(1, 1), 0.9);
         },
         true},
        {"flowCf(2, 0)", [&] { p.flowCf(2, 0) = 1; }, false},
        {"flowCf(0, 2)", [&] { p.flowCf(0, 2) = 1; }, false},
        {"flowRate(3)", [&] { row.flowRate(3) = std::make_shared<flowRate>(); }, true},
        {"flowRate(4)", [&] { row.flowRate(4) = std::make_shared<flowRate>(); }, false},
        {"HeatMode(2)", [&] { point.HeatMode(2) = std::make_shared<HeatMode>(); }, true},
        {"HeatMode(3)", [&] { point.HeatMode(3) = std::make_shared<HeatMode>(); }, false},
        {"eat.temperature(2)",
         [&] {
             eatRow.temperature(2) = 80;
             EXPECT_EQ(eatRow.temperature(2), 80);
         },
         true},
        {"eat.temperature(3)", [&] { eatRow.temperature(3) = 80; }, false},
        {"elf.capacityCorrection(2)", [&] { elfRow.capacityCorrection(2) = 1.1; }, true},
        {"elf.percent(1)",
         [&] {
             elfRow.percent(1) = 110;
             EXPECT_EQ(elfRow.percent(1), 110);
         },
         true},
        {"elf.percent(2)", [&] { elfRow.percent(2) = 110; }, false},
        {"coefficients.capacity(3, 1)",
         [&] {
             coeffs.capacity(3, 1) = 0.25;
             EXPECT_EQ(coeffs.capacity(3, 1), 0.25);
         },
         true},
        {"coefficients.watts(4, 0)", [&] { coeffs.watts(4, 0) = 1; }, false},
        {"coefficients.wattsFlowCorrection(0, 2)", [&] { coeffs.wattsFlowCorrection(0, 2) = 1; }, false},
        {"seriesInfo(35)", [&] { list.seriesInfo(35) = std::make_shared<PumpSeriesInfo>(); }, true},
        {"seriesInfo(36)", [&] { list.seriesInfo(36) = std::make_shared<PumpSeriesInfo>(); }, false},
    });
    // A refused write stores nothing.
    EXPECT_EQ(p.ewt(0), nullptr);
    EXPECT_EQ(coeffs.watts(3, 0), 0.0);
}

TEST(PumpRecords, SharedSubRecordsSeeEachOthersChanges)
{
    auto maker = std::make_shared<PumpManufacturerInfo>();
    pump first;
    pump second;
    first.mfgInfo = maker;
    second.mfgInfo = maker;
    first.mfgInfo->mfgName = "Acme";
    EXPECT_EQ(second.mfgInfo->mfgName, "Acme");
    EXPECT_EQ(first.mfgInfo, second.mfgInfo);

    // The record lives as long as a holder refers to it.
    std::weak_ptr<PumpManufacturerInfo> watch = maker;
    maker.reset();
    first.mfgInfo.reset();
    EXPECT_FALSE(watch.expired());
    second.mfgInfo.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(PumpRecords, CompletePumpHoldsItsSubRecords)
{
    const auto p = makeCompletePump();
    ASSERT_NE(p->mfgInfo, nullptr);
    ASSERT_NE(p->seriesInfo, nullptr);
    ASSERT_NE(p->coefficients, nullptr);
    int subRecords = 3;
    for (int row = 0; row <= 5; ++row) {
        ASSERT_NE(p->ewt(row), nullptr);
        ++subRecords;
        for (int point = 0; point <= 2; ++point) {
            ASSERT_NE(p->ewt(row)->flowRate(point), nullptr);
            ++subRecords;
            for (int mode = 0; mode <= 1; ++mode) {
                ASSERT_NE(p->ewt(row)->flowRate(point)->HeatMode(mode), nullptr);
                ++subRecords;
            }
            EXPECT_EQ(p->ewt(row)->flowRate(point)->HeatMode(2), nullptr);
        }
        EXPECT_EQ(p->ewt(row)->flowRate(3), nullptr);
    }
    for (int row = 0; row <= 4; ++row) {
        ASSERT_NE(p->eat(row), nullptr);
        ASSERT_NE(p->elf(row), nullptr);
        subRecords += 2;
    }
    EXPECT_EQ(subRecords, 73);
    EXPECT_EQ(p->ewt(6), nullptr);
    EXPECT_EQ(p->eat(5), nullptr);
    EXPECT_EQ(p->elf(5), nullptr);
}

TEST(PumpRecords, DeepCopySharesNothing)
{
    auto source = makeCompletePump();
    source->name = "GT-036";
    source->nominalFlow = 1200;
    source->mfgInfo->mfgName = "Acme";
    source->ewt(3)->flowRate(1)->flowRate = 9.0;
    source->ewt(3)->flowRate(1)->HeatMode(0)->capacity = 36.5;
    source->eat(2)->temperature(1) = 70;
    source->coefficients->capacity(2, 0) = -0.001;

    const auto copy = deepCopyPump(*source);
    EXPECT_EQ(copy->name, "GT-036");
    EXPECT_EQ(copy->nominalFlow, 1200);
    EXPECT_EQ(copy->mfgInfo->mfgName, "Acme");
    EXPECT_EQ(copy->ewt(3)->flowRate(1)->flowRate, 9.0);
    EXPECT_EQ(copy->ewt(3)->flowRate(1)->HeatMode(0)->capacity, 36.5);
    EXPECT_EQ(copy->eat(2)->temperature(1), 70);
    EXPECT_EQ(copy->coefficients->capacity(2, 0), -0.001);
    EXPECT_EQ(copy->ewt(6), nullptr);

    source->mfgInfo->mfgName = "Other";
    source->ewt(3)->flowRate(1)->HeatMode(0)->capacity = 1.0;
    source->coefficients->capacity(2, 0) = 5;
    EXPECT_EQ(copy->mfgInfo->mfgName, "Acme");
    EXPECT_EQ(copy->ewt(3)->flowRate(1)->HeatMode(0)->capacity, 36.5);
    EXPECT_EQ(copy->coefficients->capacity(2, 0), -0.001);
    EXPECT_NE(copy->ewt(3), source->ewt(3));
}

TEST(ZoneRecords, NewRecordsAreEmpty)
{
    const Zone zone;
    EXPECT_EQ(zone.days, 0.0);
    for (int p = 0; p <= 4; ++p)
        for (int m = 0; m <= 2; ++m)
            EXPECT_EQ(zone.gains(p, m), 0.0);
    for (int m = 0; m <= 2; ++m)
        EXPECT_EQ(zone.hours(m), 0);
    EXPECT_TRUE(zone.name.isEmpty());
    EXPECT_TRUE(zone.title.isEmpty());
    EXPECT_FALSE(zone.pump.has_value());

    const MiniPump pump;
    EXPECT_EQ(pump.customPump, 0);
    EXPECT_EQ(pump.number, 0);
    EXPECT_EQ(pump.pumpType, 0);
    EXPECT_EQ(pump.nominalFlow(), 0);
    EXPECT_TRUE(pump.name.isEmpty());

    EXPECT_TRUE(makeCompleteZone().pump.has_value());
}

TEST(ZoneRecords, ArrayBounds)
{
    Zone zone;
    MiniPump pump;
    checkBounds({
        {"gains(4, 2)",
         [&] {
             zone.gains(4, 2) = 3.5;
             EXPECT_EQ(zone.gains(4, 2), 3.5);
         },
         true},
        {"gains(5, 0)", [&] { zone.gains(5, 0) = 1; }, false},
        {"gains(0, 3)", [&] { zone.gains(0, 3) = 1; }, false},
        {"gains(-1, 0)", [&] { (void)zone.gains(-1, 0); }, false},
        {"hours(2)", [&] { zone.hours(2) = 5; }, true},
        {"hours(3)", [&] { zone.hours(3) = 5; }, false},
        {"capacity(2)",
         [&] {
             pump.capacity(2) = 12;
             EXPECT_EQ(pump.capacity(2), 12);
         },
         true},
        {"capacity(3)", [&] { pump.capacity(3) = 12; }, false},
        {"efficiency(3)", [&] { (void)pump.efficiency(3); }, false},
        {"watts(3)", [&] { (void)pump.watts(3); }, false},
        {"flowRate(3)", [&] { (void)pump.flowRate(3); }, false},
        {"plf(3)", [&] { (void)pump.plf(3); }, false},
        {"elt(3)", [&] { (void)pump.elt(3); }, false},
        {"elf(3)", [&] { (void)pump.elf(3); }, false},
    });
    EXPECT_EQ(zone.gains(0, 0), 0.0);
    EXPECT_EQ(pump.capacity(0), 0.0);
}

TEST(ZoneRecords, NominalFlowRoundsHalfToEven)
{
    struct Case
    {
        double given;
        qint16 stored;
    };
    const Case cases[] = {{7.5, 8}, {6.5, 6}, {400.4, 400}, {400.6, 401}, {-2.5, -2}, {32767, 32767}, {-32768, -32768}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        MiniPump pump;
        pump.setNominalFlow(c.given);
        EXPECT_EQ(pump.nominalFlow(), c.stored);
    }
    MiniPump pump;
    pump.setNominalFlow(400);
    for (double tooLarge : {32767.5, 40000.0, -32769.0}) {
        SCOPED_TRACE(tooLarge);
        EXPECT_THROW(pump.setNominalFlow(tooLarge), NumberOverflow);
        EXPECT_EQ(pump.nominalFlow(), 400);
    }
}

TEST(ZoneRecords, CopiesShareNoPump)
{
    Zone source = makeCompleteZone();
    source.title = "Office";
    source.days = 5;
    source.gains(3, 0) = 60;
    source.hours(1) = 1500;
    source.pump->name = "GT-036";
    source.pump->capacity(0) = 36;
    source.pump->setNominalFlow(1200);

    for (Zone copy : {copyZone(source), Zone(source)}) {
        EXPECT_EQ(copy, source);
        copy.pump->capacity(0) = 1;
        copy.gains(3, 0) = 2;
        EXPECT_EQ(source.pump->capacity(0), 36);
        EXPECT_EQ(source.gains(3, 0), 60);
        EXPECT_NE(&*copy.pump, &*source.pump);
    }

    MiniPump pumpCopy = copyMiniPump(*source.pump);
    EXPECT_EQ(pumpCopy, *source.pump);
    EXPECT_EQ(pumpCopy.nominalFlow(), 1200);
    pumpCopy.watts(1) = 9;
    EXPECT_EQ(source.pump->watts(1), 0.0);

    // Writes through the zone's pump change the zone in place.
    source.pump->watts(0) = 3.2;
    EXPECT_EQ(source.pump->watts(0), 3.2);
}
