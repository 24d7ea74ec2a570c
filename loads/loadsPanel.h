#pragma once
// The loads panel both loads windows show: the design water conditions row, the zone file
// buttons, the zone's design-day loads, hours and days, and the heat pump area (the
// specifications, the selection screen and the load-side details that cover it). It owns
// those controls (objectName = the member's name, arrays "Name_i"), builds them for the
// average block window or the zone manager, and turns what is typed into their number
// boxes into the selected zone's stored values (English units).
//
// The two windows type a few boxes differently; LoadsPanelRules holds those differences.

#include <QString>

#include <array>
#include <functional>
#include <utility>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QPushButton;
class QWidget;

namespace quenlo {

class LoadsForm;
struct MiniPump;
struct Zone;

// The number boxes of the panel, by what they hold.
enum class LoadsBox { Gains, Days, LoadTemp, Capacity, Power, COP, Flow, PLF, LoadFlow };

// How a window's number boxes differ.
struct LoadsPanelRules
{
    // The zone manager: its extra buttons, load-side flows and nominal flow.
    bool zoneManager = false;
    // An unreadable load-side temperature stores the -1 marker its leaving replaces (else 0).
    bool loadTempMarker = false;
    // The pattern of a part-load factor put back to 0 or 1 while it is typed.
    const char16_t *plfResetPattern = u"###0.00";
    // A typed part-load factor makes the pump a custom one.
    bool plfMarksCustom = false;
    // Leaving a pump box that holds 0 writes its zero text as an edit of its own (it marks
    // the pump custom) rather than under the guard.
    bool zeroRewriteIsEdit = false;
    // What negative hours are shown as once put back to 0.
    const char16_t *negativeHoursPattern = u"###0";
};

class LoadsPanel
{
public:
    LoadsPanel(LoadsForm &form, const LoadsPanelRules &rules);
    virtual ~LoadsPanel() = default;
    LoadsPanel(const LoadsPanel &) = delete;
    LoadsPanel &operator=(const LoadsPanel &) = delete;

    // A small square button showing an icon.
    static QPushButton *newIconButton(const QString &name, const QIcon &icon);

    // The number box of a kind and element; null for one the window has not.
    QLineEdit *boxOf(LoadsBox kind, int index) const;
    // Every number box kind with its element count (0 for kinds the window has not).
    std::array<std::pair<LoadsBox, int>, 9> numericBoxes() const;

    // ---- typed values into the selected zone
    void numericBoxChanged(LoadsBox kind, int index);
    void numericBoxLeft(LoadsBox kind, int index);
    void referenceChanged();
    void pumpNameChanged();
    void hoursChanged(int mode);
    void hoursLeft(int mode);
    // The custom check: the pump becomes a custom one, without maker or series.
    void customPumpClicked();
    // A typed pump value: the check set (its handling runs when it was clear).
    void markCustom();
    void enableSave();
    // Focus-out of a panel box (hours or a number box): runs its leaving through `run`.
    // False when `watched` is none of them.
    bool dispatchBoxLeft(const QObject *watched, const std::function<void(const std::function<void()> &)> &run);

    // A temperature in the shown unit, "###0.0".
    QString shownTemperature(double fahrenheit) const;
    // Writes a text into one of the panel's boxes without its change handling.
    void writeGuarded(QLineEdit *box, const QString &text);

protected:
    // ---- building (each returns its part; the window places it)
    // The design entering water temperatures and loop flow.
    QGridLayout *buildConditionsRow();
    // Open, Save, Import, Print, the working zone file, the link lights, then `extra` when
    // given and the metric check.
    QHBoxLayout *buildFileButtonsRow(QCheckBox *metricCheck, QWidget *extra = nullptr);
    // The zone list with the zone buttons is the window's; this creates the list.
    QListWidget *buildZoneList();
    QGroupBox *buildZoneFrame();

    // A part-load factor was typed (the average block window re-rates when it is left).
    virtual void partLoadEdited() { }
    // A part-load factor box was left; `rewritten` when leaving wrote its zero.
    virtual void partLoadLeft(bool /*rewritten*/) { }

public:
    // ---- controls (objectName = the member's name; arrays "Name_i")
    std::array<QLabel *, 8> imgLinkLight{};
    std::array<QLineEdit *, 2> LOInletTempText{};
    QLineEdit *FLFlowRateText = nullptr;
    QLabel *LOFlowRateLabel = nullptr;
    QLabel *LOFlowRateUnitsLabel = nullptr;
    std::array<QLabel *, 6> LOSpecLabel{};

    QPushButton *LOOpenCommand = nullptr;
    QPushButton *LOSaveCommand = nullptr;
    QPushButton *LOImportCommand = nullptr;
    QPushButton *LOPrintCommand = nullptr;
    QLabel *LOWorkingZoneLabel = nullptr;

    QListWidget *m_zoneList = nullptr;
    QPushButton *LONewCommand = nullptr;
    QPushButton *LOClearCommand = nullptr;
    QLabel *LONoLoadsEnteredLabel = nullptr;
    QGroupBox *LOZoneFrame = nullptr;
    QGroupBox *LODesignLoadsFrame = nullptr;
    std::array<QLabel *, 3> LOLoadsLabel{};
    QLineEdit *LOZoneReferenceText = nullptr;
    std::array<QLabel *, 5> LOTimeOfDayLabel{};
    std::array<QLabel *, 4> LOGainsLabel{};
    std::array<QLineEdit *, 8> LOGainsText{};
    std::array<QLineEdit *, 2> LOHoursText{};
    QLineEdit *LODaysperWeekText = nullptr;
    std::array<QLabel *, 2> LODaysperWeekLabel{};
    std::array<QPushButton *, 2> LOEqvHoursCommand{};

    QGroupBox *LOSpecificationsFrame = nullptr;
    QGroupBox *LOSelectFrame = nullptr;
    QGroupBox *LODetailsFrame = nullptr;
    std::array<QLabel *, 2> LOPumpNameLabel{};
    QLineEdit *LOPumpNameText = nullptr;
    std::array<QLabel *, 2> LONumberOfUnitsLabel{};
    std::array<QLineEdit *, 2> LONumberOfUnitsText{};
    std::array<QLabel *, 2> LOHeatCoolLabel{};
    std::array<QLineEdit *, 2> LOCapacityText{};
    std::array<QLineEdit *, 2> LOPowerText{};
    std::array<QLineEdit *, 2> LOCOPText{};
    std::array<QLineEdit *, 2> LOFlowRateText{};
    std::array<QLineEdit *, 2> LOPLFText{};
    QCheckBox *LOCustomPumpCheck = nullptr;
    QPushButton *LOSelectCommand = nullptr;
    // Zone manager only.
    QPushButton *LOAutoSelectCommand = nullptr;
    QPushButton *LODetailsCommand = nullptr;
    QPushButton *LOClearPumpsCommand = nullptr;

    QComboBox *LOMfgCombo = nullptr;
    QComboBox *LOSeriesCombo = nullptr;
    QComboBox *LOPumpNameCombo = nullptr;
    QPushButton *LOSelectPumpCommand = nullptr;
    QPushButton *LOCancelCommand = nullptr;

    // The average block window has elements 0-5, 8 and 10 of the labels, 0-3 of the
    // load-side labels and unit labels, and no flows.
    std::array<QLabel *, 12> LODetailsLabel{};
    QLineEdit *LONominalFlowText = nullptr;
    QGroupBox *LOInletAirFrame = nullptr;
    QGroupBox *LOInletWaterFrame = nullptr;
    std::array<QLabel *, 10> LOInletLoadsLabel{};
    std::array<QLineEdit *, 4> LOInletLoadsTempText{};
    std::array<QLineEdit *, 4> LOInletLoadsFlowText{};
    std::array<QLabel *, 8> LOInletLoadsUnitsLabel{};
    QPushButton *LOReturnCommand = nullptr;

protected:
    // The selected zone and its pump (made when it has none), or null.
    Zone *selectedZoneRecord() const;
    MiniPump *selectedPump() const;

private:
    QGroupBox *buildSpecificationsFrame();
    QGroupBox *buildSelectFrame();
    QGroupBox *buildDetailsFrame();
    QGroupBox *buildBlockDetailsFrame();
    bool metric() const;

    LoadsForm &m_form;
    LoadsPanelRules m_rules;
};

} // namespace quenlo
