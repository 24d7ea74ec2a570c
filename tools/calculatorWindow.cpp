/*
 * Builds the frame every calculator shares: a hidden unit check box, a group box holding a grid of
 * caption, box and unit-label rows, and a button row under them. Each signal handler passes
 * through runHandler, so an error is shown as a warning message. Writes into boxes go through
 * writeBox, which raises m_settingValues so that takeEntry ignores the textChanged they cause.
 * Focus-loss handlers are kept in m_focusOut and reached through eventFilter, which addRow
 * installs on each box, and the first showEvent inside an MDI area sizes and places the frame
 * once.
 */
#include "tools/calculatorWindow.h"

#include "shell/Quenlo.h"
#include "shell/localUi.h"
#include "shell/prompts.h"
#include "platform/numbers.h"
#include "shell/widgetHelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace quenlo {

CalculatorWindow::CalculatorWindow(Quenlo &main, const QString &formName, int captionResource, QSize size,
                                   CalculatorPlacement placement)
    : m_main(main), m_designSize(size), m_placement(placement)
{
    setObjectName(formName);
    setWindowTitle(localText(captionResource));
    // No maximize button: the calculators keep their size.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    m_metricCheck = named(new QCheckBox(QStringLiteral("Metric On/Off"), this), QStringLiteral("MetricCheck"));
    m_metricCheck->hide();
    // Toggling the hidden check redraws every value and unit through runUnitSwitch, under the
    // handler guard.
    connect(m_metricCheck, &QCheckBox::toggled, this, [this] { runHandler([this] { runUnitSwitch(); }); });

    m_frame = new QGroupBox(this);
    m_rows = new QGridLayout;
    m_rows->setHorizontalSpacing(8);
    m_rows->setVerticalSpacing(10);
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addLayout(m_rows);
    frameLayout->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_frame);
}

bool CalculatorWindow::metricCheckValue() const { return m_metricCheck->isChecked(); }

void CalculatorWindow::setMetricCheckValue(bool metricUnits) { m_metricCheck->setChecked(metricUnits); }

void CalculatorWindow::runUnitSwitch()
{
    // The scope holds m_settingValues for the whole redraw, so the textChanged signals that
    // ShowUnits sets off return early in takeEntry instead of storing the shown text back as new
    // values.
    SettingUnitsScope guard(m_settingValues);
    ShowUnits();
}

QPoint CalculatorWindow::placeIn(QSize area, QSize window, CalculatorPlacement placement)
{
    const double w = area.width();
    const double h = area.height();
    // For an area of 1000×800, a window of 370×280 and fractions {0.1, 0.2}: left = 1000 − 370 −
    // 100 = 530 and top = 400 − 140 − 160 = 100.
    int left = qRound(w - window.width() - placement.left * w);
    int top = qRound(h / 2.0 - window.height() / 2.0 - placement.up * h);
    // Inside the visible area, its top left corner first when it is larger than the area.
    left = std::max(0, std::min(left, area.width() - window.width()));
    // For an area 200 high and a window 280 high, min gives −80 and max then gives 0.
    top = std::max(0, std::min(top, area.height() - window.height()));
    return {left, top};
}

void CalculatorWindow::addRow(int r, QLabel *label, QLineEdit *box, QLabel *units)
{
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(80);
    m_rows->addWidget(label, r, 0);
    m_rows->addWidget(box, r, 1);
    m_rows->addWidget(units, r, 2);
    // Only boxes added here are watched, so only their focus-out handlers can be reached from
    // eventFilter.
    box->installEventFilter(this);
}

void CalculatorWindow::writeBox(QLineEdit *box, const QString &text) { setTextGuarded(m_settingValues, box, text); }

void CalculatorWindow::runHandler(const std::function<void()> &handler)
{
    runGuarded(handler, [this](const QString &text) { showMessage(text); });
}

void CalculatorWindow::showMessage(const QString &text)
{
    prompt(text, applicationTitle(), QMessageBox::Ok, QMessageBox::Warning, this);
}

void CalculatorWindow::closeWindow()
{
    // Inside an MDI area the parent is the subwindow, and closing it takes the frame away with the
    // widget.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void CalculatorWindow::onFocusOut(QLineEdit *box, std::function<void()> handler)
{
    // Pairs are appended, and eventFilter stops at the first pair that matches a box, so a second
    // handler for the same box never runs.
    m_focusOut.emplace_back(box, std::move(handler));
}

void CalculatorWindow::addResultRows(int count, const char *labelName, const char *boxName, const char *unitsName,
                                     std::function<void(int)> changed, std::function<void(int)> left)
{
    // Box i goes to grid row i and to the end of m_labels, m_boxes and m_units. The styling below
    // reads element 0, so count must be at least 1.
    for (int i = 0; i < count; ++i) {
        QLabel *label = newLabel(controlName(labelName, i));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(controlName(boxName, i));
        QLabel *units = newLabel(controlName(unitsName, i), QStringLiteral("%"));
        addRow(i, label, edit, units);
        // Each lambda captures its own i, so box i reports its index to changed.
        connect(edit, &QLineEdit::textChanged, this, [this, changed, i] { runHandler([&] { changed(i); }); });
        onFocusOut(edit, [left, i] { left(i); });
        m_labels.push_back(label);
        m_boxes.push_back(edit);
        m_units.push_back(units);
    }
    // The result row stands out.
    for (QWidget *w : {static_cast<QWidget *>(m_labels[0]), static_cast<QWidget *>(m_boxes[0]),
                       static_cast<QWidget *>(m_units[0])}) {
        QFont bold = w->font();
        bold.setBold(true);
        w->setFont(bold);
    }
    tint(m_boxes[0], QColor(224, 224, 224));
}

QPushButton *CalculatorWindow::newButton(const QString &name, std::function<void()> clicked)
{
    auto *button = new QPushButton(this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this, clicked] { runHandler(clicked); });
    return button;
}

void CalculatorWindow::addButtonRow(QPushButton *left, QPushButton *right, std::initializer_list<QWidget *> tabOrder)
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(left);
    buttons->addStretch(1);
    if (right)
        buttons->addWidget(right);
    // The button row takes the grid row just below the last box and spans all three columns.
    m_rows->addLayout(buttons, int(m_boxes.size()), 0, 1, 3);
    QWidget *previous = nullptr;
    // Tab order chains the boxes in the order they were added, then continues from the last box
    // through tabOrder.
    for (QLineEdit *edit : m_boxes) {
        if (previous)
            setTabOrder(previous, edit);
        previous = edit;
    }
    for (QWidget *w : tabOrder) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

std::optional<EntryOutcome> CalculatorWindow::takeEntry(int index, const EntryRule &rule, double &held)
{
    // During programmatic writes, held is left untouched and no outcome is returned.
    if (m_settingValues)
        return std::nullopt;
    const ParsedNumber typed = parseNumber(box(index)->text());
    // Text that is not a number, such as an empty box, holds 0 without any recalculation.
    if (typed.status == ParseStatus::NotANumber) {
        held = 0.0;
        return std::nullopt;
    }
    // A number past any double is out of every range: it resets like any value too large
    // (or too small), instead of staying in the box while the old value is used.
    const double value = typed.status == ParseStatus::Overflow
        ? (box(index)->text().trimmed().startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                                         : std::numeric_limits<double>::infinity())
        : typed.value;
    // held takes the rule's value even when the outcome is a reset, so the caller reads the value
    // the rule kept.
    const EntryOutcome outcome = applyEntryRule(rule, value, metric());
    held = outcome.value;
    return outcome;
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_placed limits the sizing and placing to the first show, so later shows leave the frame
    // where it is.
    if (m_placed)
        return;
    m_placed = true;
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    // No maximize button: the calculators keep their size.
    sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // expandedTo grows the frame to at least the design size in each dimension and never shrinks
    // it.
    const QSize frameSize = sub->size().expandedTo(m_designSize);
    sub->resize(frameSize);
    sub->move(placeIn(area->viewport()->size(), frameSize, m_placement));
}

bool CalculatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (auto &[box, handler] : m_focusOut)
            if (box == watched) {
                runHandler(handler);
                break;
            }
    }
    // The event always goes on to QWidget, so the box still loses focus as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace quenlo
