#pragma once
// The results frame of a design window's Calculate page (objectName CATitleFrame): the
// COOLING and HEATING headings (CATopLabel_0, _1) over rows of results, each row a caption
// (name_2) and a value per mode (name_0 cooling, name_1 heating). The rows keep to the
// frame's left; the spare width stays at their right.
//
// The window adds its own rows and fills their texts; showGoverning() colours the headings
// and rows for the mode whose length governs.

#include <QColor>
#include <QGroupBox>

#include <array>
#include <set>
#include <vector>

class QGridLayout;
class QLabel;

namespace quenlo {

// Sets the text colour of a label or frame.
void setTextColour(QWidget *w, const QColor &colour);

class ResultsFrame : public QGroupBox
{
public:
    ResultsFrame();

    // A row of results under the last one; its value labels are at least valueWidth wide.
    std::array<QLabel *, 3> addRow(const char *name, int valueWidth = 70);
    // A widget across the caption and value columns under the rows.
    void addWidgetRow(QWidget *widget);
    // The row shown in the governing mode's colour.
    void setHighlightedRow(const char *name) { m_highlighted = name; }
    // A row left out of the governing colours.
    void keepRowColours(const char *name) { m_plain.insert(name); }

    // The frame's title and the mode headings.
    void showCaptions();
    // dimMode: the mode whose values grey out (1: cooling governs, 0: heating governs).
    void showGoverning(int dimMode);

    static QColor coolingColour() { return QColor(48, 48, 136); }
    static QColor heatingColour() { return QColor(187, 80, 80); }
    static QColor greyColour() { return QColor(0x77, 0x77, 0x77); }

private:
    struct Row
    {
        std::string name;
        std::array<QLabel *, 3> labels;
    };
    QGridLayout *m_grid = nullptr;
    std::array<QLabel *, 2> CATopLabel{};
    std::vector<Row> m_rows;
    std::string m_highlighted;
    std::set<std::string> m_plain;
};

} // namespace quenlo
