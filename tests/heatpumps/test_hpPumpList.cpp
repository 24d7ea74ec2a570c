// The default pump, the pump copy and the pump list commands of the editor.

#include "engine/ModPumpsIO.h"
#include "heatpumps/hpPumpList.h"

#include <QDate>
#include <gtest/gtest.h>

#include <map>

using namespace quenlo;

namespace {

// Everything a pump writes to its series file: two pumps with equal lines are equal in
// every stored field.
QStringList linesOf(const pump &p)
{
    return seriesFileLines(PumpManufacturerInfo(), PumpSeriesInfo(), {std::make_shared<pump>(p)});
}

// A pump whose every field holds a value of its own, derived from seed.
std::shared_ptr<pump> distinctPump(const QString &name, double seed)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    p->name = name;
    p->nominalFlow = seed * 10;
    double v = seed;
    auto next = [&v] { return v += 0.25; };
    for (int row = 0; row < 6; ++row) {
        p->ewt(row)->temperature = next();
        for (int point = 0; point < 3; ++point) {
            p->ewt(row)->flowRate(point)->flowRate = next();
            for (int mode = 0; mode < 2; ++mode) {
                p->ewt(row)->flowRate(point)->HeatMode(mode)->capacity = next();
                p->ewt(row)->flowRate(point)->HeatMode(mode)->watts = next();
            }
        }
    }
    for (int row = 0; row < 5; ++row)
        for (int mode = 0; mode < 2; ++mode) {
            p->eat(row)->temperature(mode) = next();
            p->eat(row)->capacityCorrection(mode) = next();
            p->elf(row)->percent(mode) = next();
            p->elf(row)->wattsCorrection(mode) = next();
        }
    for (int term = 0; term < 4; ++term)
        for (int mode = 0; mode < 2; ++mode) {
            p->coefficients->capacity(term, mode) = next();
            p->coefficients->wattsFlowCorrection(term, mode) = next();
        }
    for (int kind = 0; kind < 2; ++kind)
        for (int mode = 0; mode < 2; ++mode)
            p->flowCf(kind, mode) = next();
    return p;
}

} // namespace

TEST(CreateDefaultPump, FirstPumpTables)
{
    auto p = CreateDefaultPump(nullptr, nullptr);
    EXPECT_EQ(p->pumpType, 0);
    EXPECT_TRUE(p->name.isEmpty());
    EXPECT_EQ(p->nominalFlow, 0);
    EXPECT_EQ(p->seriesInfo->currentDate, QDate::currentDate());
    const double ewt[6] = {35, 50, 70, 75, 85, 95};
    const double eatCooling[5] = {61, 64, 67, 70, 73};
    const double eatHeating[5] = {60, 65, 70, 75, 80};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(p->ewt(row)->temperature, ewt[row]);
        for (int point = 0; point < 3; ++point) {
            EXPECT_EQ(p->ewt(row)->flowRate(point)->flowRate, 0);
            for (int mode = 0; mode < 2; ++mode) {
                EXPECT_EQ(p->ewt(row)->flowRate(point)->HeatMode(mode)->capacity, 0);
                EXPECT_EQ(p->ewt(row)->flowRate(point)->HeatMode(mode)->watts, 0);
            }
            EXPECT_EQ(p->ewt(row)->flowRate(point)->HeatMode(2), nullptr);
        }
        EXPECT_EQ(p->ewt(row)->flowRate(3), nullptr);
    }
    EXPECT_EQ(p->ewt(6), nullptr);
    EXPECT_EQ(p->eat(5), nullptr);
    EXPECT_EQ(p->elf(5), nullptr);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(p->eat(row)->temperature(0), eatCooling[row]);
        EXPECT_EQ(p->eat(row)->temperature(1), eatHeating[row]);
        for (int mode = 0; mode < 2; ++mode) {
            EXPECT_EQ(p->elf(row)->percent(mode), 80 + 10 * row);
            EXPECT_EQ(p->eat(row)->capacityCorrection(mode), 1.0);
            EXPECT_EQ(p->eat(row)->wattsCorrection(mode), 1.0);
            EXPECT_EQ(p->elf(row)->capacityCorrection(mode), 1.0);
            EXPECT_EQ(p->elf(row)->wattsCorrection(mode), 1.0);
        }
    }
    const coefficients &c = *p->coefficients;
    for (int mode = 0; mode < 2; ++mode) {
        for (int term = 0; term < 4; ++term) {
            EXPECT_EQ(c.capacity(term, mode), 0);
            EXPECT_EQ(c.watts(term, mode), 0);
            const double identity = term == 0 ? 1.0 : 0.0;
            EXPECT_EQ(c.capacityCorrection(term, mode), identity);
            EXPECT_EQ(c.wattsCorrection(term, mode), identity);
            EXPECT_EQ(c.capacityFlowCorrection(term, mode), identity);
            EXPECT_EQ(c.wattsFlowCorrection(term, mode), identity);
        }
        EXPECT_EQ(p->flowCf(0, mode), 1.0);
        EXPECT_EQ(p->flowCf(1, mode), 1.0);
    }
}

TEST(CreateDefaultPump, LaterPumpTakesRowsOfThePreviousAndTypeOfTheFirst)
{
    auto first = CreateDefaultPump(nullptr, nullptr);
    first->pumpType = 1;
    auto last = distinctPump(QStringLiteral("last"), 3);
    last->pumpType = 0;
    last->mfgInfo->mfgName = QStringLiteral("Able");
    auto p = CreateDefaultPump(first.get(), last.get());
    EXPECT_EQ(p->pumpType, 1);
    EXPECT_TRUE(p->name.isEmpty());
    EXPECT_EQ(p->nominalFlow, 0);
    EXPECT_TRUE(p->mfgInfo->mfgName.isEmpty());
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(p->ewt(row)->temperature, last->ewt(row)->temperature);
        EXPECT_EQ(p->ewt(row)->flowRate(0)->HeatMode(0)->capacity, 0);
    }
    for (int row = 0; row < 5; ++row)
        for (int mode = 0; mode < 2; ++mode) {
            EXPECT_EQ(p->eat(row)->temperature(mode), last->eat(row)->temperature(mode));
            EXPECT_EQ(p->elf(row)->percent(mode), last->elf(row)->percent(mode));
            EXPECT_EQ(p->eat(row)->capacityCorrection(mode), 1.0);
        }
    EXPECT_EQ(p->coefficients->capacity(0, 0), 0);
    EXPECT_EQ(p->flowCf(1, 1), 1.0);
}

TEST(CopyPump, CopiesEveryValueAndSharesNothing)
{
    auto source = distinctPump(QStringLiteral("HP 1"), 7);
    source->mfgInfo->phone = QStringLiteral("555");
    auto target = CreateDefaultPump(nullptr, nullptr);
    CopyPump(*source, *target);
    EXPECT_EQ(linesOf(*target), linesOf(*source));
    EXPECT_EQ(target->mfgInfo->phone, QStringLiteral("555"));
    EXPECT_NE(target->coefficients, source->coefficients);
    EXPECT_NE(target->ewt(2)->flowRate(1), source->ewt(2)->flowRate(1));
    target->ewt(2)->flowRate(1)->HeatMode(0)->capacity = -5;
    EXPECT_NE(source->ewt(2)->flowRate(1)->HeatMode(0)->capacity, -5);
}

TEST(PumpListCommands, NewAndCopyNaming)
{
    PumpManufacturerInfo maker;
    maker.mfgName = QStringLiteral("Able");
    PumpSeriesInfo series;
    series.seriesName = QStringLiteral("Alpha");
    series.FileName = QStringLiteral("alpha");
    SeriesPumps list;
    list.pumpCounter = 9; // an empty list restarts it
    EXPECT_EQ(newPump(list, maker, series, QStringLiteral("Pump")), 0);
    EXPECT_EQ(list.pumps[0]->name, QStringLiteral("Pump 1"));
    EXPECT_EQ(list.pumps[0]->mfgInfo->mfgName, QStringLiteral("Able"));
    EXPECT_EQ(list.pumps[0]->seriesInfo->FileName, QStringLiteral("alpha"));
    EXPECT_EQ(copyPump(list, 0, QStringLiteral("Copy")), 1);
    EXPECT_EQ(list.pumps[1]->name, QStringLiteral("Pump 1 Copy"));
    EXPECT_EQ(newPump(list, maker, series, QStringLiteral("Pump")), 2);
    EXPECT_EQ(list.pumps[2]->name, QStringLiteral("Pump 3")); // the copy used a number
    EXPECT_EQ(copyPump(list, 5, QStringLiteral("Copy")), -1);
    EXPECT_EQ(list.pumps.size(), 3u);

    SeriesPumps read; // as after reading a series of three
    for (int i = 0; i < 3; ++i)
        read.pumps.push_back(distinctPump(QStringLiteral("HP %1").arg(i), i));
    read.pumpCounter = 3;
    newPump(read, maker, series, QStringLiteral("Pump"));
    EXPECT_EQ(read.pumps[3]->name, QStringLiteral("Pump 4"));
}

TEST(PumpListCommands, RemoveKeepsEveryLaterPumpWhole)
{
    SeriesPumps list;
    std::vector<QStringList> before;
    for (int i = 0; i < 5; ++i) {
        list.pumps.push_back(distinctPump(QStringLiteral("HP %1").arg(i), 100.0 * i));
        before.push_back(linesOf(*list.pumps.back()));
    }
    list.pumpCounter = 5;
    EXPECT_EQ(removePump(list, 1), 1); // the pump that followed is selected
    ASSERT_EQ(list.pumps.size(), 4u);
    EXPECT_EQ(linesOf(*list.pumps[0]), before[0]);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(linesOf(*list.pumps[size_t(i)]), before[size_t(i) + 1]) << i;
    EXPECT_EQ(removePump(list, 3), 2); // the last one: the new last is selected
    EXPECT_EQ(removePump(list, 7), -1);
    EXPECT_EQ(list.pumps.size(), 3u);
    EXPECT_EQ(list.pumpCounter, 5);
    removePump(list, 0);
    removePump(list, 0);
    EXPECT_EQ(removePump(list, 0), -1);
    EXPECT_TRUE(list.pumps.empty());
    EXPECT_EQ(list.pumpCounter, 0);
}

TEST(PumpListCommands, ReorderExamples)
{
    struct Case
    {
        QStringList names;
        QStringList sorted;
    };
    const std::vector<Case> cases{
        {{"pump B", "Pump a", "PUMP C"}, {"Pump a", "pump B", "PUMP C"}},
        {{"B", "b", "A"}, {"A", "b", "B"}}, // not stable: equal names are never exchanged
        {{"Z"}, {"Z"}},
    };
    for (const Case &c : cases) {
        SeriesPumps list;
        std::map<QString, QStringList> data;
        for (int i = 0; i < c.names.size(); ++i) {
            list.pumps.push_back(distinctPump(c.names[i], 10.0 * i));
            data[c.names[i]] = linesOf(*list.pumps.back());
        }
        reorderPumps(list, QLocale(QLocale::English, QLocale::UnitedStates));
        QStringList names;
        for (const auto &p : list.pumps) {
            names << p->name;
            EXPECT_EQ(linesOf(*p), data[p->name]); // each pump keeps all its data
        }
        EXPECT_EQ(names, c.sorted);
    }
    SeriesPumps empty;
    reorderPumps(empty);
    clearPumps(empty);
    EXPECT_TRUE(empty.pumps.empty());
}

TEST(PumpType, Tables)
{
    EXPECT_EQ(pumpTypeInfo(0).testLoadELT[0], 67);
    EXPECT_EQ(pumpTypeInfo(0).testLoadELT[1], 70);
    EXPECT_EQ(pumpTypeInfo(0).loadTemperatureCaptions[1], 4244);
    EXPECT_EQ(pumpTypeInfo(1).testLoadELT[0], 55);
    EXPECT_EQ(pumpTypeInfo(7).testLoadELT[1], 100);
    EXPECT_EQ(pumpTypeInfo(1).metricFlowUnit, 3214);
}
