// The zone list operations, the zone display and the zone file commands shared by the
// zone manager and the average block loads window.

#include "loads/modLoads.h"

#include "engine/ModPumpsIO.h"
#include "engine/ownTexts.h"
#include "engine/units.h"
#include "platform/numbers.h"
#include "platform/fileStamps.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/LoadsForm.h"
#include "shell/Quenlo.h"
#include "shell/localUi.h"

#include <QGuiApplication>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <initializer_list>

namespace quenlo {

namespace {

// The buttons the zone list operations switch together.
constexpr std::initializer_list<const char *> kZoneManagerListButtons{"LOCopyCommand",        "LORemoveCommand",
                                                                      "LORenumberCommand",    "LOAutoSelectAllCommand",
                                                                      "LOUpdatePumpsCommand", "LOSummaryCommand"};
constexpr std::initializer_list<const char *> kListButtons{"LOClearCommand", "LOSaveCommand", "LOPrintCommand",
                                                           "LOImportCommand"};

QWidget *control(const LoadsForm &frm, const char *name) { return frm.loadsControl(QLatin1String(name)); }

QWidget *control(const LoadsForm &frm, const char *name, int index)
{
    return frm.loadsControl(controlName(name, index));
}

void setEnabled(const LoadsForm &frm, std::initializer_list<const char *> names, bool enabled)
{
    for (const char *name : names)
        if (QWidget *w = control(frm, name))
            w->setEnabled(enabled);
}

void setVisible(const LoadsForm &frm, const char *name, bool visible)
{
    if (QWidget *w = control(frm, name))
        w->setVisible(visible);
}

void setCaption(const LoadsForm &frm, const char *name, const QString &text)
{
    setControlCaption(control(frm, name), text);
}

void setCaption(const LoadsForm &frm, const char *name, int index, const QString &text)
{
    setControlCaption(control(frm, name, index), text);
}

// The button's own Enabled state, whatever its containers' state.
bool ownEnabled(const QWidget *w) { return w && !w->testAttribute(Qt::WA_ForceDisabled); }

// Selects item i alone and makes it the focused item; the window's own list handling
// then shows that zone.
void selectItem(QListWidget *list, int i) { list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect); }

QString untitledZoneFile() { return localText(1204) + QStringLiteral(".zon"); }

// The pump of a zone, or an empty one for an entry that holds none.
const MiniPump &pumpOf(const Zone &zone)
{
    static const MiniPump none;
    return zone.pump ? *zone.pump : none;
}

// The manufacturer and series of the window's active series, and the pump type of its
// first pump, read into row 1 of the pump table. A series without pumps, or one whose
// file cannot be read, leaves the type 0.
void takeActiveSeries(LoadsForm &frm, MiniPump &p)
{
    if (frm.activeSeries.isEmpty())
        return;
    for (int i = 0; i < frm.qnvMfgCount; ++i) {
        const PumpList *mfg = frm.manufacturer(i);
        if (!mfg || !mfg->mfgInfo)
            continue;
        const int seriesCount = std::clamp<int>(mfg->seriesCount, 0, decltype(mfg->seriesInfo)::upperBound + 1);
        for (int j = 0; j < seriesCount; ++j) {
            const std::shared_ptr<PumpSeriesInfo> series = mfg->seriesInfo(j);
            if (!series || frm.activeSeries != mfg->mfgInfo->mfgName + series->seriesName)
                continue;
            const FileOutcome read = ReadPumpSeriesFile(series->FileName, 1, frm);
            if (!read.ok())
                frm.showMessage(read.message, QMessageBox::Warning);
            else if (frm.pumpTable.size(1) > 0 && frm.pumpTable.columnUpperBound() >= 0 && frm.pumpTable(1, 0))
                p.pumpType = frm.pumpTable(1, 0)->pumpType;
            p.mfgName = mfg->mfgInfo->mfgName;
            p.seriesName = series->seriesName;
            break; // on with the next manufacturer
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// Zone list operations

void NewZone(LoadsForm &frm)
{
    QListWidget *list = frm.LOZoneList();
    if (!list)
        return;
    const int count = list->count();
    const bool zoneManager = frm.isZoneManager();
    // The average block window takes a new zone only into an empty list. The list is
    // judged empty by its count, not by the focused item, so a list that has lost its
    // focus never has its zones discarded here.
    if (!zoneManager && count > 0)
        return;
    if (count == 0) {
        if (zoneManager)
            setEnabled(frm, kZoneManagerListButtons, true);
        setEnabled(frm, kListButtons, true);
        frm.ReDimZoneList(0);
    } else {
        frm.ReDimPreserveZoneList(std::max(frm.getUBoundMvarZoneList() + 1, count));
    }

    Zone zone = makeCompleteZone();
    MiniPump &p = *zone.pump;
    zone.name = zoneListName(frm.zoneCount + 1);
    p.name = localText(2837);
    zone.days = 7;
    p.number = 1;
    p.customPump = 1;
    p.setNominalFlow(0);
    takeActiveSeries(frm, p);
    const ModeValues &loadTemp = p.pumpType == 0 ? frm.inletLoadAirTemp : frm.inletLoadWaterTemp;
    p.elt(0) = loadTemp(0);
    p.elt(1) = loadTemp(1);
    p.elf(0) = 0.0;
    p.elf(1) = 0.0;
    const QString name = zone.name;
    frm.ZoneList(count) = std::move(zone);

    list->addItem(name);
    selectItem(list, count);
    SelectZone(count, frm);
    ++frm.zoneCount;
    frm.zoneNumber = list->count();
    if (list->count() == 1) {
        frm.workingZoneFile = untitledZoneFile();
        setCaption(frm, "LOWorkingZoneLabel", frm.workingZoneFile);
    }
    setEnabled(frm, {"LOSaveCommand"}, true);
    if (!zoneManager)
        setEnabled(frm, {"LONewCommand"}, false);
}

void CopyZone(LoadsForm &frm)
{
    QListWidget *list = frm.LOZoneList();
    if (!list)
        return;
    const int count = list->count();
    const int sel = list->currentRow();
    if (sel < 0 || sel >= count)
        return; // nothing selected to copy
    frm.ReDimPreserveZoneList(std::max(frm.getUBoundMvarZoneList() + 1, count));
    Zone copy = copyZone(frm.ZoneList(sel));
    if (!copy.pump)
        copy.pump.emplace();
    copy.name = zoneListName(frm.zoneCount + 1);
    const QString name = copy.name;
    frm.ZoneList(count) = std::move(copy);

    SelectZone(count, frm);
    list->addItem(name);
    selectItem(list, count);
    ++frm.zoneCount;
    frm.zoneNumber = list->count();
    setEnabled(frm, {"LOSaveCommand"}, true);
}

void RemoveZone(LoadsForm &frm)
{
    QListWidget *list = frm.LOZoneList();
    if (!list)
        return;
    int sel = list->currentRow();
    if (sel < 0 || sel >= list->count())
        return; // nothing selected to remove
    delete list->takeItem(sel);
    const int n = list->count();
    // Indexes 0..n: after the moves 0..n - 1 hold the remaining zones and n is spare.
    frm.ReDimPreserveZoneList(n);

    if (n == 0) {
        setVisible(frm, "LOZoneFrame", false);
        setEnabled(frm,
                   {"LOCopyCommand", "LOSummaryCommand", "LORemoveCommand", "LORenumberCommand", "LOClearCommand",
                    "LOSaveCommand", "LOPrintCommand", "LOImportCommand", "LOAutoSelectAllCommand",
                    "LOUpdatePumpsCommand"},
                   false);
        frm.workingFileCheck = false;
        frm.workingZoneFile.clear();
        setCaption(frm, "LOWorkingZoneLabel", untitledZoneFile());
        frm.zoneCount = 0;
    } else {
        if (sel == n)
            --sel; // the last zone went: select the one before it
        else
            for (int i = sel; i < n; ++i)
                CopyZoneData(frm.ZoneList(i + 1), i, frm);
    }
    frm.ZoneList(n) = Zone{}; // the spare entry holds no zone
    if (n > 0) {
        selectItem(list, sel);
        SelectZone(sel, frm);
        setEnabled(frm, {"LOSaveCommand"}, true);
    }
    frm.zoneNumber = list->count();
}

void CopyZoneData(const Zone &src, int i, LoadsForm &frm)
{
    Zone &target = frm.ZoneList(i);
    if (&target == &src)
        return;
    target = copyZone(src);
    if (!target.pump)
        target.pump.emplace();
}

void ClearZones(LoadsForm &frm)
{
    if (frm.isZoneManager())
        setEnabled(frm,
                   {"LORemoveCommand", "LOCopyCommand", "LOSummaryCommand", "LORenumberCommand",
                    "LOAutoSelectAllCommand", "LOUpdatePumpsCommand"},
                   false);
    QListWidget *list = frm.LOZoneList();
    if (list)
        list->clear();
    setEnabled(frm, {"LONewCommand"}, true);
    setEnabled(frm, kListButtons, false);
    frm.workingFileCheck = false;
    frm.workingZoneFile.clear();
    setCaption(frm, "LOWorkingZoneLabel", QString());
    frm.zoneCount = 0;
    setVisible(frm, "LOZoneFrame", false);
    frm.zoneNumber = list ? list->count() : 0;
    frm.ReDimZoneList(0);
    frm.SetFluidsTabbedPaneVariables();
    frm.SetFluidsTabbedPaneSwitchVariables();
}

bool ClearZonesAsk(LoadsForm &frm)
{
    if (SaveZonesQuery(frm))
        return false; // the zones stay
    ClearZones(frm);
    return true;
}

void RenumberZones(LoadsForm &frm)
{
    QListWidget *list = frm.LOZoneList();
    if (!list)
        return;
    const int n = list->count();
    if (frm.getUBoundMvarZoneList() < n - 1)
        throw SubscriptOutOfRange(); // before anything is renamed
    list->clear();
    for (int i = 0; i < n; ++i) {
        const QString name = zoneListName(i + 1);
        list->addItem(name);
        frm.ZoneList(i).name = name;
    }
    if (n > 0)
        selectItem(list, 0);
    frm.zoneNumber = list->count();
    setEnabled(frm, {"LOSaveCommand"}, true);
}

void SelectZone(int i, LoadsForm &frm)
{
    const Zone &zone = frm.ZoneList(i);
    const MiniPump &p = pumpOf(zone);
    setVisible(frm, "LOZoneFrame", true);
    // The working copy carries the loads, hours, days, the load-side values and units;
    // nothing else of the zone.
    frm.ReDimZoneTemp(std::max(frm.zoneNumber, i));
    Zone temp = makeCompleteZone();
    MiniPump &t = *temp.pump;
    temp.name = zone.name;
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 3; ++k)
            temp.gains(k, j) = zone.gains(k, j);
    for (int j = 0; j <= 1; ++j) {
        t.elt(j) = p.elt(j);
        t.elf(j) = p.elf(j);
        temp.hours(j) = zone.hours(j);
    }
    temp.days = zone.days;
    t.number = p.number;
    t.customPump = p.customPump;
    t.setNominalFlow(p.nominalFlow());
    frm.zoneTemp(i) = std::move(temp);
    ShowZone(i, frm);
}

QString zoneSaveName(const LoadsForm &frm)
{
    if (!frm.workingZoneFile.isEmpty())
        return frm.workingZoneFile;
    if (!frm.FileName.isEmpty())
        return frm.FileName.section(u'.', 0, 0) + QStringLiteral(".zon");
    return untitledZoneFile();
}

bool SaveZonesQuery(LoadsForm &frm)
{
    if (frm.zoneNumber == 0)
        return false;
    const QString name = zoneSaveName(frm);
    const ShellState *shell = frm.shellState();
    if (!ownEnabled(control(frm, "LOSaveCommand")) || (shell && shell->saveCancelled))
        return false;
    const QString text = localText(1202) + u' ' + name + u' ' + localText(1203);
    switch (frm.askQuestion(text, localText(1205), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                            QMessageBox::Question)) {
    case QMessageBox::Yes:
        // A save that was cancelled or failed keeps the zones.
        return !WriteZoneFile(frm).done();
    case QMessageBox::No:
        return false;
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------------------
// Zone display

namespace {

using units::kEerPerCop;
using units::kLpsPerCfm;
constexpr double kKwPerKBtuh = units::kKwPerKbtuh;
constexpr double kLpmPerGpm = units::kLitresPerGallon;

// How a shown value differs between the unit systems.
enum class Units {
    Same,        // shown as stored
    Power,       // kBtu/h, or kW
    WaterFlow,   // gpm, or L/min
    Temperature, // °F, or °C
    AirFlow,     // CFM, or L/s
    Efficiency,  // EER (COP × 3.412), or COP
};

// Which windows and pumps a row is written for.
enum class Shown { Always, ZoneManagerAirPump, ZoneManagerWaterPump };

// The record field a row shows, with its mode (and, for gains, its period).
enum class Field { Hours, Days, Watts, Efficiency, Plf, Gains, Capacity, FlowRate, Elt, Elf, NominalFlow };

struct ZoneValue
{
    const char *control;
    int index; // element of the control array; -1 for a single control
    Field field;
    int mode;
    int period;
    const char *pattern;
    const char *metricPattern;
    Units units;
    Shown shown = Shown::Always;
};

double fieldValue(const Zone &z, const MiniPump &p, const ZoneValue &row)
{
    switch (row.field) {
    case Field::Hours:
        return z.hours(row.mode);
    case Field::Days:
        return z.days;
    case Field::Watts:
        return p.watts(row.mode);
    case Field::Efficiency:
        return p.efficiency(row.mode);
    case Field::Plf:
        return p.plf(row.mode);
    case Field::Gains:
        return z.gains(row.period, row.mode);
    case Field::Capacity:
        return p.capacity(row.mode);
    case Field::FlowRate:
        return p.flowRate(row.mode);
    case Field::Elt:
        return p.elt(row.mode);
    case Field::Elf:
        return p.elf(row.mode);
    case Field::NominalFlow:
        return p.nominalFlow();
    }
    return 0.0;
}

double english(Units units, double v) { return units == Units::Efficiency ? v * kEerPerCop : v; }

double metric(Units units, double v)
{
    switch (units) {
    case Units::Power:
        return v * kKwPerKBtuh;
    case Units::WaterFlow:
        return v * kLpmPerGpm;
    case Units::Temperature:
        return units::toCelsius(v);
    case Units::AirFlow:
        return v * kLpsPerCfm;
    case Units::Same:
    case Units::Efficiency:
        break;
    }
    return v;
}

constexpr auto kAir = Shown::ZoneManagerAirPump;
constexpr auto kWater = Shown::ZoneManagerWaterPump;

// In the order they are written: the values shown alike in both unit systems, then those
// that depend on it.
constexpr ZoneValue kZoneValues[] = {
    {"LOHoursText", 0, Field::Hours, 0, 0, "###0", "###0", Units::Same},
    {"LOHoursText", 1, Field::Hours, 1, 0, "###0", "###0", Units::Same},
    {"LODaysperWeekText", -1, Field::Days, 0, 0, "###0.0", "###0.0", Units::Same},
    {"LOPowerText", 0, Field::Watts, 0, 0, "###0.00", "###0.00", Units::Same},
    {"LOPowerText", 1, Field::Watts, 1, 0, "###0.00", "###0.00", Units::Same},
    {"LOCOPText", 1, Field::Efficiency, 1, 0, "###0.0", "###0.0", Units::Same},
    {"LOPLFText", 0, Field::Plf, 0, 0, "###0.00", "###0.00", Units::Same},
    {"LOPLFText", 1, Field::Plf, 1, 0, "###0.00", "###0.00", Units::Same},

    {"LOGainsText", 0, Field::Gains, 0, 0, "###0.0", "###0.0", Units::Power},
    {"LOGainsText", 1, Field::Gains, 0, 1, "###0.0", "###0.0", Units::Power},
    {"LOGainsText", 2, Field::Gains, 0, 2, "###0.0", "###0.0", Units::Power},
    {"LOGainsText", 3, Field::Gains, 0, 3, "###0.0", "###0.0", Units::Power},
    {"LOGainsText", 4, Field::Gains, 1, 0, "###0.0", "###0.0", Units::Power},
    {"LOGainsText", 5, Field::Gains, 1, 1, "###0.0", "###0.0", Units::Power},
    {"LOGainsText", 6, Field::Gains, 1, 2, "###0.0", "###0.0", Units::Power},
    {"LOGainsText", 7, Field::Gains, 1, 3, "###0.0", "###0.0", Units::Power},
    {"LOCapacityText", 0, Field::Capacity, 0, 0, "###0.0", "###0.0", Units::Power},
    {"LOCapacityText", 1, Field::Capacity, 1, 0, "###0.0", "###0.0", Units::Power},
    {"LOCOPText", 0, Field::Efficiency, 0, 0, "###0.0", "###0.0", Units::Efficiency},
    {"LOFlowRateText", 0, Field::FlowRate, 0, 0, "###0.0", "###0.0", Units::WaterFlow},
    {"LOFlowRateText", 1, Field::FlowRate, 1, 0, "###0.0", "###0.0", Units::WaterFlow},
    {"LOInletLoadsTempText", 0, Field::Elt, 0, 0, "###0.0", "###0.0", Units::Temperature},
    {"LOInletLoadsTempText", 1, Field::Elt, 1, 0, "###0.0", "###0.0", Units::Temperature},
    {"LOInletLoadsTempText", 2, Field::Elt, 0, 0, "###0.0", "###0.0", Units::Temperature},
    {"LOInletLoadsTempText", 3, Field::Elt, 1, 0, "###0.0", "###0.0", Units::Temperature},

    {"LONominalFlowText", -1, Field::NominalFlow, 0, 0, "###0", "###0", Units::AirFlow, kAir},
    {"LOInletLoadsFlowText", 2, Field::Elf, 0, 0, "###0", "###0", Units::AirFlow, kAir},
    {"LOInletLoadsFlowText", 3, Field::Elf, 1, 0, "###0", "###0", Units::AirFlow, kAir},
    {"LONominalFlowText", -1, Field::NominalFlow, 0, 0, "###0.0", "###0", Units::WaterFlow, kWater},
    {"LOInletLoadsFlowText", 0, Field::Elf, 0, 0, "###0.0", "###0.0", Units::WaterFlow, kWater},
    {"LOInletLoadsFlowText", 1, Field::Elf, 1, 0, "###0.0", "###0.0", Units::WaterFlow, kWater},
};

} // namespace

void ShowZone(int i, LoadsForm &frm)
{
    const Zone &zone = frm.ZoneList(i); // an index outside the table fails before anything is written
    const MiniPump &p = pumpOf(zone);
    const bool isMetric = frm.MetricCheck();
    const bool zoneManager = frm.isZoneManager();

    // The heat pump selection and details panels close.
    setVisible(frm, "LOSelectFrame", false);
    setVisible(frm, "LODetailsFrame", false);

    const SettingUnitsScope guard(frm.settingUnits);

    if (zoneManager) {
        setCaption(frm, "LOZoneFrame", zone.name + u' ' + localText(2816));
        setCaption(frm, "LONumberOfUnitsText", 0, QString::number(p.number));
        setCaption(frm, "LONumberOfUnitsText", 1, QString::number(p.number));
    } else {
        setCaption(frm, "LOZoneFrame", localText(1030));
    }
    setCaption(frm, "LOZoneReferenceText", zone.title);
    setCaption(frm, "LOPumpNameText", p.name);
    setCaption(frm, "LODetailsLabel", 1, p.mfgName);
    setCaption(frm, "LODetailsLabel", 3, p.seriesName);

    const bool airPump = p.pumpType == 0;
    setVisible(frm, "LOInletAirFrame", airPump);
    setVisible(frm, "LOInletWaterFrame", !airPump);
    setCaption(frm, "LODetailsLabel", 5, localText(airPump ? 2862 : 2863));
    if (zoneManager)
        setCaption(frm, "LODetailsLabel", 7, localText(airPump ? (isMetric ? 2873 : 2874) : (isMetric ? 3214 : 3215)));

    auto *custom = qobject_cast<QCheckBox *>(control(frm, "LOCustomPumpCheck"));
    if (p.customPump == 0) {
        if (custom)
            custom->setChecked(false);
    } else {
        if (custom)
            custom->setChecked(true);
        setCaption(frm, "LODetailsLabel", 1, localText(2864));
        setCaption(frm, "LODetailsLabel", 3, QString());
        setCaption(frm, "LODetailsLabel", 5, QString());
        setVisible(frm, "LOInletAirFrame", false);
        setVisible(frm, "LOInletWaterFrame", false);
        if (zoneManager)
            setCaption(frm, "LODetailsLabel", 7, QString());
    }

    for (const ZoneValue &row : kZoneValues) {
        if (row.shown != Shown::Always && (!zoneManager || airPump != (row.shown == Shown::ZoneManagerAirPump)))
            continue;
        const double stored = fieldValue(zone, p, row);
        const double shown = isMetric ? metric(row.units, stored) : english(row.units, stored);
        const QString text = formatNumber(shown, QString::fromLatin1(isMetric ? row.metricPattern : row.pattern));
        if (row.index < 0)
            setCaption(frm, row.control, text);
        else
            setCaption(frm, row.control, row.index, text);
    }
}

// ---------------------------------------------------------------------------------------
// Zone file commands

ZoneFileCommandResult WriteZoneFile(LoadsForm &frm)
{
    const ZoneDialogStart start = zoneDialogStart(ZoneDialogKind::Save, frm.workingFileCheck, frm.workingZoneDirectory,
                                                  frm.workingZoneFile, frm.FileName);
    const QString path = frm.chooseZoneFile(ZoneDialogKind::Save, start);
    if (path.isEmpty())
        return {ZoneFileCommandResult::Cancelled, QString()};
    // A project names its zone file in the code page of its files: a name it cannot hold
    // would read back as another file and the link would be lost.
    {
        const ZoneFileFolders names = zoneFileFolders(programFolder(), path);
        const QString outside = charactersOutsideCodePage(names.workingZoneDirectory + names.workingZoneFile);
        if (!outside.isEmpty()) {
            const QString message = localText(ownText::kZoneFileNameOutsideCodePage)
                                        .arg(QDir::toNativeSeparators(path), visibleCharacters(outside),
                                             codePageDisplayName(textCodePage()));
            frm.showMessage(message, QMessageBox::Warning);
            return {ZoneFileCommandResult::Failed, message};
        }
    }

    // Someone else's changes to the file are not overwritten without a word.
    if (frm.zoneFileStamps.changedOnDisk(path)
        && frm.askQuestion(changedOnDiskQuestion(path), QString(), QMessageBox::Yes | QMessageBox::Cancel,
                           QMessageBox::Warning)
               != QMessageBox::Yes)
        return {ZoneFileCommandResult::Cancelled, QString()};

    QListWidget *list = frm.LOZoneList();
    const int n = list ? list->count() : frm.zoneNumber;
    ZoneFile file;
    if (frm.getUBoundMvarZoneList() < n - 1) {
        const QString message
            = QStringLiteral("The zone list holds fewer zones than the list box shows; nothing was written.");
        frm.showMessage(message, QMessageBox::Warning);
        return {ZoneFileCommandResult::Failed, message};
    }
    for (const Zone &zone : frm.ZoneList.first(n))
        file.zones.push_back(zone);
    file.flowRate = frm.flowRate;
    file.inletTemp = {frm.inletTemp(0), frm.inletTemp(1)};
    file.activeSeries = frm.activeSeries;
    file.inletLoadAirTemp = {frm.inletLoadAirTemp(0), frm.inletLoadAirTemp(1)};
    file.inletLoadWaterTemp = {frm.inletLoadWaterTemp(0), frm.inletLoadWaterTemp(1)};

    const FileOutcome written = writeZoneFile(path, file);
    if (!written.ok()) {
        frm.showMessage(written.message, QMessageBox::Warning);
        return {ZoneFileCommandResult::Failed, written.message};
    }
    frm.zoneFileStamps.remember(path);
    const ZoneFileFolders folders = zoneFileFolders(programFolder(), path);
    frm.workingZoneFile = folders.workingZoneFile;
    frm.workingZoneDirectory = folders.workingZoneDirectory;
    frm.workingFileCheck = true;
    frm.zoneNumber = n;
    setEnabled(frm, {"LOSaveCommand"}, false);
    setCaption(frm, "LOWorkingZoneLabel", frm.workingZoneFile);
    return {};
}

ZoneFileCommandResult ReadZoneFile(LoadsForm &frm)
{
    const ShellState *shell = frm.shellState();
    const bool opening = shell && shell->openCall;
    QString path;
    if (opening) {
        path = zoneFilePath(frm.workingZoneDirectory, frm.workingZoneFile);
    } else {
        const ZoneDialogStart start = zoneDialogStart(ZoneDialogKind::Open, frm.workingFileCheck,
                                                      frm.workingZoneDirectory, frm.workingZoneFile, frm.FileName);
        path = frm.chooseZoneFile(ZoneDialogKind::Open, start);
        if (path.isEmpty())
            return {ZoneFileCommandResult::Cancelled, QString()};
    }

    std::vector<std::shared_ptr<PumpList>> manufacturers(frm.qnvPumpNames.begin(), frm.qnvPumpNames.end());
    ReadResult<ZoneFile> read = readZoneFile(path, defaultActiveSeries(manufacturers));
    if (!read.ok()) {
        if (!opening)
            frm.showMessage(read.outcome.message, QMessageBox::Warning);
        return {ZoneFileCommandResult::Failed, read.outcome.message};
    }
    ZoneFile &file = *read.value;
    frm.zoneFileStamps.remember(path);

    // The whole file was read: now it replaces the window's zones.
    const bool zoneManager = frm.isZoneManager();
    const int n = int(file.zones.size());
    QListWidget *list = frm.LOZoneList();
    frm.ReDimZoneList(n);
    if (list)
        list->clear();
    frm.zoneCount = 0;
    for (int i = 0; i < n; ++i) {
        Zone &zone = file.zones[size_t(i)];
        zone.name = zoneListName(frm.zoneCount + 1);
        if (!zone.pump)
            zone.pump.emplace();
        const QString name = zone.name;
        frm.ZoneList(i) = std::move(zone);
        if (list)
            list->addItem(name);
        if (i == 0) {
            if (zoneManager) {
                setEnabled(frm,
                           {"LORemoveCommand", "LOCopyCommand", "LORenumberCommand", "LOPrintCommand",
                            "LOImportCommand", "LOAutoSelectAllCommand", "LOUpdatePumpsCommand", "LOSummaryCommand"},
                           true);
                setVisible(frm, "LOSummaryPicture", false);
            }
            setEnabled(frm, {"LOClearCommand"}, true);
        }
        ++frm.zoneCount;
    }
    if (n == 0) {
        // An empty zone file leaves nothing to copy, remove, clear or print.
        setEnabled(frm,
                   {"LORemoveCommand", "LOCopyCommand", "LORenumberCommand", "LOAutoSelectAllCommand",
                    "LOUpdatePumpsCommand", "LOSummaryCommand"},
                   false);
        setEnabled(frm, kListButtons, false);
        setEnabled(frm, {"LONewCommand"}, true);
        setVisible(frm, "LOZoneFrame", false);
    }
    frm.flowRate = file.flowRate;
    frm.inletTemp = modeValues(file.inletTemp[0], file.inletTemp[1]);
    frm.activeSeries = file.activeSeries;
    frm.inletLoadAirTemp = modeValues(file.inletLoadAirTemp[0], file.inletLoadAirTemp[1]);
    frm.inletLoadWaterTemp = modeValues(file.inletLoadWaterTemp[0], file.inletLoadWaterTemp[1]);

    frm.InitializeHeatPumpLists();
    if (zoneManager)
        frm.SetHeatPumpTabbedPaneSwitchVariables();
    else
        frm.SetLoadsTabbedPaneSwitchVariables();
    frm.zoneNumber = frm.zoneCount;
    if (list && n > 0)
        selectItem(list, 0);

    if (!opening) {
        const ZoneFileFolders folders = zoneFileFolders(programFolder(), path);
        frm.workingZoneFile = folders.workingZoneFile;
        frm.workingZoneDirectory = folders.workingZoneDirectory;
    }
    frm.workingFileCheck = true;
    setEnabled(frm, {"LOSaveCommand"}, false);
    setCaption(frm, "LOWorkingZoneLabel", frm.workingZoneFile);
    return {};
}

KeptZoneFile::KeptZoneFile(LoadsForm &frm)
    : m_frm(frm), m_check(frm.workingFileCheck), m_directory(frm.workingZoneDirectory), m_file(frm.workingZoneFile)
{
    if (const QWidget *label = control(frm, "LOWorkingZoneLabel"))
        m_caption = controlCaption(label);
}

void KeptZoneFile::restore() const
{
    m_frm.workingFileCheck = m_check;
    m_frm.workingZoneDirectory = m_directory;
    m_frm.workingZoneFile = m_file;
    if (m_caption)
        setCaption(m_frm, "LOWorkingZoneLabel", *m_caption);
}

ZoneFileCommandResult ImportTraneLoads(LoadsForm &frm)
{
    const QString path = frm.chooseImportFile(programPath(QStringLiteral("/zones")));
    if (path.isEmpty())
        return {ZoneFileCommandResult::Cancelled, QString()};
    // Without a zone there is nothing to import into.
    if (!ownEnabled(control(frm, "LOPrintCommand")))
        return {ZoneFileCommandResult::Cancelled, QString()};

    Zone *zone = nullptr;
    if (QListWidget *list = frm.LOZoneList()) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected()) {
                if (i <= frm.getUBoundMvarZoneList())
                    zone = &frm.ZoneList(i);
                break;
            }
        }
    }
    const TraneImportResult result = importTraneFile(path, zone);
    switch (result.status) {
    case TraneImportResult::Failed:
        frm.showMessage(result.outcome.message, QMessageBox::Warning);
        return {ZoneFileCommandResult::Failed, result.outcome.message};
    case TraneImportResult::UnknownType:
        // Nothing was read, so nothing is left to save.
        frm.showMessage(localText(1508), QMessageBox::NoIcon, QGuiApplication::applicationDisplayName());
        return {};
    case TraneImportResult::Imported:
    case TraneImportResult::NoZoneSelected:
        // The monthly loads importer takes the file's tables over, a zone selected or not.
        if (Quenlo *main = Quenlo::instance()) {
            main->Import1_Click(result.fileName, result.fileType);
            main->TransferValuesToImport1();
        }
        break;
    }
    // Only a zone that took the loads has changes to save.
    if (result.status == TraneImportResult::Imported)
        setEnabled(frm, {"LOSaveCommand"}, true);
    return {};
}

} // namespace quenlo
