#pragma once
// The small widget helpers every window uses: naming and finding controls by objectName,
// captions of any kind of control, writing a box under the settingUnits guard or as typed, number
// formatting and the handler guard that turns an error into a message.

#include <QRect>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <functional>

class QColor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quenlo {

// Sets a guard flag such as settingUnits for its lifetime and puts back the value it
// found, so a flag that was already set stays set.
class SettingUnitsScope
{
public:
    explicit SettingUnitsScope(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~SettingUnitsScope() { m_flag = m_old; }
    SettingUnitsScope(const SettingUnitsScope &) = delete;
    SettingUnitsScope &operator=(const SettingUnitsScope &) = delete;

private:
    bool &m_flag;
    bool m_old;
};

// Runs body unless a call guarded by the same flag is already running (an activation that
// re-enters through the events it causes).
template <class Body>
void runUnlessRunning(bool &running, Body &&body)
{
    if (running)
        return;
    const SettingUnitsScope guard(running);
    body();
}

// ---- names

// "Name_i", the objectName of element i of a control array.
QString controlName(const char *name, int index);

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The control of that objectName inside root (root itself excluded); null when none is,
// or it is of another kind.
template <class W = QWidget>
W *findControl(const QWidget *root, const QString &name)
{
    return root ? root->findChild<W *>(name) : nullptr;
}

// ---- captions

// Sets the caption of a label, button, check box or frame, or the text of a text box or
// an editable combo box. False when the control is of another kind (or null).
bool setControlCaption(QWidget *control, const QString &text);
// The text setControlCaption sets (a combo box's current text).
QString controlCaption(const QWidget *control);

// Sets a box's text with the guard flag set, so its change handler stores nothing: the
// stored value keeps the precision it was given (a file, the user, a unit switch).
void setTextGuarded(bool &settingUnits, QLineEdit *edit, const QString &text);
// Sets a box's text as typing would, so its change handler runs on it (unless a caller
// holds the guard flag) and stores the value read back from it; a text the box already
// shows is read back too.
void setTextProposed(bool &settingUnits, QLineEdit *edit, const QString &text);
// The box's shown text set again from empty as typing would (the text itself unchanged),
// so its change handler stores the value read back from it.
void readBackShownText(bool &settingUnits, QLineEdit *edit);

// ---- new controls

QLabel *newLabel(const QString &name, const QString &text = QString(),
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QLabel *newLabel(const QString &name, Qt::Alignment align);
// A right-aligned number box: exactly fixedWidth wide when given, else at most 90.
QLineEdit *newBox(const QString &name, int fixedWidth = 0);
// A frame that covers whatever lies under it in the same place.
QGroupBox *newFrame(const QString &name);
// An up-down: only the two arrow buttons of a spin box; its value is shown beside it.
QSpinBox *newUpDown(const QString &name, int minimum, int maximum);
// The base (box) colour of a control.
void tint(QWidget *w, const QColor &colour);

// ---- numbers

// formatNumber (platform/numbers.h) under a short name.
QString fmt(double value, QStringView pattern);
// The value rounded half to even and clamped to a 32-bit whole number; 0 when not finite.
int wholeNumber(double value);

// A command that reads a window's values (Save, Print, Calculate) first runs the leave
// rule of the window's box that holds the focus, as if the user had left it; the box keeps
// the focus. Nothing happens when the focus is outside the window.
void leaveFocusedBox(QWidget *window);

// ---- the handler guard

// The program's title, for message boxes of a window on its own.
QString applicationTitle();
// Runs a handler so that no error escapes into the event loop: the error's text (or a
// plain sentence for an unknown one) goes to report.
void runGuarded(const std::function<void()> &handler, const std::function<void(const QString &)> &report);

// Where the main window opens a child: left, top, width and height of its frame in twips
// (15 to a pixel), set by the window before it is added. A window without one cascades.
void setChildPlacementTwips(QWidget *child, const QRect &twips);
QRect childPlacementTwips(const QWidget *child); // null when none was set

// The cascade step a window opens at: c - 4 x (c / 4 rounded half to even), so four
// steps run -1, 0, 1, 2 (or the like) and start again.
int cascadeStep(int c);

} // namespace quenlo
