#pragma once

namespace quenlo {

// Registers the surface water design window with the main window's window factories.
void registerSurfaceWaterWindows();

} // namespace quenlo
