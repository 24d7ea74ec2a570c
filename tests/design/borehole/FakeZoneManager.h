#pragma once
// A headless zone manager for the borehole window's project files and closing step: the
// shared loads test window, plus a zone file that opens or not, a zone save that goes
// through or not, and the calls the borehole window makes recorded. Registered in a main
// window as its zone manager, File > Open and the window's re-link find it there.

#include "shell/Quenlo.h"
#include "tests/loads/FakeLoadsWindow.h"

namespace quenlo::test {

class FakeZoneManager : public FakeLoadsWindow
{
public:
    explicit FakeZoneManager(Quenlo *main = nullptr) : FakeLoadsWindow(QStringLiteral("frmZoneManage")), m_main(main)
    {
        setWindowTitle(QStringLiteral("Zone Manager"));
        for (int i = 0; i < 9; ++i) {
            auto *light = new QLabel(this);
            light->setObjectName(QStringLiteral("imgLinkLight_%1").arg(i));
            light->setVisible(false);
        }
        if (main) {
            main->state().frmZoneManageWindow = this;
            main->state().frmZoneManageWindowExists = true;
        }
    }
    ~FakeZoneManager() override
    {
        if (m_main) {
            m_main->state().frmZoneManageWindowExists = false;
            m_main->state().frmZoneManageWindow = nullptr;
        }
    }

    // Gives the window `count` zones with unsaved changes.
    void holdUnsavedZones(int count)
    {
        list()->clear();
        ReDimZoneList(count - 1);
        for (int i = 0; i < count; ++i) {
            ZoneList(i) = makeCompleteZone();
            ZoneList(i).name = zoneListName(i + 1);
            list()->addItem(ZoneList(i).name);
        }
        zoneNumber = count;
        zoneCount = count;
        button("LOSaveCommand")->setEnabled(true);
    }

    // ---- LoadsForm
    void LOOpenZoneFile(bool fileCheck, const QString &directory, const QString &file) override
    {
        calls << QStringLiteral("LOOpenZoneFile %1 %2 %3").arg(int(fileCheck)).arg(directory, file);
        openCallDuringOpen = m_main && m_main->state().openCall;
        if (!zoneFileOpens)
            return;
        workingFileCheck = true;
        workingZoneDirectory = directory;
        workingZoneFile = file;
        holdUnsavedZones(zonesInFile);
        button("LOSaveCommand")->setEnabled(false);
    }
    void LOSaveCommand_Click() override
    {
        calls << QStringLiteral("LOSaveCommand_Click");
        if (!zoneSaveSucceeds)
            return; // cancelled in its dialog: the zones stay unsaved
        workingFileCheck = true;
        workingZoneFile = savedZoneFile;
        workingZoneDirectory = QStringLiteral("zones");
        button("LOSaveCommand")->setEnabled(false);
    }
    void TransferCall(int id) override { calls << QStringLiteral("TransferCall %1").arg(id); }
    void InitializeVariables() override
    {
        calls << QStringLiteral("InitializeVariables");
        setInterfaceDefaults();
    }
    ShellState *shellState() const override { return m_main ? &m_main->state() : &shell; }

    bool zoneFileOpens = true;
    int zonesInFile = 2;
    bool zoneSaveSucceeds = true;
    QString savedZoneFile = QStringLiteral("saved.zon");
    bool openCallDuringOpen = false;

private:
    Quenlo *m_main;
};

} // namespace quenlo::test
