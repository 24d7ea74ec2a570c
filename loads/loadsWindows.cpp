#include "loads/loadsWindows.h"

#include "loads/frmAvgBlock.h"
#include "shell/windowFactory.h"

namespace quenlo {

void registerLoadsWindows()
{
    registerWindowFactory(WindowKind::AvgBlock, [](Quenlo &main, int) { return new frmAvgBlock(&main); });
}

} // namespace quenlo
