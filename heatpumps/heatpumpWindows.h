#pragma once

namespace quenlo {

// Registers the heat pump library editor with the main window.
void registerHeatPumpWindows();

} // namespace quenlo
