#include "design/common/pipePage.h"

#include "engine/units.h"
#include "shell/localText.h"
#include "shell/widgetHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace quenlo {

namespace {

constexpr int kFlowTypeCount = 3;

double resistanceToMetric(double v) { return v * units::kResistanceSi; }
double resistanceFromMetric(double v) { return v / units::kResistanceSi; }
double inToMm(double v) { return units::toMillimetres(v); }
double mmToIn(double v) { return units::toInches(v); }

} // namespace

PipePage::PipePage(DesignWindow &window, PipeRecord record, std::function<void()> markStale, PipePageOptions options)
    : DesignPage(window, QStringLiteral("PIPage"), std::move(markStale)), m_rec(record), m_options(options),
      m_table(fillPipeSizeTable()),
      // Out of range, the page computes the replacement (the table's diameter, the engine's
      // resistance).
      m_diameterRule{inToMm, mmToIn, 0, 1000, 0.0, "###0.00", "###0.0", false},
      m_resistanceRule{resistanceToMetric, resistanceFromMetric, 0, 1000, 0.0, "###0.000", "###0.000", false}
{
    // A frame placed inside another one keeps that frame's look.
    PIFrame_2 = options.frameOnPage ? newFrame(QStringLiteral("PIFrame_2"))
                                    : named(new QGroupBox, QStringLiteral("PIFrame_2"));
    auto *grid = new QGridLayout(PIFrame_2);
    const Qt::Alignment align = options.captionAlignment;
    for (int i = 0; i < 4; ++i)
        PIPipeResistanceLabel[i] = newLabel(controlName("PIPipeResistanceLabel", i), align);
    PIPipeDiameterCombo = named(new QComboBox, QStringLiteral("PIPipeDiameterCombo"));
    for (int i = 0; i < 2; ++i)
        PIPipeResistanceCombo[i] = named(new QComboBox, controlName("PIPipeResistanceCombo", i));
    grid->addWidget(PIPipeResistanceLabel[3], 0, 0);
    grid->addWidget(PIPipeDiameterCombo, 0, 1, 1, 2);
    grid->addWidget(PIPipeResistanceLabel[1], 1, 0);
    grid->addWidget(PIPipeResistanceCombo[0], 1, 1, 1, 2);
    grid->addWidget(PIPipeResistanceLabel[2], 2, 0);
    grid->addWidget(PIPipeResistanceCombo[1], 2, 1, 1, 2);
    for (int i = 0; i < 2; ++i) {
        PIPipeDiameterLabel[i] = newLabel(controlName("PIPipeDiameterLabel", i), align);
        PIPipeDiameterText[i] = newBox(controlName("PIPipeDiameterText", i), options.boxWidth);
        PIPipeDiameterUnitsLabel[i] = newLabel(controlName("PIPipeDiameterUnitsLabel", i));
        grid->addWidget(PIPipeDiameterLabel[i], 3 + i, 0);
        grid->addWidget(PIPipeDiameterText[i], 3 + i, 1);
        grid->addWidget(PIPipeDiameterUnitsLabel[i], 3 + i, 2);
    }
    PIPipeResistanceText = newBox(QStringLiteral("PIPipeResistanceText"), options.boxWidth);
    PIPipeResistanceUnitsLabel = newLabel(QStringLiteral("PIPipeResistanceUnitsLabel"));
    grid->addWidget(PIPipeResistanceLabel[0], 5, 0);
    grid->addWidget(PIPipeResistanceText, 5, 1);
    grid->addWidget(PIPipeResistanceUnitsLabel, 5, 2);
    PIPipeTablesCommand = named(new QPushButton, QStringLiteral("PIPipeTablesCommand"));
    grid->addWidget(PIPipeTablesCommand, 6, 1, 1, 2);
    if (options.frameOnPage) {
        pageLayout()->addWidget(PIFrame_2);
        pageLayout()->addStretch(1);
    }

    connect(PIPipeDiameterCombo, &QComboBox::activated, this,
            [this](int index) { run([this, index] { sizeChosen(index); }); });
    connect(PIPipeResistanceCombo[0], &QComboBox::activated, this,
            [this](int index) { run([this, index] { typeChosen(index); }); });
    connect(PIPipeResistanceCombo[1], &QComboBox::activated, this,
            [this](int index) { run([this, index] { flowChosen(index); }); });
    connect(PIPipeResistanceText, &QLineEdit::textChanged, this, [this] { run([this] { resistanceTyped(); }); });
    for (int i = 0; i < 2; ++i)
        connect(PIPipeDiameterText[i], &QLineEdit::textChanged, this,
                [this, i] { run([this, i] { diameterTyped(i); }); });
    connect(PIPipeTablesCommand, &QPushButton::clicked, this, [this] { run([this] { openPipeTables(); }); });
    for (QLineEdit *edit : {PIPipeResistanceText, PIPipeDiameterText[0], PIPipeDiameterText[1]})
        edit->installEventFilter(this);
}

void PipePage::showCaptions()
{
    PIFrame_2->setTitle(localText(2407));
    PIPipeResistanceLabel[0]->setText(localText(2408));
    PIPipeResistanceLabel[1]->setText(localText(2436));
    PIPipeResistanceLabel[2]->setText(localText(2437));
    PIPipeResistanceLabel[3]->setText(localText(2438));
    // Each list shows the stored choice (none when out of range) without running its handler.
    const auto fill = [](QComboBox *combo, int first, int count, int current) {
        const QSignalBlocker block(combo);
        combo->clear();
        for (int i = 0; i < count; ++i)
            combo->addItem(localText(first + i));
        combo->setCurrentIndex(current >= 0 && current < count ? current : -1);
    };
    fill(PIPipeResistanceCombo[0], 2409, kPipeTypeCount, m_rec.pipeType);
    fill(PIPipeResistanceCombo[1], 2450, kFlowTypeCount, m_rec.flowType);
    PIPipeDiameterLabel[0]->setText(localText(2439));
    PIPipeDiameterLabel[1]->setText(localText(2440));
    fill(PIPipeDiameterCombo, 2418, kPipeSizeCount, m_rec.pipeSize);
    PIPipeTablesCommand->setText(localText(2422));
}

void PipePage::showValues()
{
    SettingUnitsScope guard(settingUnits());
    const bool m = metric();
    PIPipeResistanceUnitsLabel->setText(localText(m ? 2404 : 2405));
    PIPipeDiameterUnitsLabel[0]->setText(localText(m ? 2416 : 2417));
    PIPipeDiameterUnitsLabel[1]->setText(localText(m ? 2416 : 2417));
    writeDiameters();
    showResistance();
}

void PipePage::showResistance()
{
    // Outside settingUnits the box's change rule stores the resistance as shown.
    proposeText(PIPipeResistanceText, pageShownText(m_resistanceRule, m_rec.resistance, metric()));
}

void PipePage::readBackShown()
{
    readBack(PIPipeDiameterText[0]);
    readBack(PIPipeDiameterText[1]);
    readBack(PIPipeResistanceText);
}

bool PipePage::updatePipeResistance()
{
    if (resistanceLocked())
        return false; // a project being opened keeps the resistance stored in its file
    const CalcResult<double> r
        = pipeResistanceFor(m_rec.arrangement, m_rec.flowType, m_rec.diameters[0], m_rec.diameters[1]);
    if (!r) {
        // A zero diameter: the previous value stands until the diameters are repaired.
        if (m_options.showKeptResistance)
            showResistance();
        return false;
    }
    m_rec.resistance = *r;
    showResistance();
    if (!settingUnits())
        markStale();
    return true;
}

double PipePage::tableDiameter(int i) const
{
    return m_table[std::size_t(i)][std::size_t(std::clamp(m_rec.pipeSize, 0, kPipeSizeCount - 1))]
                  [std::size_t(std::clamp(m_rec.pipeType, 0, kPipeTypeCount - 1))];
}

void PipePage::takeTableDiameters()
{
    m_rec.diameters[0] = tableDiameter(0);
    m_rec.diameters[1] = tableDiameter(1);
}

void PipePage::writeDiameter(int i)
{
    // The table's diameters are the page's own: outside settingUnits they are stored as
    // their boxes read them back.
    proposeText(PIPipeDiameterText[std::size_t(i)],
                pageShownText(m_diameterRule, m_rec.diameters[std::size_t(i)], metric()));
}

void PipePage::writeDiameters()
{
    writeDiameter(0);
    writeDiameter(1);
}

void PipePage::resistanceTyped()
{
    if (settingUnits())
        return;
    const PageEntry entry = pageReadEntry(m_resistanceRule, PIPipeResistanceText->text(), metric());
    switch (entry.status) {
    case PageEntryStatus::NotANumber:
        m_rec.resistance = 0.0; // shown as 0 when the box loses the focus
        return;
    case PageEntryStatus::Overflow:
        return;
    case PageEntryStatus::OutOfRange:
        // The computed value replaces the entry; without one the previous value stays.
        if (!updatePipeResistance())
            showResistance();
        break;
    case PageEntryStatus::Accepted:
        m_rec.resistance = entry.value;
        break;
    }
    pipeResistanceChanged();
    markStale();
}

void PipePage::diameterTyped(int i)
{
    if (settingUnits())
        return;
    const PageEntry entry = pageReadEntry(m_diameterRule, PIPipeDiameterText[std::size_t(i)]->text(), metric());
    double &d = m_rec.diameters[std::size_t(i)];
    if (entry.status == PageEntryStatus::NotANumber) {
        d = 0.0; // taken from the table when the box loses the focus
        return;
    }
    if (entry.status == PageEntryStatus::Overflow)
        return;
    d = entry.value;
    if (entry.status == PageEntryStatus::OutOfRange) {
        d = tableDiameter(i);
        writeDiameter(i);
    }
    if (pipesFitWhileTyping() && m_rec.diameters[1] < m_rec.diameters[0] && d != 0.0) {
        updatePipeResistance();
        pipeResistanceChanged();
    }
    markStale();
}

void PipePage::resistanceLeft()
{
    if (settingUnits())
        return;
    if (m_rec.resistance == 0.0)
        showResistance();
    pipeResistanceChanged();
}

void PipePage::diameterLeft(int i)
{
    if (settingUnits())
        return;
    double &d = m_rec.diameters[std::size_t(i)];
    if (pipesTooWide() || m_rec.diameters[1] > m_rec.diameters[0] || d == 0.0) {
        d = tableDiameter(i);
        writeDiameter(i);
        updatePipeResistance();
        pipeResistanceChanged();
        markStale();
    }
}

void PipePage::sizeChosen(int index)
{
    const int previous = m_rec.pipeSize;
    if (index >= 0 && index < kPipeSizeCount)
        m_rec.pipeSize = index;
    takeTableDiameters();
    if (!chosenSizeFits()) {
        m_rec.pipeSize = previous;
        takeTableDiameters();
        const QSignalBlocker block(PIPipeDiameterCombo);
        PIPipeDiameterCombo->setCurrentIndex(m_rec.pipeSize);
    }
    writeDiameters();
    afterChoice();
}

void PipePage::typeChosen(int index)
{
    if (index >= 0 && index < kPipeTypeCount)
        m_rec.pipeType = index;
    // No fit test: the outer diameter depends on the size only.
    takeTableDiameters();
    writeDiameters();
    afterChoice();
}

void PipePage::flowChosen(int index)
{
    if (index >= 0 && index < kFlowTypeCount)
        m_rec.flowType = index;
    afterChoice();
}

void PipePage::afterChoice()
{
    if (settingUnits())
        return;
    updatePipeResistance();
    pipeResistanceChanged();
    markStale();
}

bool PipePage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == PIPipeResistanceText)
            run([this] { resistanceLeft(); });
        else if (watched == PIPipeDiameterText[0])
            run([this] { diameterLeft(0); });
        else if (watched == PIPipeDiameterText[1])
            run([this] { diameterLeft(1); });
    }
    return DesignPage::eventFilter(watched, event);
}

} // namespace quenlo
