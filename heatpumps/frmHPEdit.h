#pragma once
// The heat pump library editor: the one writer of the heat pump library. It lists the
// manufacturers and their series, maintains them through its information frame, and
// shows and edits the pumps of one series at a time, with their rated points, the fits
// of their performance curves and a test calculation.
//
// The numeric work and the library updates live in quenlo_heatpumps_core; this window
// holds the state, shows it and hands requests to the core. Nothing is changed in memory
// before the files a request needs were written.

#include "heatpumps/hpCoefficientView.h"
#include "heatpumps/hpEntry.h"
#include "heatpumps/hpFitting.h"
#include "heatpumps/hpLibrary.h"
#include "heatpumps/hpPumpList.h"
#include "platform/fileStamps.h"
#include "shell/MetricForm.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace quenlo {

class Quenlo;

class frmHPEdit : public QWidget, public MetricForm
{
public:
    explicit frmHPEdit(Quenlo *main = nullptr, QWidget *parent = nullptr);
    ~frmHPEdit() override;

    QString formName() const override { return QStringLiteral("frmHPEdit"); }
    bool MetricCheck() const override;
    void setMetricCheck(bool metric) override;
    void MetricCheck_Click() override;

    // Reads the pump list and rebuilds the three selectors.
    void FillManufacturerCombos();
    // Shows pump i of the series in every field (stores nothing, marks nothing).
    void ShowPump(int i);

    // What the window holds, for its callers and tests.
    const PumpEditorLibrary &library() const { return m_library; }
    SeriesPosition currentIndex() const { return m_current; }
    const SeriesPumps &seriesPumps() const { return m_series; }
    InfoFrameMode infoFrameMode() const { return m_infoMode; }
    const TestInputs &testInputs() const { return m_test; }
    const TestResults &testResults() const { return m_results; }
    // The panel in front: "NoInfoPicture", "PumpInfoPicture" or "PumpDataPicture".
    QString panelInFront() const;
    bool unsaved() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct EntryBox
    {
        EntryField field;
        int index;
    };

    // ---- building
    QWidget *buildSelectors();
    QWidget *buildNoInfoPanel();
    QWidget *buildInfoPanel();
    QWidget *buildDataPanel();
    QWidget *buildGeneralTab();
    QWidget *buildSourceTab(int mode);
    QWidget *buildCorrectionTab(int kind);
    QWidget *buildTestTab();
    QLineEdit *entryBox(EntryField field, int index);
    QLineEdit *coefficientBox(const char *name, int index);
    QLabel *caption(const char *name, int index, int textId);
    QPushButton *commandButton(const QString &name, const QString &text, const std::function<void()> &onClick);
    void SetFormCaptions();
    void SetPumpInfoFrameVariables();
    void SetUnitLabels();

    // ---- helpers
    template <class W>
    W *ctl(const QString &name) const;
    QLineEdit *box(EntryField field, int index) const;
    pump *selectedPump() const;
    int selectedIndex() const;
    void runHandler(const std::function<void()> &handler);
    void message(const QString &text, int icon = 1);
    void setUnsaved(bool on);
    void setStale(QPushButton *button, bool stale);
    bool isStale(const QPushButton *button) const;
    void showPanel(const QString &name, bool insideInfo = false);
    void enableListCommands(bool on);
    void rebuildManufacturerSelectors();
    void selectPump(int i);
    // Lists the pumps of a series just read (or none) and shows the first on the first page.
    void showPumpList(const std::vector<std::shared_ptr<pump>> &pumps);
    void showCoefficients();
    void showFlowFactors(int mode);
    void showTestResults();
    void setTypeLabels(qint16 type);
    QString shownText(EntryField field, double stored) const;
    // Reads a series file; false (message shown) when it is missing or damaged.
    bool loadSeries(const QString &fileName, bool *missing = nullptr);
    // The save question of a changed pump set: false when the user cancelled or the save failed.
    bool askToSave();
    bool saveSeries();
    // False when one of the files changed on disk since the editor read or wrote it and
    // the user chose not to replace it (empty paths are skipped).
    bool mayReplaceLibraryFiles(const QStringList &paths);

    // ---- handlers
    void MfgCombo_Click();
    void SeriesCombo_Click();
    void FillSeriesCombo(const QString &mfgText);
    void SelectMfgCombo_Click();
    void FillPumpInfoFrame();
    void ProceedCommand_Click();
    void CancelCommand_Click();
    void SeriesInfoText_LostFocus(int index);
    void PumpNamesList_Click();
    void PumpModelText_Change();
    void PumpTypeOption_Click();
    void NewCommand_Click();
    void CopyCommand_Click();
    void RemoveCommand_Click();
    void ReorderCommand_Click();
    void ClearCommand_Click();
    void SaveCommand_Click();
    void EditSeriesCommand_Click();
    void DeleteSeriesCommand_Click();
    void ExitCommand_Click();
    void CalculateCoefficientsCommand_Click(int mode);
    void CoefficientsCalculateCommand_Click(int kind);
    void TestCommand_Click();
    void cmdZeroZap_Click(int index);
    void entryChanged(EntryField field, int index);
    void entryLeft(EntryField field, int index);

    QPointer<Quenlo> m_main;
    PumpEditorLibrary m_library;
    // Why the pump list on disk could not be read; while set, no change may replace it.
    QString m_listUnreadable;
    // What the editor last read from or wrote to the pump list and the series files: one
    // changed on disk since is replaced only when the user says so.
    FileStamps m_stamps;
    SeriesPumps m_series;
    SeriesPosition m_current{0, 0};
    int m_selectedMfg = 0;
    InfoFrameMode m_infoMode = InfoFrameMode::NewManufacturer;
    TestInputs m_test;
    TestResults m_results;
    CoefficientView m_coefficients{};
    bool m_updatingForm = false;
    bool m_unitSwitching = false;
    bool m_selecting = false;
    QHash<const QObject *, EntryBox> m_entryBoxes;

    QCheckBox *m_metricCheck = nullptr;
    QComboBox *m_mfgCombo = nullptr;
    QComboBox *m_seriesCombo = nullptr;
    QComboBox *m_selectMfgCombo = nullptr;
    QStackedWidget *m_panels = nullptr;
    QWidget *m_insideInfo = nullptr;
    QListWidget *m_pumpNames = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_noPumpsLabel = nullptr;
    QPushButton *m_saveCommand = nullptr;
    QPushButton *m_testCommand = nullptr;
    std::array<QPushButton *, 2> m_sourceCalculate{};
    std::array<QPushButton *, 2> m_loadCalculate{};
    std::array<QRadioButton *, 2> m_typeOption{};
    std::array<QLineEdit *, 5> m_addressText{};
    std::array<QLineEdit *, 2> m_seriesText{};
    QDateEdit *m_datePicker = nullptr;
};

} // namespace quenlo
