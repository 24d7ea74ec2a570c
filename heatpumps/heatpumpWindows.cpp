#include "heatpumps/heatpumpWindows.h"

#include "heatpumps/frmHPEdit.h"
#include "shell/windowFactory.h"

namespace quenlo {

void registerHeatPumpWindows()
{
    registerWindowFactory(WindowKind::HPEdit, [](Quenlo &main, int) { return new frmHPEdit(&main); });
}

} // namespace quenlo
