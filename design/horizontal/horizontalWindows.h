#pragma once
// Registers the horizontal design window with the main window's factory table.

namespace quenlo {

// Call once at start-up, before the main window opens a horizontal design window.
void registerHorizontalWindows();

} // namespace quenlo
