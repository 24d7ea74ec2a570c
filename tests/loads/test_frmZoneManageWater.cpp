// The design water conditions without a window: what each change of a box's text stores,
// the replacements out of range, and the zero correction on Enter and on leaving the box.
#include "loads/frmZoneManageWater.h"

#include <gtest/gtest.h>

using namespace quenlo;

namespace {

using Box = DesignWaterBox;

struct ChangeCase
{
    Box box;
    bool metric;
    const char *typed;
    std::optional<double> stored;
    std::optional<QString> rewrite;
};

} // namespace

TEST(DesignWater, ChangeStoresReplacesOrKeeps)
{
    const ChangeCase cases[] = {
        {Box::CoolingInletTemp, false, "2", 2.0, {}},
        {Box::CoolingInletTemp, false, "21", 21.0, {}},
        {Box::CoolingInletTemp, false, "213", 85.0, QStringLiteral("85.0")},
        {Box::CoolingInletTemp, false, "212", 212.0, {}},
        {Box::HeatingInletTemp, false, "-", 0.0, {}},
        {Box::HeatingInletTemp, false, "-5", 55.0, QStringLiteral("55.0")},
        {Box::CoolingInletTemp, true, "101", 85.0, QStringLiteral("29.4")},
        {Box::CoolingInletTemp, true, "-17.8", 85.0, QStringLiteral("29.4")},
        {Box::CoolingInletTemp, false, "", 0.0, {}},
        {Box::CoolingInletTemp, false, "abc", 0.0, {}},
        {Box::FlowPerTon, false, "250", 3.0, QStringLiteral("3.0")},
        {Box::FlowPerTon, true, "900", 3.0, QStringLiteral("11.4")},
        {Box::FlowPerTon, true, "250", 250.0 / 3.785412, {}},
        {Box::FlowPerTon, false, "", 0.0, {}},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.typed);
        const DesignWaterEdit e
            = designWaterChanged(c.box, QString::fromLatin1(c.typed), c.metric, false, QLocale::c());
        ASSERT_EQ(e.stored.has_value(), c.stored.has_value());
        if (c.stored) {
            EXPECT_DOUBLE_EQ(*e.stored, *c.stored);
        }
        EXPECT_EQ(e.rewrite, c.rewrite);
        EXPECT_FALSE(e.updatePumps);
    }
    // Metric 29.4 °C is 84.92 °F.
    EXPECT_NEAR(*designWaterChanged(Box::CoolingInletTemp, QStringLiteral("29.4"), true, false, QLocale::c()).stored,
                84.92, 1e-9);
    // While the window rewrites its boxes nothing is stored.
    EXPECT_FALSE(designWaterChanged(Box::FlowPerTon, QStringLiteral("7"), false, true, QLocale::c()).stored);
    // A metric flow too large for a number keeps the stored value.
    EXPECT_FALSE(designWaterChanged(Box::FlowPerTon, QStringLiteral("1e309"), true, false, QLocale::c()).stored);
}

TEST(DesignWater, EnterCorrectsZeroWithoutReratingLeavingRerates)
{
    struct Case
    {
        Box box;
        bool metric;
        double stored;
        const char *text;
        std::optional<double> after;
        std::optional<QString> rewrite;
    };
    const Case cases[] = {
        {Box::CoolingInletTemp, false, 0.0, "", 32.0, QStringLiteral("32.0")},
        {Box::CoolingInletTemp, true, 0.0, "", 32.0, QStringLiteral("0.0")},
        {Box::HeatingInletTemp, false, 0.0, "0", 32.0, QStringLiteral("32.0")},
        {Box::HeatingInletTemp, false, 32.0, "32", 32.0, QStringLiteral("32.0")},
        {Box::HeatingInletTemp, false, 50.0, "50", {}, {}},
        {Box::FlowPerTon, false, 0.0, "", 3.0, QStringLiteral("3.0")},
        {Box::FlowPerTon, true, 0.0, "0", 3.0, QStringLiteral("11.4")},
        {Box::FlowPerTon, false, 2.5, "2.5", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DesignWaterEdit enter
            = designWaterFinished(c.box, DesignWaterFinish::Enter, c.stored, QString::fromLatin1(c.text), c.metric,
                                  false, false, QLocale::c());
        EXPECT_EQ(enter.stored, c.after);
        EXPECT_EQ(enter.rewrite, c.rewrite);
        EXPECT_TRUE(enter.markUnsaved && enter.focusPumpList);
        EXPECT_FALSE(enter.updatePumps);
        const DesignWaterEdit leave
            = designWaterFinished(c.box, DesignWaterFinish::Leave, c.stored, QString::fromLatin1(c.text), c.metric,
                                  false, false, QLocale::c());
        EXPECT_EQ(leave.stored, c.after);
        EXPECT_TRUE(leave.markUnsaved && leave.updatePumps);
        EXPECT_FALSE(leave.focusPumpList);
    }
    // Enter moves the focus to the pump list, whose leave handling then does nothing.
    const DesignWaterEdit after
        = designWaterFinished(Box::FlowPerTon, DesignWaterFinish::Leave, 0.0, QString(), false, false, true);
    EXPECT_FALSE(after.stored || after.markUnsaved || after.updatePumps);
    // While the window rewrites its boxes Enter only moves the focus.
    const DesignWaterEdit guarded
        = designWaterFinished(Box::CoolingInletTemp, DesignWaterFinish::Enter, 0.0, QString(), false, true);
    EXPECT_TRUE(guarded.focusPumpList);
    EXPECT_FALSE(guarded.stored || guarded.markUnsaved);
}

TEST(DesignWater, TableHoldsTheDefaults)
{
    EXPECT_EQ(designWaterRule(Box::CoolingInletTemp).defaultValue, 85.0);
    EXPECT_EQ(designWaterRule(Box::HeatingInletTemp).defaultValue, 50.0);
    EXPECT_EQ(designWaterRule(Box::HeatingInletTemp).replacement, 55.0);
    EXPECT_EQ(designWaterRule(Box::FlowPerTon).defaultValue, 3.0);
}
