#pragma once
// Registers the vertical borehole design window with the main window's factory table.

namespace quenlo {

// Call once at start-up, before the main window opens a borehole design window.
void registerBoreholeWindows();

} // namespace quenlo
