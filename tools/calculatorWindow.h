#pragma once
// What the three calculator windows share: the hidden unit check, placement in the main
// window's visible area, the caption, the settingValues guard, the handler guard and the
// boxes, captions and unit labels laid out in rows.

#include <QWidget>

#include <functional>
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
};

} // namespace quenlo
