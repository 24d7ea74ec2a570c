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
//
// Writing a box: what a file or the user gave, and every unit switch, is written with
// writeText (under settingUnits: the stored value keeps its precision). A value the window
// sets itself (a list choice's table values, a reset or replacement, a computed or derived
// value) is written with proposeText: the box's change rule runs on the text and stores
// the value read back from it, so what a box shows is what the window stores (an inner
// diameter of 0.742 shows and stores 0.74). readBackShown() does that for every box a new
// window shows its built-in defaults in (no defaults file was read). Under settingUnits
// (a unit switch, a file shown) a proposal stores nothing.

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

    // A new window without a defaults file: every input box of the page, in the order the
    // page shows them, takes the value read back from its shown text.
    virtual void readBackShown() { }

protected:
    // The window's unit system at the moment of the call.
    bool metric() const;
    // The window's guard flag: set while code rewrites the inputs.
    bool &settingUnits() const;
    // Runs a handler under the window's handler guard.
    void run(const std::function<void()> &handler) const;
    // Writes a box under settingUnits, so its change handler stores nothing.
    void writeText(QLineEdit *edit, const QString &text) const;
    // Writes a value the page sets itself: the box's change handler stores what reads back.
    void proposeText(QLineEdit *edit, const QString &text) const;
    // The box's shown text read back as if written from empty.
    void readBack(QLineEdit *edit) const;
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
    // stored, one out of range replaced by the rule's replacement, proposed in the box,
    // then the results are marked stale; a text that is not a number stores 0 (repaired
    // when the box loses the focus) and one too large changes nothing, neither marked.
    void takeEntry(const PageNumberRule &rule, QLineEdit *edit, double &stored) const;
    // The leaving rule of a box whose 0 is no usable value: the rule's replacement is
    // proposed in the box, and the results are marked stale.
    void replaceZero(const PageNumberRule &rule, QLineEdit *edit, double &stored) const;

private:
    DesignWindow &m_window;
    std::function<void()> m_markStale;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace quenlo
