#include "loads/frmZoneManageSummary.h"

#include "engine/modResource.h"
#include "platform/numbers.h"

#include <algorithm>
#include <exception>

namespace quenlo {

namespace {

constexpr int kPeriodTextIds[4] = {2824, 2825, 2826, 2827};
constexpr const char *kPeriodFallback[4] = {"8 a.m. - Noon", "Noon - 4 p.m.", "4 p.m. - 8 p.m.", "8 p.m. - 8 a.m."};

QString periodText(int period)
{
    if (period < 0 || period > 3)
        return {};
    try {
        const QString text = GetLocalString(kPeriodTextIds[period]);
        if (!text.isEmpty())
            return text;
    } catch (const std::exception &) { }
    return QString::fromLatin1(kPeriodFallback[period]);
}

// The fields of a zone line: a text left- or right-aligned in its width, a longer one
// written in full.
QString left(const QString &text, int width) { return text.leftJustified(width, u' ', false); }
QString right(const QString &text, int width) { return text.rightJustified(width, u' ', false); }

QString field(double value, QStringView digits, int width, const QLocale &locale)
{
    return right(formatNumber(value, digits, locale), width);
}

} // namespace

ZoneGainSums SumZoneGains(std::span<const Zone> zones)
{
    ZoneGainSums sums;
    for (int m = 0; m <= 1; ++m) {
        PeriodLoads &block = sums.blockLoad[size_t(m)];
        for (int k = 0; k <= 3; ++k)
            for (const Zone &z : zones)
                block[size_t(k)] += z.gains(k, m);
        for (int k = 0; k <= 3; ++k) {
            if (block[size_t(k)] > sums.peakLoad[size_t(m)]) {
                sums.peakLoad[size_t(m)] = block[size_t(k)];
                sums.peakPeriod[size_t(m)] = k;
            }
        }
    }
    return sums;
}

ZonePumpSums SumZonePumps(std::span<const Zone> zones, const std::array<int, 2> &peakPeriod)
{
    ZonePumpSums sums;
    for (int m = 0; m <= 1; ++m) {
        const int period = std::clamp(peakPeriod[size_t(m)], 0, 3);
        for (const Zone &z : zones) {
            if (!z.pump)
                continue;
            const double capacity = z.pump->capacity(m);
            const double ratio = capacity != 0.0 ? z.gains(period, m) / capacity : 0.0;
            sums.peakDemand[size_t(m)] += z.pump->watts(m) * ratio;
            sums.totalCapacity[size_t(m)] += capacity;
        }
    }
    return sums;
}

RatingModes ZoneSystemCOP(std::span<const Zone> zones)
{
    RatingModes cop{};
    for (int m = 0; m <= 1; ++m) {
        double power = 0.0;
        double capacity = 0.0;
        for (const Zone &z : zones) {
            if (!z.pump)
                continue;
            power += z.pump->watts(m);
            capacity += z.pump->capacity(m);
        }
        if (power != 0.0)
            cop[size_t(m)] = capacity / kKBtuhPerKw / power;
    }
    return cop;
}

std::array<QStringList, 2> BuildZoneSummaryLines(std::span<const Zone> zones, bool metric, const QLocale &locale)
{
    std::array<QStringList, 2> lines;
    const double loadFactor = metric ? kKwPerKBtuh : 1.0;
    for (int m = 0; m <= 1; ++m) {
        for (size_t i = 0; i < zones.size(); ++i) {
            const Zone &z = zones[i];
            const MiniPump p = z.pump ? *z.pump : MiniPump{};
            const double efficiency = (!metric && m == 0) ? p.efficiency(m) * kKBtuhPerKw : p.efficiency(m);
            QString line = left(QString::number(i + 1), 4);
            line += left(p.name, 9);
            line += right(QString::number(p.number), 2);
            for (int k = 0; k <= 3; ++k)
                line += field(z.gains(k, m) * loadFactor, u"##0.0", 6, locale);
            line += field(p.capacity(m) * loadFactor, u"##0.0", 7, locale);
            line += field(p.watts(m), u"##0.0", 5, locale);
            line += field(efficiency, u"##0.0", 6, locale);
            line += field(p.plf(m), u"#.00", 4, locale);
            lines[size_t(m)] << line;
        }
    }
    return lines;
}

ZoneSummaryTexts zoneSummaryTexts(const ZoneGainSums &gains, const ZonePumpSums &pumps, const RatingModes &cop,
                                  bool metric, const QLocale &locale)
{
    ZoneSummaryTexts texts;
    const double loadFactor = metric ? kKwPerKBtuh : 1.0;
    for (int m = 0; m <= 1; ++m) {
        const auto i = size_t(m);
        texts.peakPeriod[i] = periodText(gains.peakPeriod[i]);
        texts.peakDemand[i] = formatNumber(pumps.peakDemand[i], u"##0.0", locale);
        texts.totalCapacity[i] = formatNumber(pumps.totalCapacity[i] * loadFactor, u"###0.0", locale);
        texts.peakLoad[i] = formatNumber(gains.peakLoad[i] * loadFactor, u"###0.0", locale);
        const double efficiency = (!metric && m == 0) ? cop[i] * kKBtuhPerKw : cop[i];
        texts.cop[i] = formatNumber(efficiency, u"####0.0", locale);
    }
    return texts;
}

} // namespace quenlo
