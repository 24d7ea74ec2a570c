// Slot arithmetic of the window registry, where a child frame lies in the client area, and
// the shared state's bounds.
#include "engine/errors.h"
#include "shell/ShellState.h"
#include "shell/windowRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

// A frame's place and size in a failure message.
void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace quenlo {
namespace {

DesignSlots slotsInUse(std::initializer_list<int> used)
{
    DesignSlots s;
    for (int slot : used)
        s.setExists(slot, true);
    return s;
}

TEST(DesignSlots, StartsEmpty)
{
    DesignSlots s;
    EXPECT_EQ(s.marker(), 0);
    EXPECT_EQ(s.highestInUse(), 0);
    EXPECT_EQ(s.lowestFree(), 1);
    EXPECT_EQ(s.nextSlot(), 1);
    EXPECT_FALSE(s.anyInUse());
    for (int slot = 0; slot <= kDesignSlotCount; ++slot)
        EXPECT_FALSE(s.exists(slot)) << slot;
}

TEST(DesignSlots, NextSlotFollowsTheHighestInUseThenTheLowestFree)
{
    struct Case
    {
        const char *what;
        std::vector<int> used;
        int next;
    };
    std::vector<int> all49;
    for (int slot = 1; slot <= 50; ++slot)
        if (slot != 17)
            all49.push_back(slot);
    std::vector<int> all50;
    for (int slot = 1; slot <= 50; ++slot)
        all50.push_back(slot);
    const Case cases[] = {
        {"none", {}, 1},
        {"1 2 3", {1, 2, 3}, 4},
        {"1 3 (2 closed)", {1, 3}, 4},
        {"1 2 (3 closed)", {1, 2}, 3},
        {"only 7", {7}, 8},
        {"50 in use, lower free", {50}, 1},
        {"3 and 50", {1, 2, 3, 50}, 4},
        {"all but 17", all49, 17},
        {"all 50", all50, 0},
    };
    for (const Case &c : cases) {
        DesignSlots s;
        for (int slot : c.used)
            s.setExists(slot, true);
        EXPECT_EQ(s.nextSlot(), c.next) << c.what;
    }
}

TEST(DesignSlots, HighestAndLowest)
{
    const DesignSlots s = slotsInUse({2, 5, 9});
    EXPECT_EQ(s.highestInUse(), 9);
    EXPECT_EQ(s.lowestFree(), 1);
    EXPECT_TRUE(s.anyInUse());
}

TEST(DesignSlots, IndexOutsideZeroToFiftyIsRejected)
{
    DesignSlots s;
    EXPECT_THROW(s.exists(-1), SubscriptOutOfRange);
    EXPECT_THROW(s.exists(51), SubscriptOutOfRange);
    EXPECT_THROW(s.setExists(51, true), SubscriptOutOfRange);
    EXPECT_NO_THROW(s.setExists(0, true)); // slot 0 exists but is never given out
    EXPECT_EQ(s.nextSlot(), 1);
}

TEST(DesignSlots, ClearRestoresStartUp)
{
    DesignSlots s = slotsInUse({1, 4});
    s.setMarker(4);
    s.clear();
    EXPECT_EQ(s.marker(), 0);
    EXPECT_FALSE(s.anyInUse());
}

TEST(DesignIds, IdsPerKind)
{
    struct Case
    {
        DesignKind kind;
        int slot;
        int id;
    };
    const Case cases[] = {
        {DesignKind::Borehole, 1, 1},        {DesignKind::Borehole, 50, 50},   {DesignKind::SurfaceWater, 1, 51},
        {DesignKind::SurfaceWater, 50, 100}, {DesignKind::Horizontal, 1, 101}, {DesignKind::Horizontal, 50, 150},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(designWindowId(c.kind, c.slot), c.id);
        const auto back = designSlotForId(c.id);
        ASSERT_TRUE(back.has_value()) << c.id;
        EXPECT_EQ(*back, (DesignSlotRef{c.kind, c.slot})) << c.id;
    }
    for (int id : {0, -1, 151, 1000})
        EXPECT_FALSE(designSlotForId(id).has_value()) << id;
}

TEST(DesignKinds, NamesAndProjectLines)
{
    EXPECT_EQ(designKindForFormName(QStringLiteral("frmBHDesign")), DesignKind::Borehole);
    EXPECT_EQ(designKindForFormName(QStringLiteral("frmSWDesign")), DesignKind::SurfaceWater);
    EXPECT_EQ(designKindForFormName(QStringLiteral("frmHZDesign")), DesignKind::Horizontal);
    EXPECT_FALSE(designKindForFormName(QStringLiteral("frmZoneManage")).has_value());
    EXPECT_EQ(designKindForProjectLine(QStringLiteral("Borehole Design")), DesignKind::Borehole);
    EXPECT_EQ(designKindForProjectLine(QStringLiteral("Surface Water Design")), DesignKind::SurfaceWater);
    EXPECT_EQ(designKindForProjectLine(QStringLiteral("Horizontal Design")), DesignKind::Horizontal);
    for (const char *line : {"borehole design", "Borehole Design ", "", "Horizontal"})
        EXPECT_FALSE(designKindForProjectLine(QString::fromLatin1(line)).has_value()) << line;
    EXPECT_EQ(designKindInfo(DesignKind::Borehole).captionResource, 2001);
    EXPECT_EQ(designKindInfo(DesignKind::SurfaceWater).captionResource, 3001);
    EXPECT_EQ(designKindInfo(DesignKind::Horizontal).captionResource, 5001);
}

TEST(ShellState, OpenWindowFilesBounds)
{
    ShellState state;
    state.openWindowFiles(4, 0) = QStringLiteral("unused kinds and slot 0 are accepted");
    EXPECT_EQ(state.openWindowFiles(4, 0), QStringLiteral("unused kinds and slot 0 are accepted"));
    EXPECT_THROW(state.openWindowFiles(5, 1), SubscriptOutOfRange);
    EXPECT_THROW(state.openWindowFiles(-1, 1), SubscriptOutOfRange);
    EXPECT_THROW(state.openWindowFiles(0, 51), SubscriptOutOfRange);
}

TEST(ShellState, ClearRegistry)
{
    ShellState state;
    state.bH.setExists(3, true);
    state.hZ.setMarker(9);
    state.frmImport1Exists = true;
    state.HPEditWindowExists = true;
    state.clearRegistry();
    EXPECT_FALSE(state.anyDesignWindowOpen());
    EXPECT_FALSE(state.anySingleWindowOpen());
    EXPECT_EQ(state.hZ.marker(), 0);
    EXPECT_EQ(state.highestDesignSlot(), 0);
}

TEST(ShellState, HighestSlotOverAllKinds)
{
    ShellState state;
    state.bH.setExists(2, true);
    state.sW.setExists(7, true);
    state.hZ.setExists(4, true);
    EXPECT_EQ(state.highestDesignSlot(), 7);
    EXPECT_EQ(state.designWindow(DesignKind::SurfaceWater, 7), nullptr); // flag only, no window
}

// A child frame in the main window's client area of 1000 x 700 px.
TEST(FrameInsideArea, MovedInWhereItFitsShrunkOnlyWhereItCannot)
{
    const QSize area(1000, 700);
    struct Case
    {
        const char *what;
        QRect frame;
        QSize minimum;
        QRect expected;
    };
    const Case cases[] = {
        {"inside stays", {30, 40, 500, 400}, {200, 100}, {30, 40, 500, 400}},
        {"touching the far edges stays", {500, 300, 500, 400}, {200, 100}, {500, 300, 500, 400}},
        {"past the right edge moves left", {700, 40, 500, 400}, {200, 100}, {500, 40, 500, 400}},
        {"past the bottom moves up", {30, 600, 500, 400}, {200, 100}, {30, 300, 500, 400}},
        {"past both moves in both", {900, 650, 500, 400}, {200, 100}, {500, 300, 500, 400}},
        {"left of the area moves right", {-7, -7, 500, 400}, {200, 100}, {0, 0, 500, 400}},
        {"exactly the area", {24, 24, 1000, 700}, {200, 100}, {0, 0, 1000, 700}},
        {"too wide shrinks to the area", {48, 48, 1400, 400}, {200, 100}, {0, 48, 1000, 400}},
        {"too tall shrinks to the area", {48, 48, 500, 2400}, {200, 100}, {48, 0, 500, 700}},
        {"too wide for its controls keeps them", {48, 48, 1400, 400}, {1200, 100}, {0, 48, 1200, 400}},
        {"too tall for its controls keeps them", {48, 100, 500, 800}, {200, 750}, {48, 0, 500, 750}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frameInsideArea(c.frame, area, c.minimum), c.expected) << c.what;
    // No area laid out yet: nothing to fit into.
    EXPECT_EQ(frameInsideArea(QRect(700, 40, 500, 400), QSize(), QSize(200, 100)), QRect(700, 40, 500, 400));
}

} // namespace
} // namespace quenlo
