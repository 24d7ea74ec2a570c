#include "design/borehole/boreholeWindows.h"

#include "design/borehole/frmBHDesign.h"
#include "shell/windowFactory.h"

namespace quenlo {

void registerBoreholeWindows()
{
    registerWindowFactory(WindowKind::BHDesign, [](Quenlo &main, int) { return new frmBHDesign(&main); });
}

} // namespace quenlo
