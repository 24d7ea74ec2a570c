#include "design/surfacewater/swFluidPage.h"

#include "design/surfacewater/frmSWDesignCalc.h"
#include "shell/localText.h"
#include "shell/widgetHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace quenlo {

namespace {

constexpr double kLowFlow = 2.9; // gpm per ton: below it the flow is shown in red

FluidPageOptions surfaceWaterOptions()
{
    FluidPageOptions options;
    options.repairReadsLeadingNumber = true;
    options.flowEntryToHundredths = false;
    options.coolingInletReplacement = 55.0;
    return options;
}

} // namespace

SurfaceWaterFluidPage::SurfaceWaterFluidPage(DesignWindow &window, FluidRecord record, SurfaceWaterFluidRecord extra,
                                             std::function<void()> markStale)
    : FluidPage(window, record, std::move(markStale), surfaceWaterOptions()), m_extra(extra)
{
    FLFrame_4 = named(new QGroupBox, QStringLiteral("FLFrame_4"));
    auto *grid = new QGridLayout(FLFrame_4);
    for (int m = 0; m < 2; ++m) {
        const auto i = static_cast<std::size_t>(m);
        addBoxRow(grid, m, controlName("FLMinFlowLabel", m), controlName("FLMinFlowText", m),
                  controlName("FLMinFlowUnitsLabel", m))
            .into(FLMinFlowLabel[i], FLMinFlowText[i], FLMinFlowUnitsLabel[i]);
        // A circuit's least flow reads and shows as the system flow does.
        connect(FLMinFlowText[i], &QLineEdit::textChanged, this,
                [this, i] { run([this, i] { takeEntry(rule(FlowRate), FLMinFlowText[i], m_extra.minflowRate[i]); }); });
        FLMinFlowText[i]->installEventFilter(this);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    solutionLayout()->addWidget(FLFrame_4, 4, 0, 1, 3);
    // After the shared page's own change handler, so the colour follows the stored flow.
    connect(flowRateBox(), &QLineEdit::textChanged, this, [this] { showFlowColour(); });
}

void SurfaceWaterFluidPage::showCaptions()
{
    FluidPage::showCaptions();
    frame(3)->setTitle(localText(3211));
    FLFrame_4->setTitle(localText(3212));
    FLMinFlowLabel[0]->setText(localText(2203));
    FLMinFlowLabel[1]->setText(localText(2204));
}

void SurfaceWaterFluidPage::showValues()
{
    FluidPage::showValues();
    SettingUnitsScope guard(settingUnits());
    for (std::size_t m = 0; m < 2; ++m) {
        FLMinFlowUnitsLabel[m]->setText(localText(metric() ? 3214 : 3215));
        writeText(FLMinFlowText[m], pageShownText(rule(FlowRate), m_extra.minflowRate[m], metric()));
    }
    showFlowColour();
}

void SurfaceWaterFluidPage::readBackShown()
{
    // In the tab's order: the circuits' least flows come after the system flow.
    for (int box : {InletCooling, InletHeating, FlowRate})
        readBack(numberBox(box));
    for (QLineEdit *box : FLMinFlowText)
        readBack(box);
    for (int box : {SpecificHeat, Density})
        readBack(numberBox(box));
}

void SurfaceWaterFluidPage::inletTempLostFocus(int mode)
{
    if (settingUnits())
        return;
    ModePair &inlet = record().inletTemp;
    const TemperatureCheck check = checkInletAgainstWater(mode, inlet, m_extra.waterTemp);
    const int box = mode == 0 ? InletCooling : InletHeating;
    if (check.message != 0) {
        message(localText(check.message), QMessageBox::Warning);
        inlet[static_cast<std::size_t>(mode)] = check.value;
        markStale();
        // The temperature the check puts in is the page's own: stored as it reads back.
        proposeBox(box);
    } else {
        writeBox(box);
    }
    if (check.message != 0 || !m_extra.transferring)
        push(Push::InletLostFocus, mode);
}

void SurfaceWaterFluidPage::minFlowLostFocus(int mode)
{
    const auto m = static_cast<std::size_t>(mode);
    replaceZero(rule(FlowRate), FLMinFlowText[m], m_extra.minflowRate[m]);
}

void SurfaceWaterFluidPage::showFlowColour()
{
    QLineEdit *box = flowRateBox();
    QPalette p = box->palette();
    p.setColor(QPalette::Text, record().flowRate < kLowFlow ? Qt::red : Qt::black);
    box->setPalette(p);
}

bool SurfaceWaterFluidPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (int m = 0; m < 2; ++m)
            if (watched == FLMinFlowText[static_cast<std::size_t>(m)])
                run([this, m] { minFlowLostFocus(m); });
    }
    return FluidPage::eventFilter(watched, event);
}

} // namespace quenlo
