#include "loads/loadsWindows.h"

#include "loads/frmAvgBlock.h"
#include "loads/frmImport1.h"
#include "loads/frmZoneManage.h"
#include "shell/windowFactory.h"

namespace quenlo {

void registerLoadsWindows()
{
    registerWindowFactory(WindowKind::ZoneManage, [](Quenlo &main, int) { return new frmZoneManage(&main); });
    registerWindowFactory(WindowKind::Import1, [](Quenlo &main, int) { return new frmImport1(&main); });
    registerWindowFactory(WindowKind::AvgBlock, [](Quenlo &main, int) { return new frmAvgBlock(&main); });
}

} // namespace quenlo
