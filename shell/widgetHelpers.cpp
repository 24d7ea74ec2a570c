#include "shell/widgetHelpers.h"

#include "platform/numbers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QAbstractSpinBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSpinBox>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quenlo {

namespace {

class UpDownButtons : public QSpinBox
{
public:
    UpDownButtons()
    {
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        lineEdit()->setVisible(false);
        setFixedWidth(20);
        setKeyboardTracking(false);
    }
};

} // namespace

QString controlName(const char *name, int index) { return QLatin1String(name) + u'_' + QString::number(index); }

bool setControlCaption(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        frame->setTitle(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->isEditable())
        combo->setEditText(text);
    else
        return false;
    return true;
}

QString controlCaption(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    return QString();
}

namespace {

void rewriteBox(QLineEdit *edit, const QString &text)
{
    // A rewrite while the user types in the box (an out-of-range entry's replacement)
    // is left selected, so the next keystroke replaces it rather than extending a number
    // nobody typed.
    const bool typing = edit->hasFocus() && edit->isModified() && edit->text() != text;
    edit->setText(text);
    if (typing)
        edit->selectAll();
}

} // namespace

void setTextGuarded(bool &settingUnits, QLineEdit *edit, const QString &text)
{
    const SettingUnitsScope guard(settingUnits);
    rewriteBox(edit, text);
}

void setTextProposed(bool &settingUnits, QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        readBackShownText(settingUnits, edit);
    else
        rewriteBox(edit, text);
}

void readBackShownText(bool &settingUnits, QLineEdit *edit)
{
    const QString shown = edit->text();
    setTextGuarded(settingUnits, edit, QString());
    rewriteBox(edit, shown);
}

QLabel *newLabel(const QString &name, const QString &text, Qt::Alignment align)
{
    auto *label = named(new QLabel(text), name);
    label->setAlignment(align);
    return label;
}

QLabel *newLabel(const QString &name, Qt::Alignment align) { return newLabel(name, QString(), align); }

QLineEdit *newBox(const QString &name, int fixedWidth)
{
    auto *edit = named(new QLineEdit, name);
    if (fixedWidth > 0)
        edit->setFixedWidth(fixedWidth);
    else {
        // A crowded row may narrow the box, but never below a value such as "1000.000".
        edit->setMaximumWidth(90);
        edit->setMinimumWidth(std::min(90, edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 12));
    }
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QGroupBox *newFrame(const QString &name)
{
    auto *frame = named(new QGroupBox, name);
    frame->setAutoFillBackground(true);
    return frame;
}

QSpinBox *newUpDown(const QString &name, int minimum, int maximum)
{
    auto *upDown = named(static_cast<QSpinBox *>(new UpDownButtons), name);
    upDown->setRange(minimum, maximum);
    upDown->setSingleStep(1);
    return upDown;
}

void tint(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
}

QString fmt(double value, QStringView pattern) { return formatNumber(value, pattern); }

int wholeNumber(double value)
{
    const double r = roundHalfEven(value);
    if (!std::isfinite(r))
        return 0;
    return static_cast<int>(std::clamp(r, -2147483647.0, 2147483647.0));
}

QString applicationTitle() { return QGuiApplication::applicationDisplayName(); }

void runGuarded(const std::function<void()> &handler, const std::function<void(const QString &)> &report)
{
    try {
        handler();
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("An unexpected error stopped the command."));
    }
}

void setChildPlacementTwips(QWidget *child, const QRect &twips) { child->setProperty("childPlacementTwips", twips); }

QRect childPlacementTwips(const QWidget *child) { return child->property("childPlacementTwips").toRect(); }

int cascadeStep(int c)
{
    // lrint rounds halves to even in the default rounding mode.
    return c - 4 * int(std::lrint(c / 4.0));
}

void leaveFocusedBox(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    if (!window || !focus || (focus != window && !window->isAncestorOf(focus)))
        return;
    const QPointer<QWidget> box(focus);
    QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(focus, &left);
    // The rule may have moved the focus (a message) or removed the box.
    if (box && box->hasFocus()) {
        QFocusEvent back(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &back);
    }
}

} // namespace quenlo
