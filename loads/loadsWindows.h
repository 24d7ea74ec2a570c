#pragma once
// Registers the loads windows this library builds with the main window's factory table.

namespace quenlo {

// The average block loads window. Call once at start-up, before the main window opens one.
void registerLoadsWindows();

} // namespace quenlo
