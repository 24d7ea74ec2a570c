#include "design/surfacewater/surfaceWaterWindows.h"

#include "design/surfacewater/frmSWDesign.h"
#include "shell/windowFactory.h"

namespace quenlo {

void registerSurfaceWaterWindows()
{
    registerWindowFactory(WindowKind::SWDesign, [](Quenlo &main, int) { return new frmSWDesign(&main); });
}

} // namespace quenlo
