#include "design/common/designPage.h"

#include "design/common/designWindow.h"
#include "shell/widgetHelpers.h"

#include <QVBoxLayout>

namespace quenlo {

DesignPage::DesignPage(DesignWindow &window, const QString &objectName, std::function<void()> markStale)
    : m_window(window), m_markStale(std::move(markStale))
{
    setObjectName(objectName);
    m_layout = new QVBoxLayout(this);
}

bool DesignPage::metric() const { return m_window.MetricCheck(); }

bool &DesignPage::settingUnits() const { return m_window.settingUnits; }

void DesignPage::run(const std::function<void()> &handler) const { m_window.runHandler(handler); }

void DesignPage::writeText(QLineEdit *edit, const QString &text) const
{
    setTextGuarded(m_window.settingUnits, edit, text);
}

void DesignPage::markStale() const
{
    if (m_markStale)
        m_markStale();
}

Quenlo *DesignPage::mainWindow() const { return m_window.mainWindow(); }

} // namespace quenlo
