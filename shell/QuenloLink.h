#pragma once
// The link between design windows and loads windows, over the main window's shared state:
// the steps the main window's link commands are made of, which the design and loads
// windows also call while they close, switch units or hand loads back.
//
// A design window is linked when its linkType names a loads window ("frmZoneManage" or
// "frmAvgBlock"); LoadsHome is the loads window itself. A loads window's caption names
// the design window whose zones it shows, and linkCaptionWindow says which window that is:
// windows are told apart by identity, never by their caption text, since two design
// windows may carry the same caption.
//
// The main window's commands (Quenlo::mnuLink_Click, mnuUnlink_Click, TransferCall, ...)
// run these on its own state; a window standing on its own passes the state it has.

#include "shell/windowRegistry.h"

#include <QString>

class QWidget;

namespace quenlo {

class DesignForm;
class LoadsForm;
struct ShellState;

// The loads window a design window's linkType names, when that window is open; null
// otherwise (an unlinked design window, or one whose loads window has closed).
LoadsForm *linkedLoadsWindow(const ShellState &state, const DesignForm &design);

// The light of a design window for its kind of link: 0 zone manager, 8 average block loads.
int designLinkLight(const QString &loadsFormName);

// The loads window's caption names `design` from now on: its plain title, " - " and what
// follows the first "-" of the design window's caption.
void nameLoadsCaption(LoadsForm &loads, QWidget *design);
// True when the loads window's caption names this very design window.
bool loadsCaptionNames(const LoadsForm &loads, const QWidget *design);

// Undoes the link of one design window: its link lights off and its light 6 (no link) on,
// linkType emptied and the loads window it named cleaned up, its zone list emptied.
// LoadsHome stays. A linkType naming no loads window is left alone, with no clean-up.
void unlinkDesignWindow(ShellState &state, QWidget *design);

// Resets a loads window after a link to it ended: its plain caption, its light 0 off and
// light 6 on when no design window is linked to it any more (light 6 off too when no design
// window is open at all), its hours and days shown, its project information emptied and
// its dates today. `leaving` is a design window that is closing: it counts as gone.
// Nothing happens while neither loads window is open.
void cleanupLinks(ShellState &state, LoadsForm &loads, const QWidget *leaving = nullptr);

// Unlinks every design window whose linkType names a loads window that is not open.
void unlinkOrphanedLinks(ShellState &state);

// A loads window is closing: it is no longer open, and every design window linked to it,
// and no other, is unlinked.
void loadsWindowClosing(ShellState &state, LoadsForm &loads);

// The design window the loads window's caption names follows the loads window's unit
// system; the other design windows linked to it keep theirs.
void linkedSetMetric(ShellState &state, DesignKind kind, int slot, LoadsForm &loads);

// The design window with that id (1-50 borehole, 51-100 surface water, 101-150
// horizontal) pulls the loads of its loads window again. An id naming no open window does
// nothing.
void transferCall(const ShellState &state, int windowId);

} // namespace quenlo
