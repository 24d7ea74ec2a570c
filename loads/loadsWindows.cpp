#include "loads/loadsWindows.h"

#include "loads/frmAvgBlock.h"
#include "loads/frmZoneManage.h"
#include "shell/windowFactory.h"

namespace quenlo {

void registerLoadsWindows()
{
    registerWindowFactory(WindowKind::ZoneManage, [](Quenlo &main, int) { return new frmZoneManage(&main); });
    registerWindowFactory(WindowKind::AvgBlock, [](Quenlo &main, int) { return new frmAvgBlock(&main); });
}

} // namespace quenlo
