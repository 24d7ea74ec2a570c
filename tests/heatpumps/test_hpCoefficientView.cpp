// The editor's working copy of the fitted curves in English and metric units.
#include "heatpumps/hpCoefficientView.h"
#include "heatpumps/hpPumpList.h"

#include <gtest/gtest.h>

using namespace quenlo;

namespace {

std::shared_ptr<pump> blankPump() { return CreateDefaultPump(nullptr, nullptr); }

TEST(CoefficientView, DefaultPumpShowsZeroCurvesAndIdentityCorrectionsInBothSystems)
{
    const auto p = blankPump();
    for (bool metric : {false, true}) {
        const CoefficientView v = coefficientView(*p, metric);
        for (int k = 0; k < 4; ++k)
            for (double term : v[size_t(k)])
                EXPECT_EQ(term, 0.0);
        for (int k = 4; k < kCoefficientTables; ++k)
            EXPECT_EQ(v[size_t(k)], (std::array<double, 4>{1, 0, 0, 0})) << k << metric;
    }
}

TEST(CoefficientView, MetricFactorsOfEachKind)
{
    const auto p = blankPump();
    p->coefficients->capacity(0, 0) = 1;
    p->coefficients->capacityCorrection(0, 0) = 0;
    p->coefficients->capacityCorrection(2, 0) = 1;
    p->coefficients->wattsCorrection(0, 0) = 0;
    p->coefficients->wattsCorrection(2, 0) = 1;
    p->coefficients->wattsCorrection(0, 1) = 0;
    p->coefficients->wattsCorrection(2, 1) = 1;
    p->coefficients->capacityFlowCorrection(1, 0) = 0.25;
    const CoefficientView v = coefficientView(*p, true);
    EXPECT_NEAR(v[0][0], 0.2931, 1e-12);
    EXPECT_EQ(v[4], (std::array<double, 4>{1021.43, 114.97, 3.236, 0}));
    // The cooling power correction alone uses 115.2.
    EXPECT_EQ(v[6], (std::array<double, 4>{1021.43, 115.2, 3.236, 0}));
    EXPECT_EQ(v[7], (std::array<double, 4>{1021.43, 114.97, 3.236, 0}));
    // Flow corrections are the same in both systems.
    EXPECT_EQ(v[8], coefficientView(*p, false)[8]);
    EXPECT_EQ(v[8][1], 0.25);
}

TEST(CoefficientView, FormatsByTableAndTerm)
{
    EXPECT_STREQ(coefficientFormat(0, 2), "###0.00000");
    EXPECT_STREQ(coefficientFormat(5, 1), "###0.00000");
    EXPECT_STREQ(coefficientFormat(5, 2), "###0.000000");
    EXPECT_STREQ(coefficientFormat(11, 3), "###0.0000000");
}

} // namespace
