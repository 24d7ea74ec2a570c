#pragma once
// The two report option dialogs: which zone report a loads window prints, and whether a
// design window prints its concise or its detailed report. Closing either by its close
// box is Cancel.

#include <QDialog>
#include <QList>

class QRadioButton;

namespace quenlo {

// The zone report choice: OK stores the option's index + 1 (1 Concise Form ... 5 Names),
// Cancel and the close box store 0. Opens on "Concise Form" every time.
class frmZNOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmZNOptions(QWidget *parent = nullptr);
    int LOPrintOption() const { return m_choice; }

    // Shows the dialog modally over parent's window and returns the stored value.
    static int ask(QWidget *parent);

private:
    QList<QRadioButton *> m_options;
    int m_choice = 0;
};

// The project report choice: OK stores the selected index (0 concise, 1 detailed), or
// leaves the current value when none is selected; Cancel and the close box store 100.
// Opens with the current choice selected.
class frmPROptions : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kCancelled = 100;

    explicit frmPROptions(int current, QWidget *parent = nullptr);
    int PrintOption() const { return m_choice; }

    static int ask(QWidget *parent, int current);

private:
    QList<QRadioButton *> m_options;
    int m_choice = kCancelled;
};

// Makes frmPROptions the project report option dialog of the main window's File > Print.
void registerReportDialogs();

// Places a dialog of w x h twips over the middle of the main window, raised by a tenth of
// its height.
void placeOverMainWindow(QDialog &dialog, QWidget *parent, int widthTwips, int heightTwips, bool fixedSize);

} // namespace quenlo
