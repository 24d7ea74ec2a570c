#include "heatpumps/hpPumpList.h"

#include <QCollator>
#include <QDate>

#include <utility>

namespace quenlo {

namespace {

constexpr std::array<double, 6> kFirstEwtRows{35, 50, 70, 75, 85, 95};  // heating 0..2, cooling 3..5
constexpr std::array<std::array<double, 2>, 5> kFirstEatRows{{{61, 60}, // [row] = {cooling, heating}
                                                              {64, 65},
                                                              {67, 70},
                                                              {70, 75},
                                                              {73, 80}}};
constexpr std::array<double, 5> kFirstPercentRows{80, 90, 100, 110, 120};

// clang-format off
const std::array<PumpTypeInfo, 2> kPumpTypes{{
    {{4243, 4244, 4243, 4244}, {67, 70}, 2873, 2874, "###0"},   // water to air: "EAT-WB", "EAT-DB"; L/s, CFM
    {{4230, 4230, 4230, 4230}, {55, 100}, 3214, 3215, "###0.0"}, // water to water: "EWT"; L/min, gpm
}};
// clang-format on

template <typename T>
void copyValue(const std::shared_ptr<T> &source, const std::shared_ptr<T> &target)
{
    if (source && target)
        *target = *source;
}

bool validIndex(const SeriesPumps &series, int i)
{
    return i >= 0 && size_t(i) < series.pumps.size() && series.pumps[size_t(i)];
}

} // namespace

std::shared_ptr<pump> CreateDefaultPump(const pump *first, const pump *previous)
{
    auto p = makeCompletePump();
    p->pumpType = first ? first->pumpType : qint16(0);
    p->seriesInfo->currentDate = QDate::currentDate();
    for (int kind = 0; kind < 2; ++kind)
        for (int mode = 0; mode < 2; ++mode)
            p->flowCf(kind, mode) = 1.0;
    for (int row = 0; row < 6; ++row)
        p->ewt(row)->temperature
            = previous && previous->ewt(row) ? previous->ewt(row)->temperature : kFirstEwtRows[size_t(row)];
    for (int row = 0; row < 5; ++row) {
        for (int mode = 0; mode < 2; ++mode) {
            p->eat(row)->temperature(mode) = previous && previous->eat(row) ? previous->eat(row)->temperature(mode)
                                                                            : kFirstEatRows[size_t(row)][size_t(mode)];
            p->elf(row)->percent(mode)
                = previous && previous->elf(row) ? previous->elf(row)->percent(mode) : kFirstPercentRows[size_t(row)];
            p->eat(row)->capacityCorrection(mode) = 1.0;
            p->eat(row)->wattsCorrection(mode) = 1.0;
            p->elf(row)->capacityCorrection(mode) = 1.0;
            p->elf(row)->wattsCorrection(mode) = 1.0;
        }
    }
    coefficients &c = *p->coefficients;
    for (int mode = 0; mode < 2; ++mode) {
        c.capacityCorrection(0, mode) = 1.0;
        c.wattsCorrection(0, mode) = 1.0;
        c.capacityFlowCorrection(0, mode) = 1.0;
        c.wattsFlowCorrection(0, mode) = 1.0;
    }
    return p;
}

void CopyPump(const pump &source, pump &target)
{
    target.name = source.name;
    target.pumpType = source.pumpType;
    copyValue(source.seriesInfo, target.seriesInfo);
    copyValue(source.mfgInfo, target.mfgInfo);
    target.nominalFlow = source.nominalFlow;
    for (int row = 0; row < 6; ++row) {
        const auto &from = source.ewt(row);
        const auto &to = target.ewt(row);
        if (!from || !to)
            continue;
        to->temperature = from->temperature;
        for (int point = 0; point < 3; ++point) {
            if (!from->flowRate(point) || !to->flowRate(point))
                continue;
            to->flowRate(point)->flowRate = from->flowRate(point)->flowRate;
            for (int mode = 0; mode < 2; ++mode)
                copyValue(from->flowRate(point)->HeatMode(mode), to->flowRate(point)->HeatMode(mode));
        }
    }
    copyValue(source.coefficients, target.coefficients);
    for (int row = 0; row < 5; ++row) {
        copyValue(source.eat(row), target.eat(row));
        copyValue(source.elf(row), target.elf(row));
    }
    target.flowCf = source.flowCf;
}

int newPump(SeriesPumps &series, const PumpManufacturerInfo &manufacturer, const PumpSeriesInfo &seriesInfo,
            const QString &pumpWord)
{
    const int n = int(series.pumps.size());
    if (n == 0)
        series.pumpCounter = 0;
    auto p
        = CreateDefaultPump(n > 0 ? series.pumps.front().get() : nullptr, n > 0 ? series.pumps.back().get() : nullptr);
    p->name = pumpWord + QLatin1Char(' ') + QString::number(series.pumpCounter + 1);
    *p->mfgInfo = manufacturer;
    *p->seriesInfo = seriesInfo;
    p->nominalFlow = 0;
    series.pumps.push_back(std::move(p));
    ++series.pumpCounter;
    return n;
}

int copyPump(SeriesPumps &series, int selected, const QString &copyWord)
{
    if (!validIndex(series, selected))
        return -1;
    const int n = int(series.pumps.size());
    auto p = CreateDefaultPump(series.pumps.front().get(), series.pumps.back().get());
    CopyPump(*series.pumps[size_t(selected)], *p);
    p->name = series.pumps[size_t(selected)]->name + QLatin1Char(' ') + copyWord;
    series.pumps.push_back(std::move(p));
    ++series.pumpCounter;
    return n;
}

int removePump(SeriesPumps &series, int selected)
{
    if (selected < 0 || size_t(selected) >= series.pumps.size())
        return -1;
    series.pumps.erase(series.pumps.begin() + selected);
    const int m = int(series.pumps.size());
    if (m == 0) {
        series.pumpCounter = 0;
        return -1;
    }
    return selected == m ? selected - 1 : selected;
}

void reorderPumps(SeriesPumps &series, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto nameOf = [](const std::shared_ptr<pump> &p) { return p ? p->name : QString(); };
    const size_t n = series.pumps.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (collator.compare(nameOf(series.pumps[i]), nameOf(series.pumps[j])) > 0)
                std::swap(series.pumps[i], series.pumps[j]);
}

void clearPumps(SeriesPumps &series) { series.pumps.clear(); }

const PumpTypeInfo &pumpTypeInfo(qint16 pumpType) { return kPumpTypes[pumpType == 0 ? 0 : 1]; }

} // namespace quenlo
