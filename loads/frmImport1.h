#pragma once
// The monthly loads importer: a year of monthly total and peak loads per mode, read from a
// Trane load export, typed cell by cell or pasted from the clipboard, with the annual
// figures, the monthly load factors (the design month's in bold) and the equivalent
// full-load hours of the mode shown. The main window hands its tables on to the zones and
// to the equivalent-hours calculator. The arithmetic is in frmImport1Loads.h.

#include "loads/frmImport1Loads.h"
#include "shell/Import1Form.h"

#include <QPointer>
#include <QWidget>

#include <array>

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
    void importFileChanged() override;
    // Shows mode index (0 cooling, 1 heating) from the shell's tables.
    void cmdCoolHeat_Click(int index) override;
    void cmdImport_Click(int index);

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
    void ReadImportFile();
    // The core table into the shell's tables, which the transfers read.
    void publish();
    void startEdit(ImportColumn column, int month);
    void editChanged();
    void finishEdit();
    void report(const QString &text);

    QPointer<Quenlo> m_main;
    MonthlyLoadsTable m_table;
    bool m_settingText = false;
    ImportColumn m_editColumn = ImportColumn::Total;
    int m_editMonth = -1;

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
