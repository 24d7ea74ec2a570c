#include "shell/Quenlo.h"

#include "engine/modResource.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/DesignForm.h"
#include "shell/Import1Form.h"
#include "shell/MetricForm.h"
#include "shell/QuenloLink.h"
#include "shell/artwork.h"
#include "shell/frmAbout.h"
#include "shell/qtTranslations.h"
#include "shell/textFit.h"
#include "shell/frmBrowser.h"
#include "shell/frmSplash.h"
#include "shell/help.h"
#include "shell/localUi.h"
#include "shell/prompts.h"
#include "shell/widgetHelpers.h"
#include "shell/windowFactory.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace quenlo {

namespace {

// How much of a file File > Open reads to learn the design kind.
constexpr qint64 kProjectPeekBytes = 4096;

QPointer<Quenlo> &mainWindowInstance()
{
    static QPointer<Quenlo> instance;
    return instance;
}

// A child's frame in the MDI area that tells the main window once the child has agreed
// to close, so its registry entry is free at once rather than at deletion.
class ChildSubWindow : public QMdiSubWindow
{
public:
    std::function<void()> onClosed;

    // Moves the frame into the main window's client area where it fits there, and shrinks
    // it to the area (never below what its controls need) only where it cannot.
    void keepInsideArea()
    {
        QMdiArea *area = mdiArea();
        // Before the main window is laid out its area has no size to fit into.
        if (!area || !area->isVisible() || isMinimized() || isMaximized() || isShaded())
            return;
        const QRect placed
            = frameInsideArea(geometry(), area->maximumViewportSize(), minimumSizeHint().expandedTo(minimumSize()));
        if (placed != geometry())
            setGeometry(placed);
    }

protected:
    // A control shown or a text set after the window opened may need more room than the
    // frame has, and a placement may ask for less: the frame keeps the room its window's
    // controls need, so nothing is squeezed or cut. A frame that grows for them (a unit
    // switch with longer captions) stays inside the client area.
    bool event(QEvent *event) override
    {
        const bool done = QMdiSubWindow::event(event);
        const bool sizing = event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize;
        if (sizing && !isMinimized() && !isMaximized() && !isShaded()) {
            const QSize need = size().expandedTo(minimumSizeHint());
            if (need != size()) {
                resize(need);
                keepInsideArea();
            }
        }
        return done;
    }

    void closeEvent(QCloseEvent *event) override
    {
        QMdiSubWindow::closeEvent(event);
        if (event->isAccepted() && onClosed) {
            const auto closed = std::move(onClosed);
            onClosed = nullptr;
            closed();
        }
    }
};

// Distributors whose builds add their name to the title, found by the web address in
// text 108.
struct OemEntry
{
    const char *webAddress;
    const char *makerName;
};
constexpr OemEntry kOemList[] = {
    {"www.northfield-geothermal.example", "Northfield Geothermal"},
    {"www.terraloop-systems.example", "TerraLoop Systems"},
    {"www.coastal-heat-pumps.example", "Coastal Heat Pumps"},
};

// The toolbar: 17 buttons, separators without a tag. Button 17's tooltip joins two texts.
struct ToolbarButton
{
    const char *tag; // nullptr: separator
    int tooltip;
    int tooltip2;
};
constexpr ToolbarButton kToolbarButtons[] = {
    {nullptr, 0, 0},
    {"New Borehole", 1003, 0},
    {"New Horizontal", 1025, 0},
    {"New Surface Water", 1004, 0},
    {nullptr, 0, 0},
    {"Open Project", 1006, 0},
    {"Save Project", 1009, 0},
    {"Print Project", 1010, 0},
    {nullptr, 0, 0},
    {"Average Block Loads", 1030, 0},
    {"Zone Management Module", 1031, 0},
    {"Link to Loads", 1035, 0},
    {"Unlink from Loads", 1033, 0},
    {nullptr, 0, 0},
    {"Edit/Add Heat Pumps", 1013, 0},
    {nullptr, 0, 0},
    {"Metric-English Conversion", 1015, 1016},
};

// What a toolbar tag runs, compared in this order.
struct ToolbarCommand
{
    const char *tag;
    void (*run)(Quenlo &);
};
const ToolbarCommand kToolbarCommands[] = {
    {"New Borehole", [](Quenlo &q) { q.NewBorehole_Click(); }},
    {"New Horizontal", [](Quenlo &q) { q.NewHorizontal_Click(); }},
    {"New Surface Water", [](Quenlo &q) { q.NewSurfaceWater_Click(); }},
    {"Open Project", [](Quenlo &q) { q.mnuFileOpen_Click(); }},
    {"Save Project", [](Quenlo &q) { q.mnuFileSave_Click(); }},
    {"Print Project", [](Quenlo &q) { q.mnuFilePrint_Click(); }},
    {"Edit/Add Heat Pumps", [](Quenlo &q) { q.EditAdd_Click(); }},
    {"Metric-English Conversion",
     [](Quenlo &q) {
         if (q.metricUnits())
             q.English_Click();
         else
             q.Metric_Click();
     }},
    {"Average Block Loads", [](Quenlo &q) { q.mnuAvgBlock_Click(); }},
    {"Zone Management Module", [](Quenlo &q) { q.mnuZoneManage_Click(); }},
    {"Link to Loads", [](Quenlo &q) { q.mnuLink_Click(); }},
    {"Unlink from Loads", [](Quenlo &q) { q.mnuUnlink_Click(); }},
};

// The single windows: how each is created, the caption the opener gives (0: the window
// keeps its own), and whether choosing it again brings it to the front with the focus (the
// others, which links and transfers also open, only repaint).
struct SingleWindowInfo
{
    SingleWindow which;
    QWidget *(*create)(Quenlo &);
    int caption;
    bool toFrontWhenOpen;
};
constexpr SingleWindowInfo kSingleWindowTable[] = {
    {SingleWindow::HPEdit, newHPEditWindow, 4001, true},
    {SingleWindow::ZoneManage, newZoneManageWindow, 1031, false},
    {SingleWindow::AvgBlock, newAvgBlockWindow, 1030, false},
    {SingleWindow::DiffusivityCalc, newDiffusivityCalcWindow, 0, true},
    {SingleWindow::EqvHoursCalc, newEqvHoursCalcWindow, 0, true},
    {SingleWindow::PumpPowerCalc, newPumpPowerCalcWindow, 0, true},
    {SingleWindow::Import1, newImport1Window, 0, false},
};

const SingleWindowInfo &singleWindowInfo(SingleWindow which)
{
    for (const SingleWindowInfo &info : kSingleWindowTable)
        if (info.which == which)
            return info;
    throw std::logic_error("unknown single window");
}

QWidget *createDesignWindow(DesignKind kind, Quenlo &main, int counter)
{
    switch (kind) {
    case DesignKind::Borehole:
        return newBHDesignWindow(main, counter);
    case DesignKind::SurfaceWater:
        return newSWDesignWindow(main, counter);
    case DesignKind::Horizontal:
        break;
    }
    return newHZDesignWindow(main, counter);
}

// Splash placement constants, in twips (15 to the pixel).
constexpr double kSplashWidthTwips = 7635.0;
constexpr double kSplashHeightTwips = 6030.0;
constexpr double kTwipsPerPixel = 15.0;
// Offset between cascaded child windows, in pixels.
constexpr int kCascadeStep = 24;
constexpr int kCascadeLength = 10;

} // namespace

Quenlo::Quenlo(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Quenlo"));
    // Every window of the program, the MDI children included, shows the product picture.
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(QIcon(productPicture(QSize(64, 61))));
    if (!mainWindowInstance())
        mainWindowInstance() = this;

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // The toolbar is shown and hidden from the View menu only.
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(1024, 720);

    createMenus();
    createToolbar();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *active) {
        syncCommandsToActiveChild();
        // The Window list is kept whole at all times: a menu bar may never show, and so
        // never fill, a menu that is empty.
        if (!m_destroying)
            QMetaObject::invokeMethod(this, &Quenlo::updateWindowMenu, Qt::QueuedConnection);
        if (!active || m_destroying)
            return;
        if (auto *form = dynamic_cast<MetricForm *>(active->widget()))
            runCommand([form] { form->Form_Activate(); });
    });

    loadStep();
}

Quenlo::~Quenlo()
{
    // Children go first, while the registry they release into still exists.
    m_destroying = true;
    QMdiArea *mdi = m_mdi;
    m_mdi = nullptr;
    delete mdi;
    m_children.clear();
}

Quenlo *Quenlo::instance() { return mainWindowInstance().data(); }

frmSplash *Quenlo::splash() const { return m_splash.data(); }

void Quenlo::loadStep()
{
    // Bind the build of the user's locale, and only that one: with none, every text is
    // the no-data text, whatever was bound before.
    UnloadLocalLibrary();
    LoadLocalLibrary();
    installQtTranslations();

    m_helpFile = programPath(QStringLiteral("/OnlineHelp/qnv.chm"));

    QString title = localText(1001);
    const QString web = localText(108);
    for (const OemEntry &oem : kOemList) {
        if (web == QLatin1String(oem.webAddress)) {
            title += QStringLiteral(" - ") + QLatin1String(oem.makerName);
            break;
        }
    }
    setWindowTitle(title);

    for (const auto &[object, resource] : m_captions) {
        if (auto *menu = qobject_cast<QMenu *>(object))
            menu->setTitle(localText(resource));
        else if (auto *action = qobject_cast<QAction *>(object))
            action->setText(localText(resource));
    }

    const auto actions = m_toolbar->actions();
    for (int i = 0; i < actions.size(); ++i) {
        const ToolbarButton &button = kToolbarButtons[i];
        if (!button.tag)
            continue;
        QString tip = localText(button.tooltip);
        if (button.tooltip2)
            tip += QStringLiteral(" - ") + localText(button.tooltip2);
        actions[i]->setToolTip(tip);
        actions[i]->setText(tip);
    }

    // Text 1101 is the locale marker: "." keeps English units as the default.
    m_metricUnits = localText(1101) != QLatin1String(".");
    applyUnitsChecks();

    m_splash = new frmSplash(this, &m_state.FontFaceName);
    m_splash->show();
    placeSplash();

    m_state.MainDirectory = programFolder();
    m_state.openCall = false;
    m_state.saveCancelled = false;
    m_state.clearRegistry();
    m_state.PrintOption = 0;
}

void Quenlo::createMenus()
{
    QMenu *file = addMenu("File_0", 1002);
    addCommand(file, "NewBorehole", 1003, {}, [this] { NewBorehole_Click(); });
    addCommand(file, "NewHorizontal", 1025, {}, [this] { NewHorizontal_Click(); });
    addCommand(file, "NewSurfaceWater", 1004, {}, [this] { NewSurfaceWater_Click(); });
    addCommand(file, "mnuFileOpen", 1005, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { mnuFileOpen_Click(); });
    QAction *openProject = addCommand(file, "OpenProject", 1006, {}, {});
    file->addSeparator()->setObjectName(QStringLiteral("Split1"));
    QAction *save
        = addCommand(file, "mnuFileSave", 1007, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { mnuFileSave_Click(); });
    QAction *saveAs = addCommand(file, "mnuFileSaveAs", 1008, QKeySequence(Qt::CTRL | Qt::Key_A),
                                 [this] { mnuFileSaveAs_Click(); });
    QAction *saveProject = addCommand(file, "SaveProject", 1009, {}, {});
    file->addSeparator()->setObjectName(QStringLiteral("Split2"));
    QAction *print
        = addCommand(file, "mnuFilePrint", 1010, QKeySequence(Qt::CTRL | Qt::Key_P), [this] { mnuFilePrint_Click(); });
    QAction *printSetup = addCommand(file, "mnuFilePrintSetup", 0, {}, [this] { mnuFilePrintSetup_Click(); });
    printSetup->setText(QStringLiteral("Print Setup"));
    addCommand(file, "mnuFileExit", 1011, QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { mnuFileExit_Click(); });
    for (QAction *hidden : {openProject, saveProject, printSetup}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    save->setEnabled(false);
    saveAs->setEnabled(false);
    print->setEnabled(false);

    QMenu *view = addMenu("mnuView", 1040);
    QAction *showToolbar = addCommand(view, "mnuShowToolbar", 1039, {}, [this] { mnuShowToolbar_Click(); });
    showToolbar->setCheckable(true);
    showToolbar->setChecked(true);

    QMenu *loads = addMenu("mnuLoads", 2009);
    addCommand(loads, "mnuAvgBlock", 1030, {}, [this] { mnuAvgBlock_Click(); });
    addCommand(loads, "mnuZoneManage", 1031, QKeySequence(Qt::CTRL | Qt::Key_M), [this] { mnuZoneManage_Click(); });
    loads->addSeparator()->setObjectName(QStringLiteral("Split3"));
    addCommand(loads, "mnuLink", 1034, {}, [this] { mnuLink_Click(); });
    addCommand(loads, "mnuUnlink", 1032, {}, [this] { mnuUnlink_Click(); });
    loads->addSeparator()->setObjectName(QStringLiteral("Split4"));
    addCommand(loads, "mnuMonthlyLoadsImport", 1501, {}, [this] { mnuMonthlyLoadsImport_Click(); });

    QMenu *heatPumps = addMenu("mnuHeatPumps", 1012);
    addCommand(heatPumps, "EditAdd", 1013, {}, [this] { EditAdd_Click(); });

    QMenu *tools = addMenu("mnuTools", 1036);
    addCommand(tools, "mnuDiffCalc", 1037, {}, [this] { mnuDiffCalc_Click(); });
    addCommand(tools, "mnuEqvHours", 1038, {}, [this] { mnuEqvHours_Click(); });
    addCommand(tools, "mnuPumpPowerCalc", 5155, {}, [this] { mnupumpPowerCalc_Click(); });

    QMenu *units = addMenu("mnuUnits", 1014);
    addCommand(units, "Metric", 1015, {}, [this] { Metric_Click(); })->setCheckable(true);
    addCommand(units, "English", 1016, {}, [this] { English_Click(); })->setCheckable(true);

    QMenu *tables = addMenu("Tables", 1017);
    addCommand(tables, "FluidProperties", 1018, {}, [this] { FluidProperties_Click(); });
    addCommand(tables, "SoilProperties", 1020, {}, [this] { SoilProperties_Click(); });
    addCommand(tables, "PipeProperties", 1019, {}, [this] { PipeProperties_Click(); });
    addCommand(tables, "Conversions", 1021, {}, [this] { Conversions_Click(); });

    m_windowMenu = addMenu("Window", 1024);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &Quenlo::updateWindowMenu);

    QMenu *help = addMenu("Help", 1022);
    addCommand(help, "mnuHelp", 1022, {}, [this] { mnuHelp_Click(); });
    // F1 anywhere in the program: the help page of the window in use.
    auto *topicHelp = new QAction(this);
    topicHelp->setObjectName(QStringLiteral("mnuHelpTopic"));
    topicHelp->setShortcut(QKeySequence::HelpContents);
    topicHelp->setShortcutContext(Qt::WindowShortcut);
    connect(topicHelp, &QAction::triggered, this, [this] { runCommand([this] { helpForActiveWindow(); }); });
    addAction(topicHelp);
    addCommand(help, "mnuAbout", 1023, {}, [this] { mnuAbout_Click(); });

    // Captions are set at start-up in this order; the Window menu's comes last.
    const auto windowEntry = std::find_if(m_captions.begin(), m_captions.end(),
                                          [this](const auto &entry) { return entry.first == m_windowMenu; });
    if (windowEntry != m_captions.end())
        std::rotate(windowEntry, windowEntry + 1, m_captions.end());
}

QMenu *Quenlo::addMenu(const char *name, int resource)
{
    QMenu *menu = menuBar()->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(name));
    m_captions.emplace_back(menu, resource);
    return menu;
}

QAction *Quenlo::addCommand(QMenu *menu, const char *name, int resource, const QKeySequence &key,
                            const std::function<void()> &handler)
{
    auto *action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    if (resource > 0)
        m_captions.emplace_back(action, resource);
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler] { runCommand(handler); });
    menu->addAction(action);
    return action;
}

void Quenlo::createToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("tbrMain"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    int picture = 0;
    int index = 1;
    for (const ToolbarButton &button : kToolbarButtons) {
        auto *action = new QAction(this);
        action->setObjectName(QStringLiteral("tbrMain_%1").arg(index++));
        if (button.tag) {
            action->setData(QString::fromLatin1(button.tag));
            action->setIcon(QIcon(toolbarPicture(picture++)));
            connect(action, &QAction::triggered, this, [this, action] {
                const QString tag = action->data().toString();
                runCommand([this, tag] { tbrMain_ButtonClick(tag); });
            });
        } else {
            action->setSeparator(true);
        }
        m_toolbar->addAction(action);
    }
    // Buttons 7 and 8 follow Save and Print.
    m_toolbar->actions().at(6)->setEnabled(false);
    m_toolbar->actions().at(7)->setEnabled(false);
}

void Quenlo::tbrMain_ButtonClick(const QString &tag)
{
    for (const ToolbarCommand &command : kToolbarCommands) {
        if (tag == QLatin1String(command.tag)) {
            command.run(*this);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Children and the registry

QWidget *Quenlo::activeChild() const
{
    if (!m_mdi)
        return nullptr;
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

QList<QWidget *> Quenlo::childWindows() const
{
    QList<QWidget *> children;
    if (!m_mdi)
        return children;
    const auto subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *sub : subs)
        if (!sub->isHidden() && sub->widget())
            children << sub->widget();
    return children;
}

QMdiSubWindow *Quenlo::subWindowOf(const QWidget *child) const
{
    if (!m_mdi || !child)
        return nullptr;
    const auto subs = m_mdi->subWindowList();
    for (QMdiSubWindow *sub : subs)
        if (sub->widget() == child)
            return sub;
    return nullptr;
}

QMdiSubWindow *Quenlo::addChildWindow(QWidget *child, const ChildRecord &record)
{
    showWholeTabCaptions(child);
    auto *sub = new ChildSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWidget(child);
    m_mdi->addSubWindow(sub);
    // The frame fits the window's own size (or its preferred size when it set none).
    const QSize inner = child->testAttribute(Qt::WA_Resized) ? child->size() : child->sizeHint();
    sub->resize(inner + (sub->sizeHint() - child->sizeHint()).expandedTo(QSize(0, 0)));
    if (const QRect twips = childPlacementTwips(child); !twips.isNull()) {
        // The window's own place and size, never smaller than its controls need.
        const auto px = [](int t) { return int(std::lround(t / kTwipsPerPixel)); };
        sub->resize(QSize(px(twips.width()), px(twips.height())).expandedTo(sub->size()));
        sub->move(px(twips.left()), px(twips.top()));
    } else {
        const int place = m_state.windowCounter % kCascadeLength;
        sub->move(place * kCascadeStep, place * kCascadeStep);
    }

    // The child pointer is only a key here: it is never followed once the child is gone.
    m_children.insert(child, record);
    if (record.group != ChildRecord::Group::Browser)
        ++m_state.windowCounter;
    sub->onClosed = [this, child] { releaseChild(child); };
    connect(child, &QObject::destroyed, this, [this, child] { releaseChild(child); });

    sub->show();
    // Every child opens inside the client area when it fits there, whatever its place.
    sub->keepInsideArea();
    m_mdi->setActiveSubWindow(sub);
    return sub;
}

void Quenlo::releaseChild(const QObject *child)
{
    const auto it = m_children.constFind(child);
    if (it == m_children.constEnd())
        return;
    const ChildRecord record = it.value();
    m_children.erase(it);

    switch (record.group) {
    case ChildRecord::Group::Design:
        m_state.designSlots(record.kind).setExists(record.slot, false);
        m_state.windows(record.kind)[static_cast<std::size_t>(record.slot)] = nullptr;
        m_state.openWindowFiles(designKindIndex(record.kind), record.slot).clear();
        break;
    case ChildRecord::Group::Single:
        m_state.exists(record.single) = false;
        // The design windows a closed loads window fed are linked to nothing now.
        if (!m_destroying && (record.single == SingleWindow::ZoneManage || record.single == SingleWindow::AvgBlock))
            unlinkOrphanedLinks(m_state);
        break;
    case ChildRecord::Group::Browser:
        return;
    }
    if (m_state.windowCounter > 0)
        --m_state.windowCounter;
    if (!m_destroying)
        QMetaObject::invokeMethod(this, &Quenlo::updateWindowMenu, Qt::QueuedConnection);
}

void Quenlo::resetCounterWhenIdle()
{
    // The count starts again when no registered window is open (browser windows and the
    // about box are not counted).
    if (!m_state.anyDesignWindowOpen() && !m_state.anySingleWindowOpen())
        m_state.windowCounter = 0;
}

QWidget *Quenlo::newDesignWindow(DesignKind kind)
{
    hideSplash();
    resetCounterWhenIdle();

    DesignSlots &kindSlots = m_state.designSlots(kind);
    const int slot = kindSlots.nextSlot();
    if (slot == 0)
        return nullptr; // all 50 windows of the kind are open

    const int previousMarker = kindSlots.marker();
    kindSlots.setMarker(slot);
    kindSlots.setExists(slot, true);

    QWidget *window = nullptr;
    try {
        window = createDesignWindow(kind, *this, slot);
        auto *form = dynamic_cast<DesignForm *>(window);
        if (!form)
            throw std::logic_error("The new window is not a design window.");
        m_state.windows(kind)[static_cast<std::size_t>(slot)] = window;
        form->counter = slot;
        form->myID = designWindowId(kind, slot);
        form->setMetricCheck(m_metricUnits);
        if (!m_state.openCall) {
            window->setWindowTitle(localText(designKindInfo(kind).captionResource) + QStringLiteral(" #")
                                   + QString::number(slot));
            form->directoryName = programPath(QStringLiteral("/work files"));
            form->currentFileCheck = false;
        } else {
            form->currentFileCheck = true;
        }
        ChildRecord record;
        record.group = ChildRecord::Group::Design;
        record.kind = kind;
        record.slot = slot;
        addChildWindow(window, record);
    } catch (...) {
        // A window that fails to open gives its slot back.
        delete window;
        m_state.windows(kind)[static_cast<std::size_t>(slot)] = nullptr;
        kindSlots.setExists(slot, false);
        kindSlots.setMarker(previousMarker);
        throw;
    }
    return window;
}

QWidget *Quenlo::openSingleWindow(SingleWindow which)
{
    hideSplash();
    if (m_state.exists(which)) {
        // Already open: no second window.
        QWidget *open = m_state.window(which);
        if (!open)
            return open;
        QMdiSubWindow *sub = subWindowOf(open);
        if (sub && singleWindowInfo(which).toFrontWhenOpen) {
            if (sub->isMinimized())
                sub->showNormal();
            mdiArea()->setActiveSubWindow(sub);
            sub->raise();
            if (!open->isAncestorOf(QApplication::focusWidget()))
                open->setFocus(Qt::OtherFocusReason);
        } else {
            open->update();
        }
        return open;
    }
    resetCounterWhenIdle();

    const SingleWindowInfo &info = singleWindowInfo(which);
    QWidget *window = nullptr;
    try {
        window = info.create(*this);
        if (auto *form = dynamic_cast<MetricForm *>(window))
            form->setMetricCheck(m_metricUnits);
        if (info.caption)
            window->setWindowTitle(localText(info.caption));
        ChildRecord record;
        record.group = ChildRecord::Group::Single;
        record.single = which;
        m_state.window(which) = window;
        addChildWindow(window, record);
        m_state.exists(which) = true;
    } catch (...) {
        delete window;
        m_state.exists(which) = false;
        throw;
    }
    return window;
}

QWidget *Quenlo::Import1_Click(const QString &importfileName, int fileType)
{
    const bool wasOpen = m_state.exists(SingleWindow::Import1);
    QWidget *window = openSingleWindow(SingleWindow::Import1);
    if (auto *importer = dynamic_cast<Import1Form *>(window)) {
        importer->importfileName = importfileName;
        importer->fileType = fileType;
        if (wasOpen)
            importer->importFileChanged();
    }
    return window;
}

// ---------------------------------------------------------------------------------------
// Project files: open, save, save as, print

namespace {

// The filters of the project file dialogs; project files are preselected.
const QString kProjectFileFilters = QStringLiteral("All Files (*);;Text Files(*.txt);;Quenlo Files (*.qnv)");
const QString kProjectFileFilter = QStringLiteral("Quenlo Files (*.qnv)");

// Sets a flag for its lifetime and clears it at the end, whichever way the command ends.
struct FlagOnDuring
{
    bool &flag;
    explicit FlagOnDuring(bool &f) : flag(f) { flag = true; }
    ~FlagOnDuring() { flag = false; }
    FlagOnDuring(const FlagOnDuring &) = delete;
    FlagOnDuring &operator=(const FlagOnDuring &) = delete;
};

} // namespace

Quenlo::DialogHooks &Quenlo::dialogHooks()
{
    static DialogHooks hooks;
    return hooks;
}

QString Quenlo::chooseProjectFile(bool saving, const QString &startPath)
{
    if (dialogHooks().projectFile)
        return dialogHooks().projectFile(saving, startPath);
    QString selected = kProjectFileFilter;
    if (saving) {
        // The dialog completes a bare name itself, so its overwrite question sees the
        // name that is written.
        QFileDialog dialog(this, QString(), startPath, kProjectFileFilters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("qnv"));
        dialog.selectNameFilter(selected);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
    return QFileDialog::getOpenFileName(this, QString(), startPath, kProjectFileFilters, &selected);
}

QMessageBox::StandardButton Quenlo::messageBox(const QString &text, const QString &title,
                                               QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                               QWidget *parent)
{
    return prompt(text, title.isEmpty() ? windowTitle() : title, buttons, icon, parent ? parent : this);
}

int Quenlo::chooseReportOption(int preselected)
{
    if (dialogHooks().printOptions)
        return dialogHooks().printOptions(preselected);
    return askReportOption(this, preselected);
}

bool Quenlo::openElsewhere(const QString &path, const QWidget *except) const
{
    for (DesignKind kind : kDesignKinds) {
        for (int slot = 1; slot <= kDesignSlotCount; ++slot) {
            if (except && m_state.designWindow(kind, slot) == except)
                continue;
            const QString &open = m_state.openWindowFiles(designKindIndex(kind), slot);
            // Two spellings of one file are the same file.
            if (!open.isEmpty() && samePath(open, path))
                return true;
        }
    }
    return false;
}

void Quenlo::mnuFileOpen_Click()
{
    hideSplash();
    // The dialog starts at the active borehole or surface water project.
    QString start = programPath(QStringLiteral("/work files"));
    if (m_state.anyDesignWindowOpen()) {
        if (const auto *form = dynamic_cast<const DesignForm *>(activeChild());
            form && form->designKind() != DesignKind::Horizontal)
            start = form->FileName.isEmpty() ? form->directoryName : joinPath(form->directoryName, form->FileName);
    }
    const QString path = chooseProjectFile(false, start);
    if (path.isEmpty())
        return;
    if (openElsewhere(path, nullptr)) {
        messageBox(localText(1201), QString(), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    // Only the first two lines are the main window's: the second names the design kind.
    // A few KB hold them, so a large file of another kind is refused at once.
    QString error;
    const auto lines = peekTextLines(path, 2, kProjectPeekBytes, &error);
    const auto kind = lines && lines->size() >= 2 ? designKindForProjectLine(lines->at(1)) : std::nullopt;
    if (!kind) {
        messageBox(lines ? QStringLiteral("%1 is not a Quenlo project file.").arg(QFileInfo(path).fileName()) : error,
                   QString(), QMessageBox::Ok, QMessageBox::Warning);
        return;
    }

    QWidget *window = nullptr;
    {
        FlagOnDuring opening(m_state.openCall);
        m_state.TempDirectory = QFileInfo(path).absolutePath();
        m_state.MainCommonDialogFileName = path;
        try {
            window = newDesignWindow(*kind);
        } catch (const std::bad_alloc &) {
            throw;
        } catch (const std::exception &failure) {
            // The window read nothing it could use (a file cut short, say): none opens.
            messageBox(QString::fromStdString(failure.what()), QString(), QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
    }
    if (window)
        m_state.openWindowFiles(designKindIndex(*kind), m_state.designSlots(*kind).marker()) = path;
}

bool Quenlo::zoneQuestionAllowsSave(QWidget *window)
{
    auto *form = dynamic_cast<DesignForm *>(window);
    m_state.saveCancelled = false;
    const int answer = form->linkType.isEmpty() ? kAnswerNo : form->checkZoneFile();
    return answer == kAnswerNo || (answer == kAnswerYes && !m_state.saveCancelled);
}

bool Quenlo::writeProjectFiles(QWidget *window, const QString &path)
{
    auto *form = dynamic_cast<DesignForm *>(window);
    if (!form->saveQNVFile(path)) {
        // The window has said why; a close that asked for the save stays open.
        m_state.saveCancelled = true;
        return false;
    }
    // A defaults file that cannot be written does not undo the project save (the window
    // has told the user).
    form->saveINIFile();
    return true;
}

void Quenlo::mnuFileSave_Click() { saveProject(activeChild()); }

void Quenlo::mnuFileSaveAs_Click() { saveProjectAs(activeChild()); }

bool Quenlo::saveProject(QWidget *window)
{
    leaveFocusedBox(window);
    const SaveSequence sequence(&m_state);
    m_state.saveCancelled = false;
    auto *form = dynamic_cast<DesignForm *>(window);
    if (!form)
        return false;
    if (!form->currentFileCheck)
        return saveProjectAs(window);
    if (!zoneQuestionAllowsSave(window))
        return false;
    return writeProjectFiles(window, joinPath(form->directoryName, form->FileName));
}

bool Quenlo::saveProjectAs(QWidget *window)
{
    leaveFocusedBox(window);
    const SaveSequence sequence(&m_state);
    m_state.saveCancelled = false;
    auto *form = dynamic_cast<DesignForm *>(window);
    if (!form)
        return false;
    if (!zoneQuestionAllowsSave(window))
        return false;

    QString start;
    if (form->currentFileCheck)
        start = form->FileName.isEmpty() ? form->directoryName : joinPath(form->directoryName, form->FileName);
    else
        start = joinPath(programPath(QStringLiteral("/work files")), window->windowTitle());
    QString path = chooseProjectFile(true, start);
    if (path.isEmpty()) {
        // Nothing was saved: a close that asked for the save stays open.
        m_state.saveCancelled = true;
        return false;
    }
    // A name without an extension becomes a project file name, rather than nothing saved.
    // The dialog's overwrite question saw the name without it: ask again for the full name.
    if (!QFileInfo(path).fileName().contains(u'.')) {
        path += QStringLiteral(".qnv");
        if (QFileInfo::exists(path)
            && messageBox(
                   QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                   QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning)
                != QMessageBox::Yes) {
            m_state.saveCancelled = true;
            return false;
        }
    }
    if (openElsewhere(path, window)) {
        messageBox(localText(1201), QString(), QMessageBox::Ok, QMessageBox::Warning);
        m_state.saveCancelled = true;
        return false;
    }
    form->replaceChosenFile(path);
    // The window takes the new name only once its project is written there.
    if (!writeProjectFiles(window, path))
        return false;
    const QFileInfo file(path);
    const DesignKindInfo &kind = designKindInfo(form->designKind());
    window->setWindowTitle(localText(kind.captionResource) + QStringLiteral(" - ")
                           + file.fileName().section(u'.', 0, 0));
    m_state.openWindowFiles(designKindIndex(kind.kind), form->counter) = path;
    form->currentFileCheck = true;
    form->FileName = file.fileName();
    form->directoryName = file.absolutePath();
    return true;
}

void Quenlo::mnuFilePrintSetup_Click()
{
    if (dialogHooks().printSetup) {
        dialogHooks().printSetup();
        return;
    }
    // The choice is the printer's own business: nothing else keeps it.
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.exec();
}

void Quenlo::mnuFilePrint_Click()
{
    auto *form = dynamic_cast<DesignForm *>(activeChild());
    if (!form)
        return;
    leaveFocusedBox(activeChild());
    const int kept = m_state.PrintOption;
    const int chosen = chooseReportOption(kept);
    if (chosen == kOptionCancelled) {
        m_state.PrintOption = kept;
        return;
    }
    m_state.PrintOption = chosen;
    form->Print_Click();
}

// ---------------------------------------------------------------------------------------
// Exit, view, units

void Quenlo::mnuFileExit_Click() { close(); }

void Quenlo::closeEvent(QCloseEvent *event)
{
    if (m_mdi) {
        auto subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
        // Design windows close first: a design's save can then still ask about its loads
        // window's zones and name their file in the project, before that window goes.
        std::stable_partition(subs.begin(), subs.end(), [](const QMdiSubWindow *sub) {
            return dynamic_cast<DesignForm *>(sub->widget()) != nullptr;
        });
        for (QMdiSubWindow *sub : subs) {
            if (sub->isHidden())
                continue; // already closed, waiting to be deleted
            if (!sub->close()) {
                // A child refused (its save question was cancelled): everything stays open.
                event->ignore();
                return;
            }
        }
    }
    hideSplash();
    event->accept();
}

void Quenlo::mnuShowToolbar_Click()
{
    auto *item = findChild<QAction *>(QStringLiteral("mnuShowToolbar"));
    const bool show = m_toolbar->isHidden();
    m_toolbar->setVisible(show);
    if (item)
        item->setChecked(show);
}

void Quenlo::applyUnitsChecks()
{
    auto *metric = findChild<QAction *>(QStringLiteral("Metric"));
    auto *english = findChild<QAction *>(QStringLiteral("English"));
    if (metric)
        metric->setChecked(m_metricUnits);
    if (english)
        english->setChecked(!m_metricUnits);
}

void Quenlo::Metric_Click()
{
    const bool already = m_metricUnits;
    m_metricUnits = true;
    applyUnitsChecks();
    if (already || m_state.windowCounter == 0)
        return;
    if (auto *form = dynamic_cast<MetricForm *>(activeChild()))
        form->setMetricCheck(true);
}

void Quenlo::English_Click()
{
    const bool already = !m_metricUnits;
    m_metricUnits = false;
    applyUnitsChecks();
    if (already || m_state.windowCounter == 0)
        return;
    if (auto *form = dynamic_cast<MetricForm *>(activeChild()))
        form->setMetricCheck(false);
}

void Quenlo::setProjectCommandsEnabled(bool enabled)
{
    for (const char *name : {"mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuFilePrintSetup"})
        if (auto *action = findChild<QAction *>(QString::fromLatin1(name)))
            action->setEnabled(enabled);
    if (m_toolbar) {
        const auto actions = m_toolbar->actions();
        actions.at(6)->setEnabled(enabled);
        actions.at(7)->setEnabled(enabled);
    }
}

void Quenlo::syncCommandsToActiveChild()
{
    if (m_destroying || !m_mdi)
        return;
    QWidget *child = activeChild();
    setProjectCommandsEnabled(dynamic_cast<DesignForm *>(child) != nullptr);
    if (auto *form = dynamic_cast<MetricForm *>(child)) {
        m_metricUnits = form->MetricCheck();
        applyUnitsChecks();
    }
}

void Quenlo::updateWindowMenu()
{
    if (!m_windowMenu)
        return;
    m_windowMenu->clear();
    QMdiSubWindow *current = m_mdi ? m_mdi->currentSubWindow() : nullptr;
    int number = 0;
    const auto children = childWindows();
    for (QWidget *child : children) {
        QMdiSubWindow *sub = subWindowOf(child);
        ++number;
        QString caption = child->windowTitle();
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = m_windowMenu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                                            : QStringLiteral("%1 %2").arg(number).arg(caption));
        item->setObjectName(QStringLiteral("WindowList_%1").arg(number));
        item->setCheckable(true);
        item->setChecked(sub == current);
        connect(item, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(sub)] {
            if (target && m_mdi)
                m_mdi->setActiveSubWindow(target);
        });
    }
    // Opened while empty, the menu's window had no size and Qt marked it as outside the
    // window system's range; the mark stays and the popup is never mapped again, its items
    // unseen. With items it has a size: take the mark off so that it is shown.
    if (!m_windowMenu->isEmpty())
        m_windowMenu->setAttribute(Qt::WA_OutsideWSRange, false);
}

// ---------------------------------------------------------------------------------------
// Reference tables, help, about

QString Quenlo::referenceTablePath(const QString &page, bool hasMetricVariant) const
{
    const QString suffix = hasMetricVariant && m_metricUnits ? QStringLiteral("Metric") : QString();
    return joinPath(programFolder(), localText(1100) + localText(1102) + page + suffix + QStringLiteral(".html"));
}

QString Quenlo::localeTablePath(const QString &page) const
{
    const QString suffix = m_metricUnits ? QStringLiteral("Metric") : QString();
    return joinPath(programFolder(),
                    localText(1100) + localText(1102) + page + suffix + localText(1101) + QStringLiteral("html"));
}

frmBrowser *Quenlo::openBrowserWindow(const QString &path)
{
    hideSplash();
    frmBrowser *browser = newBrowserWindow(*this);
    try {
        browser->setStartingAddress(path);
        addChildWindow(browser, ChildRecord{});
    } catch (...) {
        delete browser;
        throw;
    }
    return browser;
}

frmBrowser *Quenlo::Conversions_Click()
{
    return openBrowserWindow(referenceTablePath(QStringLiteral("ConversionTable"), false));
}

frmBrowser *Quenlo::FluidProperties_Click()
{
    return openBrowserWindow(referenceTablePath(QStringLiteral("FluidTables"), true));
}

frmBrowser *Quenlo::PipeProperties_Click()
{
    return openBrowserWindow(referenceTablePath(QStringLiteral("PipeTables"), true));
}

frmBrowser *Quenlo::SoilProperties_Click()
{
    return openBrowserWindow(referenceTablePath(QStringLiteral("SoilTables"), true));
}

void Quenlo::mnuHelp_Click()
{
    hideSplash();
    showHelp();
}

void Quenlo::helpForActiveWindow()
{
    hideSplash();
    QWidget *child = activeChild();
    if (child && child == m_helpWindow)
        child = nullptr; // help on the help window is its contents
    showHelp(child ? child->objectName() : objectName());
}

frmBrowser *Quenlo::openHelpWindow(const QString &page, const QString &contents)
{
    hideSplash();
    if (!m_helpWindow) {
        frmBrowser *window = newBrowserWindow(*this);
        window->setObjectName(QStringLiteral("frmHelp"));
        try {
            window->setContentsPage(contents);
            window->setStartingAddress(page);
            addChildWindow(window, ChildRecord{});
        } catch (...) {
            delete window;
            throw;
        }
        m_helpWindow = window;
        return window;
    }
    frmBrowser *window = helpWindow();
    window->setContentsPage(contents);
    window->Navigate(page);
    if (QMdiSubWindow *sub = subWindowOf(window)) {
        sub->showNormal();
        m_mdi->setActiveSubWindow(sub);
    }
    return window;
}

frmBrowser *Quenlo::helpWindow() const { return qobject_cast<frmBrowser *>(m_helpWindow.data()); }

void Quenlo::closeHelpWindow()
{
    if (QMdiSubWindow *sub = subWindowOf(m_helpWindow))
        sub->close();
}

void Quenlo::mnuAbout_Click()
{
    hideSplash();
    frmAbout about(this);
    // The about box takes Save and Save As away while it is up.
    for (const char *name : {"mnuFileSave", "mnuFileSaveAs"})
        if (auto *action = findChild<QAction *>(QString::fromLatin1(name)))
            action->setEnabled(false);
    about.exec();
    syncCommandsToActiveChild();
}

int Quenlo::LocalCharSet() const { return quenlo::LocalCharSet(); }

// ---------------------------------------------------------------------------------------
// Splash, errors, window events

void Quenlo::hideSplash()
{
    if (m_splash) {
        m_splash->hide();
        m_splash->close();
        m_splash = nullptr;
    }
}

void Quenlo::placeSplash()
{
    if (!m_splash || m_splash->isHidden())
        return;
    // From the main window's size only, in the coordinates of its screen: where the main
    // window stands does not enter.
    const QRect area = geometry();
    const QPoint origin = screen() ? screen()->geometry().topLeft() : QPoint();
    const double left = origin.x() + area.width() / 2.0 - kSplashWidthTwips / 2.0 / kTwipsPerPixel;
    const double top
        = origin.y() + area.height() / 2.0 - kSplashHeightTwips / 2.0 / kTwipsPerPixel - 0.1 * area.height();
    m_splash->move(qRound(left), qRound(top));
}

void Quenlo::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeSplash();
}

void Quenlo::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    placeSplash();
    // The splash was shown before the main window, which must not cover it.
    QTimer::singleShot(0, this, [this] {
        if (m_splash) {
            placeSplash();
            m_splash->raise();
        }
    });
}

void Quenlo::runCommand(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::bad_alloc &) {
        showCommandError(QStringLiteral("7 - Out of memory"));
    } catch (const std::exception &error) {
        showCommandError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showCommandError(QStringLiteral("An unexpected error occurred."));
    }
}

void Quenlo::showCommandError(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("commandError"));
    box.exec();
    syncCommandsToActiveChild();
}

} // namespace quenlo
