#include "design/common/pipeFrame.h"

#include "design/common/designCore.h"
#include "shell/localText.h"
#include "shell/widgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace quenlo {

PipeFrame buildPipeFrame(QGroupBox *frame, const PipeFrameStyle &style)
{
    PipeFrame p;
    p.frame = frame;
    auto *grid = new QGridLayout(frame);
    for (int i = 0; i < 4; ++i)
        p.PIPipeResistanceLabel[i] = newLabel(controlName("PIPipeResistanceLabel", i), style.captionAlignment);
    p.PIPipeDiameterCombo = named(new QComboBox, QStringLiteral("PIPipeDiameterCombo"));
    for (int i = 0; i < 2; ++i)
        p.PIPipeResistanceCombo[i] = named(new QComboBox, controlName("PIPipeResistanceCombo", i));
    grid->addWidget(p.PIPipeResistanceLabel[3], 0, 0);
    grid->addWidget(p.PIPipeDiameterCombo, 0, 1, 1, 2);
    grid->addWidget(p.PIPipeResistanceLabel[1], 1, 0);
    grid->addWidget(p.PIPipeResistanceCombo[0], 1, 1, 1, 2);
    grid->addWidget(p.PIPipeResistanceLabel[2], 2, 0);
    grid->addWidget(p.PIPipeResistanceCombo[1], 2, 1, 1, 2);
    for (int i = 0; i < 2; ++i) {
        p.PIPipeDiameterLabel[i] = newLabel(controlName("PIPipeDiameterLabel", i), style.captionAlignment);
        p.PIPipeDiameterText[i] = newBox(controlName("PIPipeDiameterText", i), style.boxWidth);
        p.PIPipeDiameterUnitsLabel[i] = newLabel(controlName("PIPipeDiameterUnitsLabel", i));
        grid->addWidget(p.PIPipeDiameterLabel[i], 3 + i, 0);
        grid->addWidget(p.PIPipeDiameterText[i], 3 + i, 1);
        grid->addWidget(p.PIPipeDiameterUnitsLabel[i], 3 + i, 2);
    }
    p.PIPipeResistanceText = newBox(QStringLiteral("PIPipeResistanceText"), style.boxWidth);
    p.PIPipeResistanceUnitsLabel = newLabel(QStringLiteral("PIPipeResistanceUnitsLabel"));
    grid->addWidget(p.PIPipeResistanceLabel[0], 5, 0);
    grid->addWidget(p.PIPipeResistanceText, 5, 1);
    grid->addWidget(p.PIPipeResistanceUnitsLabel, 5, 2);
    p.PIPipeTablesCommand = named(new QPushButton, QStringLiteral("PIPipeTablesCommand"));
    grid->addWidget(p.PIPipeTablesCommand, 6, 1, 1, 2);
    return p;
}

void showPipeFrameCaptions(const PipeFrame &pipe, int pipeSize, int pipeType, int flow)
{
    pipe.frame->setTitle(localText(2407));
    pipe.PIPipeResistanceLabel[0]->setText(localText(2408));
    pipe.PIPipeResistanceLabel[1]->setText(localText(2436));
    pipe.PIPipeResistanceLabel[2]->setText(localText(2437));
    pipe.PIPipeResistanceLabel[3]->setText(localText(2438));
    const auto fill = [](QComboBox *combo, int first, int count, int current) {
        const QSignalBlocker block(combo);
        combo->clear();
        for (int i = 0; i < count; ++i)
            combo->addItem(localText(first + i));
        combo->setCurrentIndex(current >= 0 && current < count ? current : -1);
    };
    fill(pipe.PIPipeResistanceCombo[0], 2409, kPipeTypeCount, pipeType);
    fill(pipe.PIPipeResistanceCombo[1], 2450, 3, flow);
    pipe.PIPipeDiameterLabel[0]->setText(localText(2439));
    pipe.PIPipeDiameterLabel[1]->setText(localText(2440));
    fill(pipe.PIPipeDiameterCombo, 2418, kPipeSizeCount, pipeSize);
    pipe.PIPipeTablesCommand->setText(localText(2422));
}

} // namespace quenlo
