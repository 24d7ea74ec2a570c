#include "design/common/designWindow.h"

#include "design/common/designPage.h"
#include "reports/PrintProgress.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPreview.h"
#include "shell/Quenlo.h"
#include "shell/modFun.h"
#include "shell/prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>

namespace quenlo {

DesignWindow::DesignWindow(Quenlo *main, QWidget *parent) : QWidget(parent), m_main(main)
{
    // Owned from the start: a constructor that fails later (a project that cannot be read)
    // must not leave it behind.
    m_metricCheck = named(new QCheckBox(QStringLiteral("Metric On/Off"), this), QStringLiteral("MetricCheck"));
    connect(m_metricCheck, &QCheckBox::toggled, this, [this] { runHandler([this] { MetricCheck_Click(); }); });
}

bool DesignWindow::MetricCheck() const { return m_metricCheck && m_metricCheck->isChecked(); }

void DesignWindow::setMetricCheck(bool metricUnits)
{
    if (MetricCheck() == metricUnits)
        return;
    m_metricCheck->setChecked(metricUnits); // runs MetricCheck_Click
}

void DesignWindow::setMetricQuietly(bool metricUnits)
{
    const QSignalBlocker block(m_metricCheck);
    m_metricCheck->setChecked(metricUnits);
}

void DesignWindow::Form_Activate()
{
    runUnlessRunning(m_activating, [this] { activated(); });
}

void DesignWindow::closeEvent(QCloseEvent *event)
{
    // A step that fails keeps the window open: nothing is discarded unasked.
    bool stays = true;
    const SaveSequence sequence(m_main ? &m_main->state() : nullptr);
    runHandler([this, &stays] { stays = !closingStep(); });
    if (stays)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

Quenlo *DesignWindow::mainWindow() const { return m_main; }

bool DesignWindow::openCall() const { return m_main && m_main->state().openCall; }

void DesignWindow::message(const QString &text, QMessageBox::Icon icon) { ask(text, QString(), QMessageBox::Ok, icon); }

QMessageBox::StandardButton DesignWindow::ask(const QString &text, const QString &title,
                                              QMessageBox::StandardButtons buttons, QMessageBox::Icon icon)
{
    if (m_main)
        return m_main->messageBox(text, title, buttons, icon, this);
    return prompt(text, title, buttons, icon, this);
}

void DesignWindow::runHandler(const std::function<void()> &handler)
{
    runGuarded(handler, [this](const QString &text) { message(text, QMessageBox::Critical); });
}

QWidget *DesignWindow::newLinkLights() { return newLinkLightRow(m_linkLights); }

void DesignWindow::showLinkLight(int index, bool on)
{
    if (index >= 0 && index < static_cast<int>(m_linkLights.size()) && m_linkLights[std::size_t(index)])
        m_linkLights[static_cast<std::size_t>(index)]->setVisible(on);
}

void DesignWindow::printReport(const std::function<report::Document(bool detailed)> &build)
{
    const int option = m_main ? m_main->state().PrintOption : kOptionCancelled;
    if (option != 0 && option != 1)
        return;
    QWidget *owner = m_main ? m_main->window() : window();
    ReportDbResult rows;
    QString caption;
    ReportPreviewWindow *preview = nullptr;
    try {
        report::Document doc = build(option == 1);
        caption = doc.layout.caption;
        PrintProgress progress(this, caption);
        // The layouts are bound to the report database's project command: the report
        // shows only when it runs, its project band once per project row.
        rows = readProjectRows(doc.data.projects);
        if (rows)
            preview = prepareReport(std::move(doc), owner, progress.progress());
    } catch (const std::exception &e) {
        message(QStringLiteral("The report could not be printed: %1").arg(QString::fromUtf8(e.what())),
                QMessageBox::Warning);
        return;
    }
    // A damaged database was replaced on the way, or the report's own database stood in
    // for a file that could not be used: said once, as the zone reports say it.
    if (!rows.notice.isEmpty())
        ask(rows.notice, caption, QMessageBox::Ok, QMessageBox::Information);
    if (!rows) {
        message(rows.message, QMessageBox::Warning);
        return;
    }
    if (preview)
        preview->show();
}

bool DesignWindow::reportFileStep(bool ok, const QString &error)
{
    if (!ok)
        message(error, QMessageBox::Warning);
    return ok;
}

void DesignWindow::openPipeTables()
{
    // The locale's own page: its suffix (string 1101) names the Russian pages "_RU.".
    if (m_main)
        m_main->openBrowserWindow(m_main->localeTablePath(QStringLiteral("PipeTables")));
}

DesignWindow::~DesignWindow() { detachChildren(); }

void DesignWindow::detachChildren()
{
    // The pages outlive the window's state (they are children, deleted last) and watch
    // their boxes too: a box that loses the focus while the window goes must reach none.
    const QList<QObject *> children = findChildren<QObject *>();
    QList<QObject *> watchers{this};
    for (QObject *child : children)
        if (dynamic_cast<DesignPage *>(child))
            watchers << child;
    for (QObject *child : children)
        for (QObject *watcher : watchers) {
            child->removeEventFilter(watcher);
            child->disconnect(watcher);
        }
}

void DesignWindow::setCalculateButton(QPushButton *button, const QColor &staleColour, bool fillBackground)
{
    m_calculateButton = button;
    m_staleColour = staleColour;
    m_fillStaleBackground = fillBackground;
}

void DesignWindow::setCalculateButtonStale(bool stale)
{
    m_stale = stale;
    if (!m_calculateButton)
        return;
    if (stale) {
        QPalette p = m_calculateButton->palette();
        p.setColor(QPalette::Button, m_staleColour);
        m_calculateButton->setPalette(p);
        if (m_fillStaleBackground)
            m_calculateButton->setAutoFillBackground(true);
    } else {
        m_calculateButton->setPalette(QPalette()); // the system button face
    }
}

void DesignWindow::raiseWindow(QWidget *window) const
{
    if (!m_main || !window)
        return;
    if (QMdiSubWindow *sub = m_main->subWindowOf(window))
        sub->raise();
}

} // namespace quenlo
