#pragma once
// The monthly loads importer: a year of monthly total and peak loads per mode, read from a
// Trane load export, typed cell by cell or pasted from the clipboard, with the annual
// figures, the monthly load factors (the design month's in bold) and the equivalent
// full-load hours of the mode shown. Its Modify button fills the equivalent-hours
// calculator with the shown mode; the main window hands its tables on to the zones. The
// arithmetic is in frmImport1Loads.h.

#include "loads/frmImport1Loads.h"
#include "shell/Import1Form.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quenlo {

class Quenlo;

class frmImport1 : public QWidget, public Import1Form
{
    Q_OBJECT
public:
    explicit frmImport1(Quenlo *main = nullptr, QWidget *parent = nullptr);

    bool MetricCheck() const override;
    void setMetricCheck(bool metric) override;
    // The unit switch: the table shown again in the new units.
    void MetricCheck_Click() override;
    // The window was asked for again: the new file name and type show at the next
    // redisplay.
    void importFileChanged() override;
    // Activation: no project commands while the importer is in front; the Units menu
    // follows its MetricCheck.
    void Form_Activate() override;
    // Shows mode index (0 cooling, 1 heating) from the shell's tables.
    void cmdCoolHeat_Click(int index) override;
    // 0 Clear, 1 Close, 2 read a Trane export, 3 paste a table, 4 Modify (the shown mode
    // into the equivalent-hours calculator).
    void cmdImport_Click(int index);
    // Reads a Trane export chosen in the open dialog; a refused or damaged file changes
    // nothing and says why. Does not redisplay.
    void ReadImportFile();

    // The shown mode: 0 while the Cooling button is bold.
    int shownMode() const;
    const MonthlyLoadsTable &table() const { return m_table; }

    // The Open dialog of a load export; empty when cancelled (tests answer it).
    virtual QString chooseImportFile();
    // The text a paste takes (the clipboard; tests answer it).
    virtual QString pastedText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void InitializeImportVariables();
    void ShowImportCaptions();
    void ShowImportTable();
    // The core table into the shell's tables, which the transfers read.
    void publish();
    void placeWindow();
    void closeWindow();

    // The table's one edit box. It belongs to the cell it was last opened over (none
    // before the first), also while hidden.
    void openCell(ImportColumn column, int month);
    void txtImport1_Change();
    void txtImport1_LostFocus();
    void txtImport1_Enter();
    // Ctrl+V: a column from the edited month down. False when the text holds no line.
    bool PasteImportColumn();
    QLabel *editedLabel() const;
    void setEditText(const QString &text);
    void runHandler(const std::function<void()> &handler);
    void report(const QString &text);

    QPointer<Quenlo> m_main;
    MonthlyLoadsTable m_table;
    bool m_settingText = false;
    // True while a commit redisplays, so the edit box stays over its cell.
    bool keepEditBox = false;
    bool m_activating = false;
    ImportColumn m_editColumn = ImportColumn::Total;
    int m_editMonth = -1; // -1: the box stands over no cell

    QGroupBox *fraImport = nullptr;
    std::array<QLabel *, 11> lblTitle{};
    std::array<QLabel *, 15> lblEqvHours{};
    std::array<QLabel *, 13> lblTotal{};
    std::array<QLabel *, 13> lblPeak{};
    std::array<QLabel *, 12> lblPLF{};
    QLabel *lblHours = nullptr;
    std::array<QPushButton *, 5> cmdImport{};
    std::array<QPushButton *, 2> cmdCoolHeat{};
    QCheckBox *m_metricCheck = nullptr;
    QLineEdit *txtImport1 = nullptr;
};

} // namespace quenlo
