#include "design/common/designPage.h"

#include "design/common/designWindow.h"
#include "shell/widgetHelpers.h"

#include <QLineEdit>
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

void DesignPage::proposeText(QLineEdit *edit, const QString &text) const
{
    setTextProposed(m_window.settingUnits, edit, text);
}

void DesignPage::readBack(QLineEdit *edit) const { readBackShownText(m_window.settingUnits, edit); }

void DesignPage::markStale() const
{
    if (m_markStale)
        m_markStale();
}

void DesignPage::takeEntry(const PageNumberRule &rule, QLineEdit *edit, double &stored) const
{
    if (settingUnits())
        return;
    const PageEntry entry = pageReadEntry(rule, edit->text(), metric());
    switch (entry.status) {
    case PageEntryStatus::NotANumber:
        stored = 0.0;
        return;
    case PageEntryStatus::Overflow:
        return;
    case PageEntryStatus::OutOfRange:
        stored = rule.replacement;
        proposeText(edit, pageShownText(rule, stored, metric()));
        break;
    case PageEntryStatus::Accepted:
        stored = entry.value;
        break;
    }
    markStale();
}

void DesignPage::replaceZero(const PageNumberRule &rule, QLineEdit *edit, double &stored) const
{
    if (stored != 0.0)
        return;
    stored = rule.replacement;
    proposeText(edit, pageShownText(rule, stored, metric()));
    markStale();
}

void DesignPage::message(const QString &text, QMessageBox::Icon icon) const { m_window.message(text, icon); }

Quenlo *DesignPage::mainWindow() const { return m_window.mainWindow(); }

bool DesignPage::openCall() const { return m_window.openCall(); }

void DesignPage::openPipeTables() const { m_window.openPipeTables(); }

} // namespace quenlo
