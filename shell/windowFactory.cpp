#include "shell/windowFactory.h"

#include "shell/frmBrowser.h"
#include "shell/ShellState.h"
#include "shell/placeholderWindows.h"

#include <array>

namespace quenlo {

namespace {

constexpr std::size_t kWindowKinds = std::size_t(WindowKind::Import1) + 1;

// The stand-in of each kind, in WindowKind order.
QWidget *newStandIn(WindowKind kind)
{
    switch (kind) {
    case WindowKind::BHDesign:
        return new PlaceholderDesignWindow(DesignKind::Borehole);
    case WindowKind::SWDesign:
        return new PlaceholderDesignWindow(DesignKind::SurfaceWater);
    case WindowKind::HZDesign:
        return new PlaceholderDesignWindow(DesignKind::Horizontal);
    case WindowKind::ZoneManage:
        return new PlaceholderLoadsWindow(QStringLiteral("frmZoneManage"));
    case WindowKind::AvgBlock:
        return new PlaceholderLoadsWindow(QStringLiteral("frmAvgBlock"));
    case WindowKind::HPEdit:
        return new PlaceholderToolWindow(QStringLiteral("frmHPEdit"), 4001);
    case WindowKind::DiffusivityCalc:
        return new PlaceholderToolWindow(QStringLiteral("frmDiffusivityCalc"), 1037);
    case WindowKind::EqvHoursCalc:
        return new PlaceholderToolWindow(QStringLiteral("frmEqvHoursCalc"), 1038);
    case WindowKind::PumpPowerCalc:
        return new PlaceholderToolWindow(QStringLiteral("frmPumpPowerCalc"), 5155);
    case WindowKind::Import1:
        break;
    }
    return new PlaceholderImport1Window(QStringLiteral("frmImport1"), 1501);
}

std::array<WindowFactory, kWindowKinds> &factories()
{
    static std::array<WindowFactory, kWindowKinds> table;
    return table;
}

ReportOptionDialog &reportOptionDialog()
{
    static ReportOptionDialog dialog;
    return dialog;
}

} // namespace

void registerReportOptionDialog(ReportOptionDialog dialog) { reportOptionDialog() = std::move(dialog); }

int askReportOption(QWidget *parent, int preselected)
{
    if (const ReportOptionDialog &ask = reportOptionDialog())
        return ask(parent, preselected);
    return kOptionCancelled;
}

void registerWindowFactory(WindowKind kind, WindowFactory factory)
{
    factories().at(std::size_t(kind)) = std::move(factory);
}

QWidget *newWindow(WindowKind kind, Quenlo &main, int counter)
{
    if (const WindowFactory &make = factories().at(std::size_t(kind)))
        return make(main, counter);
    return newStandIn(kind);
}

frmBrowser *newBrowserWindow(Quenlo &) { return new frmBrowser; }

} // namespace quenlo
