#include "shell/textFit.h"
#include "shell/widgetHelpers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace quenlo {

namespace {

// The room left between a container's last control and its edge when it has to grow
// (90 twips, the layouts' usual margin).
constexpr int kEdgeRoom = 6;

// The caption as drawn: "&&" is one "&", a single "&" marks the access key.
QString shownText(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

QSize labelNeed(const QLabel *label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return {};
    if (label->wordWrap())
        return {0, label->heightForWidth(label->width())};
    return label->sizeHint();
}

QSize pushButtonNeed(const QPushButton *button)
{
    if (button->text().isEmpty())
        return {};
    const QFontMetrics fm = button->fontMetrics();
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    int width = fm.horizontalAdvance(shownText(button->text())) + 2 * frame + 4;
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    return {width, fm.height() + 2 * frame};
}

QSize groupBoxNeed(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    const int textWidth = box->fontMetrics().horizontalAdvance(shownText(box->title()));
    return {std::max(label.left(), 0) + textWidth + std::max(label.left(), 4), 0};
}

bool fits(const QWidget *control, const QSize &need)
{
    return need.width() <= control->width() && need.height() <= control->height();
}

// The controls drawn beside one another in a container; internal parts of Qt's own
// widgets and empty labels (which show nothing) are left out.
QList<QWidget *> drawnChildren(const QWidget *container, bool visibleOnly)
{
    QList<QWidget *> out;
    for (QObject *o : container->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (visibleOnly ? !w->isVisible() : w->isHidden())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w); label && label->text().isEmpty() && label->pixmap().isNull())
            continue;
        out.append(w);
    }
    return out;
}

// A container whose children scroll or cascade inside it: they may lie past its edges
// and over one another.
bool scrollsItsChildren(const QWidget *container)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(container->parentWidget());
    return area && area->viewport() == container;
}

bool placedByHand(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return parent && !w->isWindow() && !parent->layout() && !scrollsItsChildren(parent);
}

void grow(QWidget *control, int dx, int dy);

// Grows container so that it holds its controls with a margin.
void holdChildren(QWidget *container)
{
    int right = 0;
    int bottom = 0;
    for (const QWidget *w : drawnChildren(container, false)) {
        right = std::max(right, w->geometry().right() + 1);
        bottom = std::max(bottom, w->geometry().bottom() + 1);
    }
    const int dx = right > container->width() - 1 ? right + kEdgeRoom - container->width() : 0;
    const int dy = bottom > container->height() - 1 ? bottom + kEdgeRoom - container->height() : 0;
    if (dx <= 0 && dy <= 0)
        return;
    const QSize size = container->size() + QSize(std::max(dx, 0), std::max(dy, 0));
    if (container->isWindow()) {
        if (container->minimumSize() == container->maximumSize())
            container->setFixedSize(size);
        else
            container->resize(size);
    } else if (placedByHand(container)) {
        grow(container, std::max(dx, 0), std::max(dy, 0));
    } else {
        container->setMinimumSize(container->minimumSize().expandedTo(size));
    }
}

void grow(QWidget *control, int dx, int dy)
{
    const QRect old = control->geometry();
    QWidget *parent = control->parentWidget();
    const QList<QWidget *> siblings = drawnChildren(parent, false);
    if (dx > 0) {
        control->resize(control->width() + dx, control->height());
        // What follows it in its row moves along.
        for (QWidget *s : siblings)
            if (s != control && s->x() >= old.right() - 1 && s->y() <= old.bottom() && s->geometry().bottom() >= old.top())
                s->move(s->x() + dx, s->y());
    }
    if (dy > 0) {
        const QRect wide = control->geometry();
        control->resize(control->width(), control->height() + dy);
        for (QWidget *s : siblings)
            if (s != control && s->y() >= old.bottom() - 1 && s->x() <= wide.right() && s->geometry().right() >= wide.left())
                s->move(s->x(), s->y() + dy);
    }
    holdChildren(parent);
}

// A frame that fills its background and lies over the whole of another control (raised
// over it: later in the stacking order) hides it: the two are not drawn over each other.
bool covers(const QWidget *upper, const QWidget *lower)
{
    return upper->autoFillBackground() && upper->geometry().contains(lower->geometry());
}

// A frame drawn around controls that lie over it (later in the stacking order) is their
// border, not a control under them.
bool framesAround(const QWidget *lower, const QWidget *upper)
{
    const bool frame = qobject_cast<const QGroupBox *>(lower)
        || (lower->metaObject() == &QFrame::staticMetaObject);
    return frame && lower->geometry().contains(upper->geometry());
}

QString describe(const QWidget *w)
{
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
            path = p->objectName() + u'/' + path;
            break;
        }
    return path;
}

// A box the user types or picks a value in: its text must show whole.
bool isBox(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) && !qobject_cast<const QComboBox *>(w->parentWidget());
    return qobject_cast<const QComboBox *>(w)
        || (qobject_cast<const QAbstractSpinBox *>(w) && static_cast<const QAbstractSpinBox *>(w)->buttonSymbols() != QAbstractSpinBox::NoButtons
            && w->findChild<QLineEdit *>() && w->findChild<QLineEdit *>()->isVisible());
}

bool isControl(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QGroupBox *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QTabBar *>(w);
}

void tabFaults(const QTabBar *bar, QStringList &faults)
{
    const int room = std::min(bar->width(), bar->parentWidget() ? bar->parentWidget()->width() - bar->x() : bar->width());
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect r = bar->tabRect(i);
        const int text = bar->fontMetrics().horizontalAdvance(shownText(bar->tabText(i)));
        if (r.right() >= room || r.left() < 0)
            faults << QStringLiteral("%1: tab \"%2\" lies outside its bar").arg(describe(bar), bar->tabText(i));
        else if (text + space / 2 > r.width())
            faults << QStringLiteral("%1: tab \"%2\" needs %3 px, has %4").arg(describe(bar), bar->tabText(i)).arg(text).arg(r.width());
    }
}

} // namespace

QSize captionNeed(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return labelNeed(label);
    if (auto *button = qobject_cast<const QPushButton *>(control))
        return pushButtonNeed(button);
    if (qobject_cast<const QToolButton *>(control))
        return {};
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text().isEmpty() ? QSize() : button->sizeHint();
    if (auto *box = qobject_cast<const QGroupBox *>(control))
        return groupBoxNeed(box);
    return {};
}

void fitCaptions(QWidget *window)
{
    if (!window)
        return;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!placedByHand(w))
            continue;
        const QSize need = captionNeed(w);
        // A frame's title asks only for width, a wrapped label's text only for height.
        if (need.width() <= 0 && need.height() <= 0)
            continue;
        grow(w, need.width() - w->width(), need.height() - w->height());
    }
}

void showWholeTabCaptions(QWidget *window)
{
    if (!window)
        return;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        tabs->setUsesScrollButtons(false);
        tabs->setElideMode(Qt::ElideNone);
    }
}

QStringList captionFaults(const QWidget *root, int *checked)
{
    QStringList faults;
    QList<const QWidget *> all{root};
    for (const QWidget *w : root->findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow())
            all.append(w);
    int count = 0;
    for (const QWidget *w : all) {
        if (w != root && isControl(w) && !w->objectName().startsWith(QLatin1String("qt_")))
            ++count;
        const QSize need = captionNeed(w);
        if ((need.width() > 0 || need.height() > 0) && !fits(w, need))
            faults << QStringLiteral("%1: \"%2\" needs %3x%4 px, has %5x%6")
                          .arg(describe(w), controlCaption(w))
                          .arg(need.width())
                          .arg(need.height())
                          .arg(w->width())
                          .arg(w->height());
        if (isBox(w) && w != root && w->height() < w->fontMetrics().height() + 2)
            faults << QStringLiteral("%1: a box %2 px tall cuts its text").arg(describe(w)).arg(w->height());
        if (auto *bar = qobject_cast<const QTabBar *>(w))
            tabFaults(bar, faults);
        if (scrollsItsChildren(w) || qobject_cast<const QMdiArea *>(w->parentWidget()))
            continue;
        const QList<QWidget *> kids = drawnChildren(w, true);
        for (qsizetype i = 0; i < kids.size(); ++i) {
            const QRect a = kids[i]->geometry();
            if (isControl(kids[i]) && !w->rect().contains(a))
                faults << QStringLiteral("%1 is cut by the edge of %2").arg(describe(kids[i]), describe(w));
            for (qsizetype j = i + 1; j < kids.size(); ++j)
                if (a.intersects(kids[j]->geometry()) && !covers(kids[j], kids[i]) && !framesAround(kids[i], kids[j]))
                    faults << QStringLiteral("%1 and %2 overlap").arg(describe(kids[i]), describe(kids[j]));
        }
    }
    if (checked)
        *checked += count;
    return faults;
}

} // namespace quenlo
