#include "loads/loadsWindow.h"

#include "loads/modLoads.h"
#include "reports/LoadsReportDispatch.h"
#include "shell/localUi.h"
#include "shell/DesignForm.h"
#include "shell/Quenlo.h"
#include "shell/QuenloLink.h"
#include "shell/ShellState.h"
#include "shell/frmTransferOptions.h"
#include "shell/localText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace quenlo {

LoadsWindow::LoadsWindow(Quenlo *main, QWidget *parent, const LoadsPanelRules &rules)
    : QWidget(parent), LoadsPanel(static_cast<LoadsForm &>(*this), rules), m_main(main)
{
    m_metricCheck = named(new QCheckBox(QStringLiteral("Metric On/Off")), QStringLiteral("MetricCheck"));
    connect(m_metricCheck, &QCheckBox::toggled, this, [this] { runHandler([this] { MetricCheck_Click(); }); });
}

bool LoadsWindow::MetricCheck() const { return m_metricCheck->isChecked(); }

void LoadsWindow::setMetricCheck(bool metricUnits)
{
    // A change runs the unit switch through the check box's own handling.
    m_metricCheck->setChecked(metricUnits);
}

void LoadsWindow::setMetricQuietly(bool metricUnits)
{
    const QSignalBlocker block(m_metricCheck);
    m_metricCheck->setChecked(metricUnits);
}

void LoadsWindow::Form_Activate()
{
    runUnlessRunning(m_activating, [this] { activated(); });
}

void LoadsWindow::closeEvent(QCloseEvent *event)
{
    bool keep = false;
    {
        const SaveSequence sequence(shellState());
        runHandler([this, &keep] { keep = CheckForSave(); });
    }
    if (keep) {
        event->ignore();
        return;
    }
    event->accept();
    // The design windows linked to this window, and only those, lose their link.
    if (ShellState *shell = shellState())
        runHandler([this, shell] { loadsWindowClosing(*shell, *this); });
}

void LoadsWindow::connectPanel()
{
    auto on = [this](auto *sender, auto signal, std::function<void()> handler) {
        connect(sender, signal, this, [this, handler] { runHandler(handler); });
    };
    on(LOOpenCommand, &QPushButton::clicked, [this] { LOOpenCommand_Click(); });
    on(LOSaveCommand, &QPushButton::clicked, [this] { LOSaveCommand_Click(); });
    on(LOImportCommand, &QPushButton::clicked, [this] { LOImportCommand_Click(); });
    on(LOPrintCommand, &QPushButton::clicked, [this] { printZones(); });
    for (int i = 0; i <= 1; ++i)
        on(LOEqvHoursCommand[size_t(i)], &QPushButton::clicked, [this, i] { eqvHoursCommand(i); });

    on(LOZoneReferenceText, &QLineEdit::textChanged, [this] { referenceChanged(); });
    on(LOPumpNameText, &QLineEdit::textChanged, [this] { pumpNameChanged(); });
    for (int mode = 0; mode <= 1; ++mode) {
        on(LOHoursText[size_t(mode)], &QLineEdit::textChanged, [this, mode] { hoursChanged(mode); });
        LOHoursText[size_t(mode)]->installEventFilter(this);
    }
    for (const auto &[kind, count] : numericBoxes())
        for (int i = 0; i < count; ++i) {
            on(boxOf(kind, i), &QLineEdit::textChanged, [this, k = kind, i] { numericBoxChanged(k, i); });
            boxOf(kind, i)->installEventFilter(this);
        }

    on(LOSelectCommand, &QPushButton::clicked, [this] { LOSelectCommand_Click(); });
    on(LODetailsCommand, &QPushButton::clicked, [this] { LODetailsCommand_Click(); });
    on(LOClearPumpsCommand, &QPushButton::clicked, [this] { LOClearPumpsCommand_Click(); });
    on(LOSelectPumpCommand, &QPushButton::clicked, [this] { LOSelectPumpCommand_Click(); });
    on(LOCancelCommand, &QPushButton::clicked, [this] { LOCancelCommand_Click(); });
    on(LOReturnCommand, &QPushButton::clicked, [this] { LOReturnCommand_Click(); });
    // A pick by the user; the entries and texts the window sets itself are no pick.
    connect(LOMfgCombo, &QComboBox::activated, this, [this] { runHandler([this] { LOMfgCombo_Click(); }); });
    connect(LOSeriesCombo, &QComboBox::activated, this, [this] { runHandler([this] { LOSeriesCombo_Click(); }); });
}

bool LoadsWindow::panelBoxLeft(const QObject *watched)
{
    return dispatchBoxLeft(watched, [this](const std::function<void()> &left) { runHandler(left); });
}

void LoadsWindow::loadLists()
{
    {
        const SettingUnitsScope guard(settingUnits);
        InitializeHeatPumpLists();
        InitializeVariables();
    }
    applyLocalFonts(this);
}

void LoadsWindow::disableZoneCommands()
{
    LOSaveCommand->setEnabled(false);
    LOPrintCommand->setEnabled(false);
    LOImportCommand->setEnabled(false);
}

void LoadsWindow::reserveUnitCaptionWidths()
{
    const auto reserve = [](QLabel *label, const QStringList &texts) {
        int width = 0;
        for (const QString &t : texts)
            width = std::max(width, label->fontMetrics().horizontalAdvance(t));
        label->setMinimumWidth(width + 4);
    };
    for (const LoadsUnitLabel &row : loadsUnitLabelTable())
        if (auto *label = findChild<QLabel *>(QLatin1String(row.control));
            label && (!row.zoneManagerOnly || isZoneManager()))
            reserve(label, {loadsText(row.english), loadsText(row.metric)});
    reserve(LOSpecLabel[5], {localText(2109), localText(2110)});
    reserve(LOFlowRateUnitsLabel, {localText(2209), localText(2210)});
}

void LoadsWindow::TransferCall(int id)
{
    if (id == designLinkID)
        return;
    if (m_main)
        m_main->TransferCall(designLinkID);
    else if (const ShellState *shell = shellState())
        transferCall(*shell, designLinkID);
}

bool LoadsWindow::CheckForSave() { return SaveZonesQuery(*this); }

void LoadsWindow::LOSaveCommand_Click() { WriteZoneFile(*this); }

void LoadsWindow::LOOpenCommand_Click()
{
    if (CheckForSave())
        return;
    LOOpenZoneFile(workingFileCheck, workingZoneDirectory, workingZoneFile);
}

int LoadsWindow::selectedZone() const
{
    const QListWidget *list = LOZoneList();
    for (int i = 0; list && i < list->count(); ++i)
        if (list->item(i)->isSelected())
            return i;
    return -1;
}

void LoadsWindow::runHandler(const std::function<void()> &handler)
{
    runGuarded(handler, [this](const QString &text) { showMessage(text, QMessageBox::Critical, applicationTitle()); });
}

int LoadsWindow::askZoneFileSave()
{
    const QWidget *save = loadsControl(QStringLiteral("LOSaveCommand"));
    if (!save || !save->isEnabledTo(this))
        return kAnswerNo;
    ShellState *shell = shellState();
    switch (askQuestion(localText(1206), applicationTitle(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        QMessageBox::NoIcon)) {
    case QMessageBox::Yes:
        LOSaveCommand_Click();
        zoneSaveCancelled = false;
        if (save->isEnabledTo(this)) {
            showMessage(localText(1207), QMessageBox::Warning, applicationTitle());
            zoneSaveCancelled = true;
            if (shell)
                shell->saveCancelled = true;
        }
        return kAnswerYes;
    case QMessageBox::No:
        return kAnswerNo;
    default:
        showMessage(localText(1207), QMessageBox::Warning, applicationTitle());
        if (shell)
            shell->saveCancelled = true;
        return kAnswerCancel;
    }
}

void LoadsWindow::eqvHoursCommand(int index)
{
    if (index == 0) {
        if (m_main)
            m_main->mnuEqvHours_Click();
        return;
    }
    if (!m_main || zoneNumber == 0)
        return;
    ShellState &shell = m_main->state();
    const auto fromCalculator = [this, &shell] {
        // Which mode the calculator's peak and hours go to.
        frmTransferOptions mode(shell.TransferOption, m_main);
        mode.moveOptions(500, 1500);
        m_main->runOptionDialog(mode);
        if (shell.TransferOption != kOptionCancelled)
            m_main->TransferEqvHourCalcValues(*this);
    };
    if (shell.frmEqvHoursCalcExists && shell.frmImport1Exists) {
        frmTransferOptions source(shell.TransferOption, m_main);
        source.lblTransferSelect(0)->setText(localText(2835) + u':');
        source.plainOptions();
        source.optMode(0)->setText(localText(1038));
        source.optMode(1)->setText(localText(1501));
        m_main->runOptionDialog(source);
        if (shell.TransferOption == 0)
            fromCalculator();
        else if (shell.TransferOption == 1)
            m_main->TransferValuesFromImport1ToLoadsModule(*this);
    } else if (shell.frmEqvHoursCalcExists) {
        fromCalculator();
    } else if (shell.frmImport1Exists) {
        m_main->TransferValuesFromImport1ToLoadsModule(*this);
    }
}

void LoadsWindow::printZones()
{
    ZoneReportInput input;
    for (const Zone &zone : zonesInUse())
        input.zones.append(zone);
    if (const QListWidget *list = LOZoneList())
        for (int i = 0; i < list->count(); ++i)
            input.zoneListLines.append(list->item(i)->text());
    input.project = static_cast<const ProjectInfo &>(*this);
    input.metric = metric();
    const QWidget *days = loadsControl(QStringLiteral("LODaysperWeekText"));
    input.showHours = days && !days->isHidden();
    if (const auto *inlet = qobject_cast<QLineEdit *>(loadsControl(QStringLiteral("LOInletTempText_0"))))
        input.inletCoolingText = inlet->text();
    if (const auto *inlet = qobject_cast<QLineEdit *>(loadsControl(QStringLiteral("LOInletTempText_1"))))
        input.inletHeatingText = inlet->text();
    LoadsReportDispatch(this, input, LOPrintOption);
}

} // namespace quenlo
