#pragma once
// The pipe page of the borehole and horizontal design windows (objectName PIPage): the
// pipe frame PIFrame_2 with the pipe size, pipe type and flow lists, the outer and inner
// diameter boxes, the pipe resistance box and the Pipe Tables button, and their handlers.
//
//   PipePage(window, record, markStale, options)
//     record     references to the window's pipe values (English units), see PipeRecord;
//                they must outlive the page.
//     markStale  the window's markResultsStale.
//     options    the look of the frame and the rules in which the design kinds differ
//                (PipePageOptions).
//   showCaptions(), showValues()  the captions and lists, and the values in the window's
//                units (showValues writes under settingUnits).
//
// Every choice in the size or type list, the one already shown included, takes the
// diameters from the pipe size table and the resistance from the engine; a typed diameter
// or resistance follows the change and lost-focus rules below. What the page takes from
// its table or computes is stored as its box shows it (the kit's rule, designPage.h):
// "SCH80" then "3/4 in." stores an inner diameter of 0.74, not the table's 0.742.
// The borehole window derives from the page: its hooks keep the pipes inside the bore and
// recompute the bore resistance whenever the pipe resistance changes.

#include "design/common/designCore.h"
#include "design/common/designPage.h"
#include "design/common/pageInputs.h"

#include <Qt>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace quenlo {

// The window's pipe values the page shows and writes.
struct PipeRecord
{
    int &pipeSize;                    // 0..3, the size list's position
    int &pipeType;                    // 0..4, the type list's position
    int &flowType;                    // 0 turbulent, 1 transition, 2 laminar
    std::array<double, 2> &diameters; // outer, inner, in
    double &resistance;               // h·ft·°F/Btu
    const int &arrangement;           // the engine's pipe arrangement (the borehole's U-tube configuration)
};

struct PipePageOptions
{
    Qt::Alignment captionAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int boxWidth = 0; // 0: at most 90
    // When the engine gives no resistance (a zero diameter), the kept value is shown again;
    // otherwise the box is left as it is.
    bool showKeptResistance = false;
    // The frame goes on the page's own column; a derived page may place it itself.
    bool frameOnPage = true;
};

class PipePage : public DesignPage
{
public:
    PipePage(DesignWindow &window, PipeRecord record, std::function<void()> markStale, PipePageOptions options = {});

    virtual void showCaptions();
    virtual void showValues();
    void readBackShown() override;
    // The pipe resistance from the arrangement, flow type and diameters, shown in its box
    // and, outside settingUnits, stored as the box reads it back (three decimals of the
    // shown unit) with the results marked stale; false when nothing was computed.
    bool updatePipeResistance();
    // Shows the stored pipe resistance (outside settingUnits, stored as it reads back).
    void showResistance();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- what a derived page changes
    // True while the resistances must keep their stored values (a project being opened).
    virtual bool resistanceLocked() const { return false; }
    // A typed diameter recomputes the resistance only while this holds.
    virtual bool pipesFitWhileTyping() const { return true; }
    // Leaving a diameter box takes the table's diameter back while this holds.
    virtual bool pipesTooWide() const { return false; }
    // A chosen size stands only when this holds (it may say why not).
    virtual bool chosenSizeFits() { return true; }
    // After the pipe resistance was computed or typed.
    virtual void pipeResistanceChanged() { }

    QGroupBox *pipeFrame() const { return PIFrame_2; }
    PipeRecord &pipeRecord() { return m_rec; }
    const PipeRecord &pipeRecord() const { return m_rec; }

private:
    double tableDiameter(int i) const;
    void takeTableDiameters();
    void writeDiameter(int i);
    void writeDiameters();
    void resistanceTyped();
    void diameterTyped(int i);
    void resistanceLeft();
    void diameterLeft(int i);
    void sizeChosen(int index);
    void typeChosen(int index);
    void flowChosen(int index);
    void afterChoice();

    PipeRecord m_rec;
    PipePageOptions m_options;
    PipeSizeTable m_table{};
    PageNumberRule m_diameterRule{};
    PageNumberRule m_resistanceRule{};

    QGroupBox *PIFrame_2 = nullptr;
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

} // namespace quenlo
