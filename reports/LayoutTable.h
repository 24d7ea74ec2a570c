#pragma once
// Report layouts written as tables: one row per control, turned into engine controls.

#include "reports/ReportEngine.h"

#include <span>

namespace quenlo::report {

// One control of a layout table. kind: 'L' label, 'T' bound text box, '-' line,
// 'R' outlined box, 'F' filled box, 'I' image. align: 'L', 'R', 'C'. style: any of
// "b" bold, "i" italic, "u" underlined, "a" Arial instead of Times New Roman, "o" a solid
// outline. src: what the layout's own pass makes of it (a caption, resource ids, a text
// box's "Member.Field").
struct LayoutItem
{
    const char *name;
    char kind;
    int left, top, width, height;
    char align;
    double points;
    const char *style;
    const char *src;
    QRgb color = 0; // 0: black text and lines
};

Control toControl(const LayoutItem &item);

// Appends the controls of a table to a section.
void addItems(Section &section, std::span<const LayoutItem> items);

} // namespace quenlo::report
