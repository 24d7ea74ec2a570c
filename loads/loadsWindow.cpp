#include "loads/loadsWindow.h"

#include "shell/QuenloLink.h"
#include "shell/ShellState.h"

#include <QCheckBox>
#include <QCloseEvent>

namespace quenlo {

LoadsWindow::LoadsWindow(Quenlo *main, QWidget *parent) : QWidget(parent), m_main(main)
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

void LoadsWindow::runHandler(const std::function<void()> &handler)
{
    runGuarded(handler, [this](const QString &text) { showMessage(text, QMessageBox::Critical, applicationTitle()); });
}

} // namespace quenlo
