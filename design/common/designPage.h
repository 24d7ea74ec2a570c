#pragma once
// The base of the pages a design window shares with the other design windows. A page
// owns its controls, reads and writes the window's values through a plain record of
// references, redisplays in the window's unit system (MetricCheck) and runs its handlers
// under the window's handler guard.
//
//   DesignPage(window, objectName, markStale)
//     window     the design window that holds the page; it must outlive the page.
//     objectName the page's own objectName ("FLPage", "SOPage").
//     markStale  what the window does when an input the calculation uses changed (its
//                markResultsStale).
//
// A window adds extra controls to a page by deriving from it: pageLayout() is the page's
// outer column, and the derived page connects its controls through run().

#include "design/common/pageInputs.h"

#include <QMessageBox>
#include <QWidget>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace quenlo {

class DesignWindow;
class Quenlo;

class DesignPage : public QWidget
{
public:
    DesignPage(DesignWindow &window, const QString &objectName, std::function<void()> markStale);

protected:
    // The window's unit system at the moment of the call.
    bool metric() const;
    // The window's guard flag: set while code rewrites the inputs.
    bool &settingUnits() const;
    // Runs a handler under the window's handler guard.
    void run(const std::function<void()> &handler) const;
    // Writes a box under settingUnits, so its change handler stores nothing.
    void writeText(QLineEdit *edit, const QString &text) const;
    void markStale() const;
    // A message through the window's message boxes (or the prompt hook of a window on its own).
    void message(const QString &text, QMessageBox::Icon icon) const;
    // The main window, null for a window standing on its own.
    Quenlo *mainWindow() const;
    // The main window is opening a project into the window.
    bool openCall() const;
    // The locale's pipe table page in the browser window.
    void openPipeTables() const;
    QVBoxLayout *pageLayout() const { return m_layout; }
    // The change rule of a number box (nothing while settingUnits is set): an entry is
    // stored, one out of range replaced by the rule's replacement and the box rewritten,
    // then the results are marked stale; a text that is not a number stores 0 (repaired
    // when the box loses the focus) and one too large changes nothing, neither marked.
    void takeEntry(const PageNumberRule &rule, QLineEdit *edit, double &stored) const;
    // The leaving rule of a box whose 0 is no usable value: the rule's replacement is
    // stored and shown, and the results are marked stale.
    void replaceZero(const PageNumberRule &rule, QLineEdit *edit, double &stored) const;

private:
    DesignWindow &m_window;
    std::function<void()> m_markStale;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace quenlo
