#pragma once
// The link between a design window and its loads window, alike for every kind of design
// window: the pull of the zones and design conditions, the push back, the zone-file
// question before a project save, the re-opening of a project's loads window and what a
// closing design window leaves in its loads window. The design window supplies what is its
// own (its inputs, its lights, its messages) through small callbacks.

#include "engine/ProjectInfo.h"
#include "engine/modCalculations.h"
#include "shell/DesignForm.h"
#include "shell/LoadsForm.h"

#include <QWidget>

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

namespace quenlo {

class LoadsForm;
class Quenlo;

// What a design window keeps of its loads window: the zone file, and what the last pull
// found there (the next push puts both back).
struct DesignLinkState
{
    QString workingZoneFile;
    QString workingZoneDirectory;
    bool workingFileCheck = false;
    int loadsSelectedZone = 0;
    bool loadsSaveEnabled = false;
};

// The design conditions that cross the link both ways.
struct LinkedConditions
{
    ModePair inletTemp{};
    double flowRate = 0;
};

// The linked loads window, when LoadsHome is one.
LoadsForm *linkedLoadsOf(const DesignForm &design);
// The loads window holds zones not yet saved to its zone file.
inline bool loadsSaveEnabled(const LoadsForm &loads)
{
    const QWidget *save = loads.loadsControl(QStringLiteral("LOSaveCommand"));
    return save && !save->testAttribute(Qt::WA_Disabled);
}

// Pulls every zone (renamed Zone 1 to n), the series, the zone file and the design
// conditions (handed to take while the lights are on) and writes the project information
// into the loads window. Empty when the window is not linked or the loads window went away;
// otherwise whether the zones differ from those the design held.
std::optional<bool> pullLinkedLoads(DesignForm &design, QWidget *designWindow, DesignLinkState &state,
                                    const ProjectInfo &info, const std::function<void(const LinkedConditions &)> &take);

// Pushes the design's zones, zone file and conditions into the linked loads window (after
// the design it fed has taken back unsaved zones) and selects the zone selected there at the
// last pull.
void pushLinkedLoads(DesignForm &design, QWidget *designWindow, const DesignLinkState &state, const ProjectInfo &info,
                     const LinkedConditions &conditions);

using AskFunction = std::function<QMessageBox::StandardButton(const QString &text, QMessageBox::StandardButtons)>;
using MessageFunction = std::function<void(const QString &text, QMessageBox::Icon)>;

// Before a project save of a linked window: offers to save the loads window's unsaved zones.
// kAnswerNo, kAnswerYes (the zone file saved, or tried: saveCancelled says which) or
// kAnswerCancel.
int askLinkedZoneFile(DesignForm &design, Quenlo *main, DesignLinkState &state, const AskFunction &ask,
                      const MessageFunction &message);

// Re-opens a project's zone file in the loads window its link type names and links the
// design to it. False, with nothing linked and the loads window as it was, when that is not
// possible (a missing zone file, a loads window of an unknown kind).
bool relinkProjectLoads(DesignForm &design, QWidget *designWindow, Quenlo &main, const DesignLinkState &state);

// The project's zone file in its folder, found without regard to case; empty when missing.
QString linkedZoneFilePath(const DesignLinkState &state);

// A design window closes (cancelled or not): after Yes its zones go with it, after No the
// loads window asks about them; the loads window stops showing the design's project.
void closeLinkedLoads(DesignForm &design, QWidget *designWindow, Quenlo *main, bool answeredYes, bool cancelled);

} // namespace quenlo
