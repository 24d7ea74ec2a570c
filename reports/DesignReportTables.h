#pragma once
// The design report layouts as tables, one entry per layout: its size, its font and the
// controls of its bands. The detailed layouts share one project panel placed at panelTop.

#include "reports/LayoutTable.h"

#include <span>

namespace quenlo::report {

struct DesignLayoutSpec
{
    const char *name;
    const char *caption;
    int headerHeight, groupHeight, footerHeight, reportFooterHeight;
    int bottomMargin;
    std::span<const LayoutItem> header;
    std::span<const LayoutItem> group;
    std::span<const LayoutItem> footer = {};
    int panelTop = 0; // 0: no project panel
    int width = 8955;
    const char *fontFace = "Times New Roman";
    double fontPoints = 9.75;
    int innerHeaderHeight = 0;
    std::span<const LayoutItem> groupTail = {}; // follows the group's own controls
};

// The project panel of the detailed layouts, at its place below the title of a borehole report.
std::span<const LayoutItem> projectPanelItems();
inline constexpr int kProjectPanelTop = 810;

// The blocks from the heat pumps to the comments that end the detailed borehole and
// horizontal reports.
std::span<const LayoutItem> detailedTailItems();

// The horizontal and surface water layouts.
std::span<const DesignLayoutSpec> horizontalLayoutSpecs();
std::span<const DesignLayoutSpec> surfaceWaterLayoutSpecs();

} // namespace quenlo::report
