#include "engine/pump.h"

namespace quenlo {

namespace {

// Number of rows, points and modes a creator fills.
constexpr int kFilledEwtRows = 6;
constexpr int kFilledFlowPoints = 3;
constexpr int kFilledModes = 2;
constexpr int kFilledCorrectionRows = 5;

template <typename T>
std::shared_ptr<T> copyOf(const std::shared_ptr<T> &source)
{
    return source ? std::make_shared<T>(*source) : nullptr;
}

} // namespace

std::shared_ptr<pump> makeCompletePump()
{
    auto p = std::make_shared<pump>();
    p->mfgInfo = std::make_shared<PumpManufacturerInfo>();
    p->seriesInfo = std::make_shared<PumpSeriesInfo>();
    p->coefficients = std::make_shared<coefficients>();
    for (int row = 0; row < kFilledEwtRows; ++row) {
        auto r = std::make_shared<ewt>();
        for (int point = 0; point < kFilledFlowPoints; ++point) {
            auto f = std::make_shared<flowRate>();
            for (int mode = 0; mode < kFilledModes; ++mode)
                f->HeatMode(mode) = std::make_shared<HeatMode>();
            r->flowRate(point) = f;
        }
        p->ewt(row) = r;
    }
    for (int row = 0; row < kFilledCorrectionRows; ++row) {
        p->eat(row) = std::make_shared<eat>();
        p->elf(row) = std::make_shared<elf>();
    }
    return p;
}

std::shared_ptr<pump> deepCopyPump(const pump &source)
{
    auto p = std::make_shared<pump>(source); // numbers, texts and the slot layout
    p->coefficients = copyOf(source.coefficients);
    p->mfgInfo = copyOf(source.mfgInfo);
    p->seriesInfo = copyOf(source.seriesInfo);
    for (auto &row : p->eat)
        row = copyOf(row);
    for (auto &row : p->elf)
        row = copyOf(row);
    for (auto &row : p->ewt) {
        row = copyOf(row);
        if (!row)
            continue;
        for (auto &point : row->flowRate) {
            point = copyOf(point);
            if (!point)
                continue;
            for (auto &mode : point->HeatMode)
                mode = copyOf(mode);
        }
    }
    return p;
}

} // namespace quenlo
