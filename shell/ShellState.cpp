#include "shell/ShellState.h"

#include "engine/errors.h"

#include <algorithm>

namespace quenlo {

DesignSlots &ShellState::designSlots(DesignKind kind)
{
    switch (kind) {
    case DesignKind::Borehole:
        return bH;
    case DesignKind::SurfaceWater:
        return sW;
    case DesignKind::Horizontal:
        break;
    }
    return hZ;
}

const DesignSlots &ShellState::designSlots(DesignKind kind) const
{
    return const_cast<ShellState *>(this)->designSlots(kind);
}

ShellState::DesignWindowList &ShellState::windows(DesignKind kind)
{
    switch (kind) {
    case DesignKind::Borehole:
        return bHWindows;
    case DesignKind::SurfaceWater:
        return sWWindows;
    case DesignKind::Horizontal:
        break;
    }
    return hZWindows;
}

QWidget *ShellState::designWindow(DesignKind kind, int slot) const
{
    if (slot < 1 || slot > kDesignSlotCount || !designSlots(kind).exists(slot))
        return nullptr;
    return const_cast<ShellState *>(this)->windows(kind)[static_cast<std::size_t>(slot)].data();
}

bool ShellState::anyDesignWindowOpen() const { return bH.anyInUse() || sW.anyInUse() || hZ.anyInUse(); }

int ShellState::highestDesignSlot() const
{
    return std::max({bH.highestInUse(), sW.highestInUse(), hZ.highestInUse()});
}

bool &ShellState::exists(SingleWindow which)
{
    switch (which) {
    case SingleWindow::HPEdit:
        return HPEditWindowExists;
    case SingleWindow::ZoneManage:
        return frmZoneManageWindowExists;
    case SingleWindow::AvgBlock:
        return frmAvgBlockWindowExists;
    case SingleWindow::DiffusivityCalc:
        return frmDiffusivityCalcExists;
    case SingleWindow::EqvHoursCalc:
        return frmEqvHoursCalcExists;
    case SingleWindow::PumpPowerCalc:
        return frmPumpPowerCalcExists;
    case SingleWindow::Import1:
        break;
    }
    return frmImport1Exists;
}

bool ShellState::exists(SingleWindow which) const { return const_cast<ShellState *>(this)->exists(which); }

QPointer<QWidget> &ShellState::window(SingleWindow which)
{
    switch (which) {
    case SingleWindow::HPEdit:
        return frmHPEditWindow;
    case SingleWindow::ZoneManage:
        return frmZoneManageWindow;
    case SingleWindow::AvgBlock:
        return frmAvgBlockWindow;
    case SingleWindow::DiffusivityCalc:
        return frmDiffusivityCalcWindow;
    case SingleWindow::EqvHoursCalc:
        return frmEqvHoursCalcWindow;
    case SingleWindow::PumpPowerCalc:
        return frmPumpPowerCalcWindow;
    case SingleWindow::Import1:
        break;
    }
    return frmImport1Window;
}

bool ShellState::anySingleWindowOpen() const
{
    return std::any_of(kSingleWindows.begin(), kSingleWindows.end(),
                       [this](SingleWindow which) { return exists(which); });
}

QString &ShellState::openWindowFiles(int kind, int slot)
{
    if (kind < 0 || kind >= static_cast<int>(m_openWindowFiles.size()) || slot < 0 || slot > kDesignSlotCount)
        throw SubscriptOutOfRange();
    return m_openWindowFiles[static_cast<std::size_t>(kind)][static_cast<std::size_t>(slot)];
}

const QString &ShellState::openWindowFiles(int kind, int slot) const
{
    return const_cast<ShellState *>(this)->openWindowFiles(kind, slot);
}

void ShellState::clearRegistry()
{
    bH.clear();
    sW.clear();
    hZ.clear();
    for (SingleWindow which : kSingleWindows)
        exists(which) = false;
}

} // namespace quenlo
