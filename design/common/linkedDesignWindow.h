#pragma once

#include "design/common/designLink.h"
// The link of a design window to its loads window, the same for every design kind: pulling
// the zones, pushing them back, the zone file question before a save, taking the loads
// window over on activation, re-opening a project's zone file, and the loads clean-up of
// the closing step. A design window derives from LinkedDesignWindow and adds only how its
// design inlet temperatures and flow cross the link.

#include "design/common/designWindow.h"
#include "engine/ProjectInfo.h"

#include <QString>

namespace quenlo {

class LoadsForm;

class LinkedDesignWindow : public DesignWindow
{
public:
    // The zone file the loads came from.
    QString workingZoneFile;
    QString workingZoneDirectory;
    bool workingFileCheck = false;
    bool zoneSaveCancelled = false;
    QString comments;
    // The zone selected in the loads window, and whether its zones were unsaved, at the
    // last pull; the next push gives both back.
    int linkedZoneSelection = 0;
    bool linkedLoadsUnsaved = false;

    int checkZoneFile() override;
    void TransferLoadsVariablesIn() override;
    void TransferLoadsVariablesOut() override;

    const ProjectInfo &projectInformation() const { return m_info; }

protected:
    using DesignWindow::DesignWindow;

    // How the design conditions cross: the pull takes them from the loads window (while
    // `transferring` is set nothing is pushed back), the push gives them to it.
    virtual void takeDesignConditions(LoadsForm &loads) = 0;
    virtual void giveDesignConditions(LoadsForm &loads) = 0;
    // A pull that brought other zones than the window held.
    virtual void zonesChanged() = 0;

    LoadsForm *linkedLoads() const;
    // The linked loads window is open.
    bool linkedLoadsOpen() const;
    // The link state of a new window: no loads window, only the unlinked light.
    void resetLink();
    // Re-opens the project's zone file in the loads window its link type names; a zone file
    // that cannot be read leaves the window unlinked, and says so.
    void relinkLoads();
    // Activation: pull from a loads window that shows this design, or take it over.
    void activateLink();
    // The loads side of the closing step, after the save question was answered.
    void closeLink(QMessageBox::StandardButton answer, bool cancelled);
    // The closing step every design window asks: false keeps the window open.
    bool askClosingStep();

    ProjectInfo m_info;
    bool transferring = false;

private:
    QString zoneFilePath() const;
    void openUnlinked();
};

} // namespace quenlo
