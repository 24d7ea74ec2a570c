#pragma once
// What the loads window tests share: a loads window whose questions, messages and file
// dialogs are answered from scripts, and a small heat pump library written to the
// program folder (pumps flat in the temperatures, so their ratings are easy to check).

#include "engine/ModLoadsIO.h"
#include "engine/ModPumpsIO.h"
#include "engine/pump.h"
#include "platform/paths.h"
#include "shell/ShellState.h"
#include "tests/support/prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace quenlo::test {

// Closes the next modal dialog (the report options, a transfer question) with Cancel.
inline void cancelNextDialog()
{
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// The window with its questions, messages and dialogs answered from scripts.
template <class Base>
class ScriptedLoadsWindow : public Base
{
public:
    ScriptedLoadsWindow() : Base(nullptr, nullptr, typename Base::DeferLoad{})
    {
        answerPromptsByWindow<ScriptedLoadsWindow>();
        this->Form_Load();
    }

    QMessageBox::StandardButton onQuestion(const QString &text, const QString &title, QMessageBox::StandardButtons,
                                           QMessageBox::Icon)
    {
        questions << text;
        questionTitles << title;
        return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
    }
    void onMessage(const QString &text, QMessageBox::Icon) { messages << text; }
    QString chooseZoneFile(ZoneDialogKind kind, const ZoneDialogStart &) override
    {
        dialogKinds.push_back(kind);
        return dialogPaths.isEmpty() ? QString() : dialogPaths.takeFirst();
    }
    QString chooseImportFile(const QString &) override
    {
        return dialogPaths.isEmpty() ? QString() : dialogPaths.takeFirst();
    }
    ShellState *shellState() const override { return &shell; }

    template <class W = QWidget>
    W *ctl(const QString &name) const
    {
        W *w = this->template findChild<W *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit *box(const QString &name) const { return ctl<QLineEdit>(name); }
    QString text(const QString &name) const { return box(name)->text(); }
    bool saveEnabled() const { return ctl<QPushButton>(QStringLiteral("LOSaveCommand"))->isEnabled(); }
    void click(const QString &name) { ctl<QPushButton>(name)->click(); }
    void type(const QString &name, const QString &t) { box(name)->setText(t); }
    void leave(const QString &name)
    {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box(name), &out);
    }
    void enter(const QString &name) { QTest::keyClick(box(name), Qt::Key_Return); }
    void pick(const QString &comboName, int index)
    {
        auto *combo = ctl<QComboBox>(comboName);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QStringList entries(const QString &comboName) const
    {
        QStringList list;
        auto *combo = ctl<QComboBox>(comboName);
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }
    MiniPump &zonePump() { return *this->ZoneList(0).pump; }

    mutable ShellState shell;
    QList<QMessageBox::StandardButton> answers;
    QStringList questions;
    QStringList questionTitles;
    QStringList messages;
    QStringList dialogPaths;
    std::vector<ZoneDialogKind> dialogKinds;
};

// Saves a one-zone file `kept` from a fresh window, then opens each of `unread` (a file
// without a zone, one that cannot be read): the window's zone file stays `kept`.
template <class Window>
void expectZoneFileKeptByOpensWithoutAZone(const QString &kept, const QStringList &unread)
{
    for (const QString &path : unread) {
        Window w;
        w.click(QStringLiteral("LONewCommand"));
        w.dialogPaths << kept;
        w.click(QStringLiteral("LOSaveCommand"));
        QVERIFY(w.workingFileCheck);
        const QString file = w.workingZoneFile;
        const QString folder = w.workingZoneDirectory;
        w.dialogPaths << path;
        w.click(QStringLiteral("LOOpenCommand"));
        QVERIFY2(w.workingFileCheck, qPrintable(path));
        QCOMPARE(w.workingZoneFile, file);
        QCOMPARE(w.workingZoneDirectory, folder);
        QCOMPARE(w.template ctl<QLabel>(QStringLiteral("LOWorkingZoneLabel"))->text(), file);
    }
}

// Lays out, in `folder`, a zone file without a zone and one that cannot be read.
inline QStringList zoneFilesWithoutAZone(const QString &folder)
{
    const QString empty = folder + QStringLiteral("/empty.zon");
    const QString damaged = folder + QStringLiteral("/damaged.zon");
    if (!writeZoneFile(empty, ZoneFile{}).ok())
        return {};
    QFile out(damaged);
    if (!out.open(QIODevice::WriteOnly) || out.write("not a zone file\r\n") < 0)
        return {};
    return {empty, damaged};
}

// A pump flat in the temperatures: capacity and power per unit at the first rated flow.
inline std::shared_ptr<pump> flatPump(const QString &name, double coolingCapacity, double heatingCapacity,
                                      double coolingPower, double heatingPower, qint16 type = 0)
{
    auto p = makeCompletePump();
    p->name = name;
    p->pumpType = type;
    p->nominalFlow = type == 0 ? 1200.0 : 9.0;
    const double capacity[] = {coolingCapacity, heatingCapacity};
    const double power[] = {coolingPower, heatingPower};
    for (int m = 0; m <= 1; ++m) {
        p->coefficients->capacity(0, m) = capacity[m];
        p->coefficients->watts(0, m) = power[m];
        p->coefficients->capacityCorrection(0, m) = 1.0;
        p->coefficients->wattsCorrection(0, m) = 1.0;
        p->coefficients->capacityFlowCorrection(0, m) = 1.0;
        p->coefficients->wattsFlowCorrection(0, m) = 1.0;
        p->flowCf(0, m) = 1.0;
        p->flowCf(1, m) = 1.0;
    }
    p->ewt(3)->flowRate(0)->flowRate = 6.0;
    p->ewt(3)->flowRate(1)->flowRate = 9.0;
    return p;
}

struct SeriesData
{
    QString name;
    QString file;
    std::vector<std::shared_ptr<pump>> pumps;
};

// Writes a pump list of these manufacturers and their series files.
inline void writeLibrary(const std::vector<std::pair<QString, std::vector<SeriesData>>> &makers)
{
    QDir().mkpath(pumpsFolder());
    std::vector<std::shared_ptr<PumpList>> list;
    for (const auto &[maker, series] : makers) {
        auto mfg = std::make_shared<PumpList>();
        mfg->mfgInfo = std::make_shared<PumpManufacturerInfo>();
        mfg->mfgInfo->mfgName = maker;
        for (size_t j = 0; j < series.size(); ++j) {
            auto info = std::make_shared<PumpSeriesInfo>();
            info->seriesName = series[j].name;
            info->FileName = series[j].file;
            mfg->seriesInfo(int(j)) = info;
            QVERIFY(writeSeriesFile(seriesFilePath(series[j].file).isEmpty()
                                        ? pumpsFolder() + u'/' + series[j].file + QStringLiteral(".hpd")
                                        : seriesFilePath(series[j].file),
                                    *mfg->mfgInfo, *info, series[j].pumps)
                        .ok());
        }
        mfg->seriesCount = qint16(series.size());
        list.push_back(mfg);
    }
    QVERIFY(writePumpListFile(pumpsFolder() + QStringLiteral("/PumpList.qnv"), list).ok());
}

// Acme (GX, HX) and Bolt (GX): two series of the same name under two makers.
inline void writeTwoMakers()
{
    writeLibrary(
        {{QStringLiteral("Acme"),
          {{QStringLiteral("GX"),
            QStringLiteral("AcmeGX"),
            {flatPump(QStringLiteral("A1"), 36, 30, 3, 2.5), flatPump(QStringLiteral("A2"), 48, 40, 4, 3.5)}},
           {QStringLiteral("HX"), QStringLiteral("AcmeHX"), {flatPump(QStringLiteral("H1"), 24, 20, 2, 2, 1)}}}},
         {QStringLiteral("Bolt"),
          {{QStringLiteral("GX"),
            QStringLiteral("BoltGX"),
            {flatPump(QStringLiteral("B1"), 60, 50, 5, 4), flatPump(QStringLiteral("B2"), 72, 60, 6, 5)}}}}});
}

} // namespace quenlo::test
