#pragma once
// The link of a design window to its loads window, the same for every design kind: pulling
// the zones, pushing them back, the zone file question before a save, taking the loads
// window over on activation, re-opening a project's zone file, and the loads clean-up of
// the closing step. A design window derives from LinkedDesignWindow and adds only how its
// design inlet temperatures and flow cross the link.

#include "design/common/designWindow.h"
#include "design/common/fluidPage.h"
#include "engine/ProjectInfo.h"
#include "engine/modCalculations.h"

#include <QString>

#include <optional>
#include <vector>

namespace quenlo {

class LoadsForm;

// The design conditions that cross the link both ways.
struct LinkedConditions
{
    ModePair inletTemp{};
    double flowRate = 0;
    bool operator==(const LinkedConditions &) const = default;
};

// What one kind of design window does differently at its link.
struct LinkStyle
{
    // Pull and push hide the loads window's hours and days (else they show them).
    bool hideLoadsHoursAndDays = false;
    // The push names the loads window's file after the project ("Untitled.zon" without one).
    bool nameLoadsFile = false;
    // Closing while both loads windows are open leaves their zones alone.
    bool keepZonesWhenBothLoadsOpen = false;
    // The fluid page itself decides whether a left inlet temperature goes over while the
    // loads window's conditions come in (it sends one it had to correct).
    bool fluidPageGuardsInletPush = false;
};

class LinkedDesignWindow : public DesignWindow
{
public:
    // ---- Members the zone operations, the loads windows and the files reach by name
    QString workingZoneFile;
    QString workingZoneDirectory;
    bool workingFileCheck = false;
    bool zoneSaveCancelled = false;
    // The project comments (the information page's comments box).
    QString comments;

    // Before a project save of a linked window: offers to save the loads window's unsaved
    // zones. kAnswerNo (nothing to save, or declined), kAnswerYes (saved, or tried: the main
    // window's saveCancelled says which), kAnswerCancel.
    int checkZoneFile() override;
    // Pulls from the linked loads window: every zone with its pump (renamed Zone 1 to n),
    // the zone file, the design inlet temperatures and flow; tells the loads window it now
    // feeds this window and gives it the project information. zonesChanged() runs when the
    // zones, their count or the design conditions differ from those the window held (the
    // results were computed from all of them). Does nothing while unlinked.
    void TransferLoadsVariablesIn() override;
    // Pushes this window's zones, zone file and design conditions into the linked loads
    // window (after the design window it fed has taken back unsaved zones), selects the
    // zone selected there at the last pull and gives it the project information. When the
    // loads window still holds this window's loads at other conditions (written there
    // since by another linked design window, or typed), it keeps them: this window takes
    // them and the loads window rates the zones' pumps again at them.
    void TransferLoadsVariablesOut() override;

    // The unit switch: a linked loads window takes this window's units when this window is
    // active (else this window takes the loads window's), then every page shows its values
    // again in them. The stale state of the results stays.
    void MetricCheck_Click() final;

    // The linked loads window, when it is one.
    LoadsForm *linkedLoads() const;
    // The project's zone file in its folder (or beside the project), found without regard
    // to case; empty when there is none.
    QString zoneFilePath() const;
    // The project information page's fields (the comments are the public member).
    const ProjectInfo &projectInformation() const { return m_info; }
    // The information page's values with the comments.
    ProjectInfo projectInfo() const;
    // Replaces the zones (zoneNumber and zoneCount follow); zonesChanged() runs.
    void setZones(std::vector<Zone> zones);

protected:
    explicit LinkedDesignWindow(Quenlo *main, QWidget *parent = nullptr, LinkStyle style = {});

    // The loads window's design conditions, taken while transferringLoads is set (the
    // window then pushes nothing back).
    virtual void takeDesignConditions(const LinkedConditions &conditions) = 0;
    // This window's design conditions, for the push.
    virtual LinkedConditions designConditions() const = 0;
    // A pull brought other zones than the window held, or an unlink emptied them.
    void zonesChanged() override { markResultsStale(); }
    // Every page's values and units again, in the window's unit system (under settingUnits).
    virtual void showUnits() = 0;
    // The loads window whose units go with this window's: the linked one while it is open.
    virtual MetricForm *loadsUnits() const;

    // The linked loads window is open (never for a window on its own: it has no registry).
    bool linkedLoadsOpen() const;
    // The fluid page's push: a confirmed design inlet temperature (mode) or flow goes to
    // the linked loads window, which shows it and, when the box was left, re-rates its
    // pumps at it; its zones are then unsaved. Nothing goes while unlinked, and the left
    // inlet temperature and the flow's Enter send nothing while the loads window's own
    // conditions are being taken over.
    void pushDesignConditions(FluidPage::Push kind, int mode);
    // A Calculate that took its loads from the open linked loads window runs the lights
    // along this window, along the loads window, and back along this window.
    void animateLoadsArrival();
    // The link state of a new window: no loads window, no zones, only the unlinked light.
    void resetLink();
    // The link step of opening a project (its zone file members already read): re-opens
    // the zone file in the loads window projectLinkType names and pulls from it. True when
    // the window is linked and has pulled.
    bool relinkProject(const QString &projectLinkType);
    // Re-opens the project's zone file in the loads window its link type names and links
    // this window to it; otherwise says the loads file was not found and leaves the window
    // unlinked without zones.
    void relinkLoads();
    void openUnlinked(const QString &why = QString());
    // Activation: pull from a loads window that shows this design, or take it over.
    void activateLink();
    // The closing step: asks to save, then the loads side; false keeps the window open.
    bool closingStep() override;
    // Each activation: the link first, then the window's units again.
    void activated() override;

    // The project of a new window: today's dates, no comments, no link and no file.
    void resetProject();
    // Names the window "title - name" after the project file at path and remembers the file.
    void takeProjectFile(const QString &path, const QString &title);
    // The information and link members every project file holds alike.
    template <class Project>
    void takeProjectLink(const Project &p)
    {
        m_recordedLink.reset();
        m_info = p.info;
        comments = p.info.comments;
        activeSeries = p.activeSeries;
        workingZoneFile = p.workingZoneFile;
        workingZoneDirectory = p.workingZoneDirectory;
        workingFileCheck = !workingZoneFile.isEmpty();
        zoneNumber = p.zoneNumber;
    }
    template <class Project>
    void putProjectLink(Project &p) const
    {
        p.info = projectInfo();
        p.activeSeries = activeSeries;
        p.workingZoneFile = workingZoneFile;
        p.workingZoneDirectory = workingZoneDirectory;
        p.zoneNumber = zoneNumber;
        // Unlinked, a project that names a zone file keeps the kind it was linked from.
        p.linkType = !linkType.isEmpty() || workingZoneFile.isEmpty() ? linkType : zoneFileLinkType;
        // A zone file not found at open stays recorded until the user links or unlinks (an
        // unlink names the loads kind it left, even of a link made from the loads window).
        if (linkType.isEmpty() && zoneFileLinkType.isEmpty() && m_recordedLink) {
            p.workingZoneFile = m_recordedLink->file;
            p.workingZoneDirectory = m_recordedLink->directory;
            p.zoneNumber = m_recordedLink->zoneNumber;
            p.linkType = m_recordedLink->linkType;
        }
    }

    ProjectInfo m_info;
    // True while the loads window's design conditions are being taken over.
    bool transferringLoads = false;
    // What the last pull found in the loads window: whether its zones were unsaved, and
    // which zone was selected; the next push puts both back.
    bool loadsSaveEnabled = false;
    int loadsSelectedZone = 0;

private:
    // The zone link of a project whose zone file could not be opened: saved again as it was
    // read while the window stays unlinked, until the user links it to a loads window.
    struct RecordedZoneLink
    {
        QString file;
        QString directory;
        QString linkType;
        int zoneNumber = 0;
    };
    std::optional<RecordedZoneLink> m_recordedLink;
    // A window linked again no longer keeps the link its project recorded.
    void dropRecordedLink();

    // The loads window holds zones of this window's zone file (or unsaved zones, as this
    // window does), read before a push replaces them.
    bool holdsLoadsOf(const LoadsForm &loads) const;
    void writeProjectInfo(LoadsForm &loads) const;
    void showHoursAndDays(LoadsForm &loads) const;

    LinkStyle m_style;
};

} // namespace quenlo
