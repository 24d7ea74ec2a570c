#pragma once
// What the three calculator windows share: the hidden unit check, placement in the main
// window's visible area, the caption, the settingValues guard, the handler guard and the
// boxes, captions and unit labels laid out in rows.

#include "tools_core/calculators.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quenlo {

class Quenlo;

// Where a calculator goes, in fractions of the main window's visible area (W × H):
// left = W − width − left × W, top = H / 2 − height / 2 − up × H.
struct CalculatorPlacement
{
    double left = 0.1;
    double up = 0.2;
};

// Each window adds the interface the main window reaches it through (MetricForm, or
// EqvHoursCalcForm) and forwards its unit members to these.
class CalculatorWindow : public QWidget
{
public:
    CalculatorWindow(Quenlo &main, const QString &formName, int captionResource, QSize size,
                     CalculatorPlacement placement);

    bool metricCheckValue() const;
    void setMetricCheckValue(bool metric);
    // Shows every value and unit in the units of MetricCheck, under settingValues.
    void runUnitSwitch();

    // The left and top of a window of that size in an area of that size: the place its
    // fractions give, moved inside the area where it would lie outside.
    static QPoint placeIn(QSize area, QSize window, CalculatorPlacement placement);

protected:
    virtual void ShowUnits() = 0;
    Quenlo &mainWindow() const { return m_main; }
    bool metric() const { return metricCheckValue(); }

    // The frame around everything, holding a grid for the rows.
    QGroupBox *frame() const { return m_frame; }
    QGridLayout *rows() const { return m_rows; }
    // Row i of label Name_i, box Name_i and unit label Name_i at grid row r.
    void addRow(int r, QLabel *label, QLineEdit *box, QLabel *units);
    // Writes a box under settingValues, so its change handler stores nothing.
    void writeBox(QLineEdit *box, const QString &text);
    // Runs a handler; an error becomes a message, and the window's values stay.
    void runHandler(const std::function<void()> &handler);
    void showMessage(const QString &text);
    // Closes the window with its frame in the main window.
    void closeWindow();
    // Runs on the box's focus loss.
    void onFocusOut(QLineEdit *box, std::function<void()> handler);

    // The rows of a calculator whose first row shows its result: caption, box and unit
    // label named labelName_i, boxName_i and unitsName_i (the unit label showing "%" until
    // its units are set), the result row bold on grey. A change of box i runs changed(i),
    // its focus loss left(i), both through the handler guard.
    void addResultRows(int count, const char *labelName, const char *boxName, const char *unitsName,
                       std::function<void(int)> changed, std::function<void(int)> left);
    QLineEdit *box(int i) const { return m_boxes[std::size_t(i)]; }
    QLabel *boxLabel(int i) const { return m_labels[std::size_t(i)]; }
    QLabel *unitLabel(int i) const { return m_units[std::size_t(i)]; }
    // A button named name whose click runs through the handler guard.
    QPushButton *newButton(const QString &name, std::function<void()> clicked);
    // The buttons under the rows, left and right (when given) with a stretch between; the
    // tab order runs through the boxes and then through tabOrder.
    void addButtonRow(QPushButton *left, QPushButton *right, std::initializer_list<QWidget *> tabOrder);
    // What a change of a box does with its text under the box's entry rule: no number yet
    // holds 0 until the box is left, a number too large leaves the value, any other is taken
    // by the rule. The outcome when the value was taken and the result must follow; nothing
    // while values are being set.
    std::optional<EntryOutcome> takeEntry(int box, const EntryRule &rule, double &held);

    bool m_settingValues = false;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Quenlo &m_main;
    QSize m_designSize;
    CalculatorPlacement m_placement;
    bool m_placed = false;
    QCheckBox *m_metricCheck;
    QGroupBox *m_frame;
    QGridLayout *m_rows;
    std::vector<std::pair<QLineEdit *, std::function<void()>>> m_focusOut;
    std::vector<QLineEdit *> m_boxes;
    std::vector<QLabel *> m_labels;
    std::vector<QLabel *> m_units;
};

} // namespace quenlo
