#include "shell/windowFactory.h"

#include "design/borehole/frmBHDesign.h"
#include "loads/frmAvgBlock.h"
#include "shell/frmBrowser.h"
#include "shell/placeholderWindows.h"

namespace quenlo {

QWidget *newBHDesignWindow(Quenlo &main, int)
{
    return new frmBHDesign(&main);
}

QWidget *newSWDesignWindow(Quenlo &, int)
{
    return new PlaceholderDesignWindow(DesignKind::SurfaceWater);
}

QWidget *newHZDesignWindow(Quenlo &, int)
{
    return new PlaceholderDesignWindow(DesignKind::Horizontal);
}

QWidget *newZoneManageWindow(Quenlo &)
{
    return new PlaceholderLoadsWindow(QStringLiteral("frmZoneManage"));
}

QWidget *newAvgBlockWindow(Quenlo &main)
{
    return new frmAvgBlock(&main);
}

QWidget *newHPEditWindow(Quenlo &)
{
    return new PlaceholderToolWindow(QStringLiteral("frmHPEdit"), 4001);
}

QWidget *newDiffusivityCalcWindow(Quenlo &)
{
    return new PlaceholderToolWindow(QStringLiteral("frmDiffusivityCalc"), 1037);
}

QWidget *newEqvHoursCalcWindow(Quenlo &)
{
    return new PlaceholderToolWindow(QStringLiteral("frmEqvHoursCalc"), 1038);
}

QWidget *newPumpPowerCalcWindow(Quenlo &)
{
    return new PlaceholderToolWindow(QStringLiteral("frmPumpPowerCalc"), 5155);
}

QWidget *newImport1Window(Quenlo &)
{
    return new PlaceholderImport1Window(QStringLiteral("frmImport1"), 1501);
}

frmBrowser *newBrowserWindow(Quenlo &)
{
    return new frmBrowser;
}

} // namespace quenlo
