#pragma once
// Registers the calculator windows this library builds with the main window's factory table.

namespace quenlo {

// The diffusivity, equivalent-hours and pump power calculators. Call once at start-up,
// before the main window opens one.
void registerToolWindows();

} // namespace quenlo
