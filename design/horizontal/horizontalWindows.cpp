#include "design/horizontal/horizontalWindows.h"

#include "design/horizontal/frmHZDesign.h"
#include "shell/windowFactory.h"

namespace quenlo {

void registerHorizontalWindows()
{
    registerWindowFactory(WindowKind::HZDesign, [](Quenlo &main, int) { return new frmHZDesign(&main); });
}

} // namespace quenlo
