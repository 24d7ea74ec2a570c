#include "tools/toolWindows.h"

#include "shell/windowFactory.h"
#include "tools/frmDiffusivityCalc.h"
#include "tools/frmEqvHoursCalc.h"
#include "tools/frmPumpPowerCalc.h"

namespace quenlo {

void registerToolWindows()
{
    registerWindowFactory(WindowKind::DiffusivityCalc, [](Quenlo &main, int) { return new frmDiffusivityCalc(main); });
    registerWindowFactory(WindowKind::EqvHoursCalc, [](Quenlo &main, int) { return new frmEqvHoursCalc(main); });
    registerWindowFactory(WindowKind::PumpPowerCalc, [](Quenlo &main, int) { return new frmPumpPowerCalc(main); });
}

} // namespace quenlo
