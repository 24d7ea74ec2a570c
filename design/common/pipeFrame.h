#pragma once
// The pipe frame (PIFrame_2) of the borehole and horizontal Pipe pages: the pipe size,
// pipe type and flow lists, the outer and inner diameter boxes, the pipe resistance box and
// the Pipe Tables button, laid out alike. Each window keeps its own rules for the boxes.

#include <Qt>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quenlo {

struct PipeFrame
{
    QGroupBox *frame = nullptr;
    // 0 the resistance box's caption, 1 pipe type, 2 flow, 3 pipe size.
    std::array<QLabel *, 4> PIPipeResistanceLabel{};
    QComboBox *PIPipeDiameterCombo = nullptr;
    // 0 pipe type, 1 flow.
    std::array<QComboBox *, 2> PIPipeResistanceCombo{};
    // 0 outer, 1 inner diameter.
    std::array<QLabel *, 2> PIPipeDiameterLabel{}, PIPipeDiameterUnitsLabel{};
    std::array<QLineEdit *, 2> PIPipeDiameterText{};
    QLineEdit *PIPipeResistanceText = nullptr;
    QLabel *PIPipeResistanceUnitsLabel = nullptr;
    QPushButton *PIPipeTablesCommand = nullptr;
};

// How a window's pages look: the captions' alignment and the boxes' width (0: at most 90).
struct PipeFrameStyle
{
    Qt::Alignment captionAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int boxWidth = 0;
};

// Fills frame with the pipe controls (named as the windows' tests and files know them).
PipeFrame buildPipeFrame(QGroupBox *frame, const PipeFrameStyle &style);
// The frame's title, captions and lists in the locale's texts; each list shows its index
// (none when out of range), without running its handler.
void showPipeFrameCaptions(const PipeFrame &pipe, int pipeSize, int pipeType, int flow);

} // namespace quenlo
