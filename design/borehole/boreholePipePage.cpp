#include "design/borehole/boreholePipePage.h"

#include "shell/localText.h"
#include "shell/widgetHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <stdexcept>
#include <vector>

namespace quenlo {

namespace {

// The bore seen from above: 0 to 2 the radial placements (close together, average, along
// the outer wall) of a single U-tube, 3 a single and 4 a double U-tube.
QPixmap borePicture(int index)
{
    constexpr int size = 44;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size / 2.0);
    const double bore = size / 2.0 - 2;
    p.setPen(QPen(QColor(90, 70, 40), 1.5));
    p.setBrush(QColor(214, 196, 160));
    p.drawEllipse(centre, bore, bore);
    const double pipe = 5.0;
    double offset = 9.0;
    if (index == 0)
        offset = pipe + 0.5;
    else if (index == 2)
        offset = bore - pipe - 1.5;
    std::vector<QPointF> pipes{centre + QPointF(-offset, 0), centre + QPointF(offset, 0)};
    if (index == 4)
        pipes = {centre + QPointF(-offset, 0), centre + QPointF(offset, 0), centre + QPointF(0, -offset),
                 centre + QPointF(0, offset)};
    p.setPen(QPen(QColor(20, 40, 110), 1.2));
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        p.setBrush(i % 2 == 0 ? QColor(210, 60, 50) : QColor(60, 110, 210));
        p.drawEllipse(pipes[i], pipe, pipe);
    }
    return pm;
}

// A caption, box and unit label in a row of their own frame.
QLineEdit *addBoxRow(QGroupBox *frame, const QString &name, QLabel *&caption, QLabel *&units, const QString &unitsName)
{
    auto *row = new QHBoxLayout(frame);
    caption = newLabel(name.chopped(4) + QStringLiteral("Label"), Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit *box = newBox(name);
    units = newLabel(unitsName);
    row->addWidget(caption, 1);
    row->addWidget(box);
    row->addWidget(units, 1);
    return box;
}

} // namespace

BoreholePipePage::BoreholePipePage(DesignWindow &window, BoreholeDesignInputs &inputs, std::function<void()> markStale)
    : PipePage(window,
               {inputs.pipeSize, inputs.pipeType, inputs.flowType, inputs.pipeDiameters, inputs.pipeResistance,
                inputs.pipeConfiguration},
               std::move(markStale), {Qt::AlignRight | Qt::AlignVCenter, 0, false, false}),
      m_in(inputs)
{
    for (int i = 0; i < 7; ++i)
        PIFrame[i] = i == 2 ? pipeFrame() : named(new QGroupBox, controlName("PIFrame", i));
    pageLayout()->addWidget(PIFrame[0]);
    auto *grid = new QGridLayout(PIFrame[0]);

    PIThermalResistanceText = addBoxRow(PIFrame[1], QStringLiteral("PIThermalResistanceText"), PIThermalResistanceLabel,
                                        PIThermalResistanceUnitsLabel, QStringLiteral("PIThermalResistanceUnitsLabel"));
    grid->addWidget(PIFrame[1], 0, 0, 1, 2);
    grid->addWidget(PIFrame[2], 1, 0, 2, 1);

    auto *configuration = new QGridLayout(PIFrame[6]);
    for (int i = 0; i < 2; ++i) {
        PIConfigurationOption[i] = named(new QRadioButton, controlName("PIConfigurationOption", i));
        imgBore[3 + i] = newLabel(controlName("imgBore", 3 + i));
        imgBore[3 + i]->setPixmap(borePicture(3 + i));
        configuration->addWidget(PIConfigurationOption[i], i, 0);
        configuration->addWidget(imgBore[3 + i], i, 1);
        connect(PIConfigurationOption[i], &QRadioButton::clicked, this,
                [this, i] { run([this, i] { configurationClicked(i); }); });
    }
    grid->addWidget(PIFrame[6], 1, 1);

    auto *placement = new QGridLayout(PIFrame[3]);
    for (int i = 0; i < 3; ++i) {
        PIPlacementOption[i] = named(new QRadioButton, controlName("PIPlacementOption", i));
        imgBore[i] = newLabel(controlName("imgBore", i));
        imgBore[i]->setPixmap(borePicture(i));
        placement->addWidget(PIPlacementOption[i], i, 0);
        placement->addWidget(imgBore[i], i, 1);
        connect(PIPlacementOption[i], &QRadioButton::clicked, this,
                [this, i] { run([this, i] { placementClicked(i); }); });
    }
    grid->addWidget(PIFrame[3], 2, 1);

    PIBoreholeDiameterText = addBoxRow(PIFrame[4], QStringLiteral("PIBoreholeDiameterText"), PIBoreholeDiameterLabel,
                                       PIBoreholeDiameterUnitsLabel, QStringLiteral("PIBoreholeDiameterUnitsLabel"));
    grid->addWidget(PIFrame[4], 3, 0);
    PIGroutConductivityText
        = addBoxRow(PIFrame[5], QStringLiteral("PIGroutConductivityText"), PIGroutConductivityLabel,
                    PIGroutThermalConductivityUnitsLabel, QStringLiteral("PIGroutThermalConductivityUnitsLabel"));
    grid->addWidget(PIFrame[5], 3, 1);
    pageLayout()->addStretch(1);

    connect(PIBoreholeDiameterText, &QLineEdit::textChanged, this,
            [this] { run([this] { boreholeDiameterChanged(); }); });
    connect(PIGroutConductivityText, &QLineEdit::textChanged, this,
            [this] { run([this] { groutConductivityChanged(); }); });
    for (QLineEdit *edit : {PIThermalResistanceText, PIBoreholeDiameterText, PIGroutConductivityText})
        edit->installEventFilter(this);
}

// ---------------------------------------------------------------- captions and values

void BoreholePipePage::showCaptions()
{
    PIFrame[0]->setTitle(localText(2401));
    PIFrame[1]->setTitle(localText(2402));
    PIThermalResistanceLabel->setText(localText(2403));
    PIFrame[3]->setTitle(localText(2432));
    PIFrame[6]->setTitle(localText(2429));
    applyPipeOptions();
    PipePage::showCaptions();

    PIFrame[4]->setTitle(localText(2423));
    PIBoreholeDiameterLabel->setText(localText(2424));
    PIFrame[5]->setTitle(localText(2425));
    PIGroutConductivityLabel->setText(localText(2445) + u':');
    PIConfigurationOption[0]->setText(localText(2430));
    PIConfigurationOption[1]->setText(localText(2431));
    PIPlacementOption[0]->setText(localText(2433));
    PIPlacementOption[1]->setText(localText(2434));
    PIPlacementOption[2]->setText(localText(2435));
}

void BoreholePipePage::showValues()
{
    SettingUnitsScope guard(settingUnits());
    const bool m = metric();
    PIThermalResistanceUnitsLabel->setText(localText(m ? 2404 : 2405));
    PIBoreholeDiameterUnitsLabel->setText(localText(m ? 2416 : 2417));
    PIGroutThermalConductivityUnitsLabel->setText(localText(m ? 2427 : 2428));
    PipePage::showValues();
    for (BHInput id : {BHInput::BoreholeResistance, BHInput::BoreholeDiameter, BHInput::GroutConductivity})
        writeBox(id);
}

void BoreholePipePage::applyPipeOptions()
{
    placementClicked(m_in.pipePlacement);
    configurationClicked(m_in.pipeConfiguration);
}

// ---------------------------------------------------------------- resistances and the fit

bool BoreholePipePage::pipesFitWhileTyping() const
{
    return pipesFit(m_in.pipeDiameters[0], m_in.pipeConfiguration, m_in.boreholeDiameter);
}

bool BoreholePipePage::pipesTooWide() const
{
    return pipeBundleWidth(m_in.pipeDiameters[0], m_in.pipeConfiguration) > m_in.boreholeDiameter + 0.05;
}

bool BoreholePipePage::pipesFitInBorehole()
{
    if (pipesFit(m_in.pipeDiameters[0], m_in.pipeConfiguration, m_in.boreholeDiameter))
        return true;
    message(pipeFitMessage(m_in.pipeDiameters[0], m_in.pipeConfiguration, m_in.boreholeDiameter, metric()),
            QMessageBox::NoIcon);
    return false;
}

void BoreholePipePage::calculateResistance()
{
    if (openCall())
        return;
    BoreholeResistanceInput in;
    in.pipeResistance = m_in.pipeResistance;
    in.outerDiameter = m_in.pipeDiameters[0];
    in.configuration = m_in.pipeConfiguration;
    in.groutShapeCoefficients = m_in.groutShapeCoefficients;
    in.boreholeDiameter = m_in.boreholeDiameter;
    in.groutConductivity = m_in.groutConductivity;
    m_in.boreholeResistance = boreholeResistanceFor(in);
    writeBox(BHInput::BoreholeResistance);
}

// ---------------------------------------------------------------- boxes

QLineEdit *BoreholePipePage::box(BHInput id) const
{
    switch (id) {
    case BHInput::BoreholeDiameter:
        return PIBoreholeDiameterText;
    case BHInput::GroutConductivity:
        return PIGroutConductivityText;
    case BHInput::BoreholeResistance:
        return PIThermalResistanceText;
    default:
        break;
    }
    throw std::logic_error("not a box of the borehole frames");
}

double &BoreholePipePage::stored(BHInput id)
{
    switch (id) {
    case BHInput::BoreholeDiameter:
        return m_in.boreholeDiameter;
    case BHInput::GroutConductivity:
        return m_in.groutConductivity;
    case BHInput::BoreholeResistance:
        return m_in.boreholeResistance;
    default:
        break;
    }
    throw std::logic_error("not a box of the borehole frames");
}

void BoreholePipePage::writeBox(BHInput id) { writeText(box(id), shownText(id, stored(id), metric())); }

void BoreholePipePage::proposeBox(BHInput id) { proposeText(box(id), shownText(id, stored(id), metric())); }

void BoreholePipePage::readBackShown()
{
    // The bore resistance box has no change rule: what it shows is computed afterwards.
    PipePage::readBackShown();
    readBack(PIBoreholeDiameterText);
    readBack(PIGroutConductivityText);
}

void BoreholePipePage::boreholeDiameterChanged()
{
    if (settingUnits())
        return;
    const Entry entry = readEntry(BHInput::BoreholeDiameter, PIBoreholeDiameterText->text(), metric());
    if (entry.status == EntryStatus::NotANumber) {
        m_in.boreholeDiameter = 0.0;
        return;
    }
    if (entry.status == EntryStatus::Overflow)
        return;
    m_in.boreholeDiameter = entry.value;
    if (m_in.boreholeDiameter + 0.05 > pipeBundleWidth(m_in.pipeDiameters[0], m_in.pipeConfiguration)) {
        calculateResistance();
    } else {
        m_in.boreholeResistance = 0.0;
        writeBox(BHInput::BoreholeResistance);
    }
    markStale();
}

void BoreholePipePage::groutConductivityChanged()
{
    if (settingUnits())
        return;
    const Entry entry = readEntry(BHInput::GroutConductivity, PIGroutConductivityText->text(), metric());
    switch (entry.status) {
    case EntryStatus::NotANumber:
        m_in.groutConductivity = 0.0; // repaired when the box loses the focus
        return;
    case EntryStatus::Overflow:
        return;
    case EntryStatus::OutOfRange:
        m_in.groutConductivity = inputField(BHInput::GroutConductivity).replacement.value_or(0.0);
        proposeBox(BHInput::GroutConductivity);
        break;
    case EntryStatus::Accepted:
        m_in.groutConductivity = entry.value;
        break;
    }
    calculateResistance();
    markStale();
}

void BoreholePipePage::boreholeResistanceLostFocus()
{
    if (settingUnits())
        return;
    const Entry entry = readEntry(BHInput::BoreholeResistance, PIThermalResistanceText->text(), metric());
    if (entry.status == EntryStatus::NotANumber) {
        m_in.boreholeResistance = 0.0;
        calculateResistance();
        return;
    }
    if (entry.status == EntryStatus::Overflow)
        return;
    m_in.boreholeResistance = entry.value;
    if (!(entry.value > 0.0) || entry.value > 1000.0)
        calculateResistance();
    markStale();
}

void BoreholePipePage::boreholeDiameterLostFocus()
{
    if (settingUnits())
        return;
    const double before = m_in.boreholeDiameter;
    if (!pipesFitInBorehole())
        m_in.boreholeDiameter = pipeBundleWidth(m_in.pipeDiameters[0], m_in.pipeConfiguration);
    else
        calculateResistance();
    if (m_in.boreholeDiameter > 10.0)
        m_in.boreholeDiameter = 5.0;
    // A bore the page sets (the bundle width, 5 in) is stored as its box shows it; a typed
    // one keeps what was typed.
    if (m_in.boreholeDiameter != before)
        proposeBox(BHInput::BoreholeDiameter);
    else
        writeBox(BHInput::BoreholeDiameter);
    calculateResistance();
    if (m_in.boreholeDiameter != before)
        markStale();
}

void BoreholePipePage::groutConductivityLostFocus()
{
    if (settingUnits())
        return;
    const bool repaired = m_in.groutConductivity == 0.0;
    if (repaired) {
        m_in.groutConductivity = 0.85;
        proposeBox(BHInput::GroutConductivity);
    } else {
        writeBox(BHInput::GroutConductivity);
    }
    if (repaired) {
        calculateResistance();
        markStale();
    }
}

// ---------------------------------------------------------------- options

void BoreholePipePage::afterOptionClicked()
{
    if (settingUnits())
        return;
    updatePipeResistance();
    calculateResistance();
    markStale();
}

void BoreholePipePage::placementClicked(int index)
{
    m_in.pipePlacement = index;
    if (index >= 0 && index < 3) {
        const QSignalBlocker block(PIPlacementOption[static_cast<std::size_t>(index)]);
        PIPlacementOption[static_cast<std::size_t>(index)]->setChecked(true);
    }
    m_in.groutShapeCoefficients = groutShapeCoefficientsFor(index);
    afterOptionClicked();
}

void BoreholePipePage::configurationClicked(int index)
{
    m_in.pipeConfiguration = index;
    if (!pipesFitInBorehole())
        m_in.pipeConfiguration = 0;
    if (m_in.pipeConfiguration != index) {
        // Selecting "Single" from here runs its own click, with its own fit test.
        {
            const QSignalBlocker block(PIConfigurationOption[0]);
            PIConfigurationOption[0]->setChecked(true);
        }
        configurationClicked(0);
        return;
    }
    if (index >= 0 && index < 2) {
        const QSignalBlocker block(PIConfigurationOption[static_cast<std::size_t>(index)]);
        PIConfigurationOption[static_cast<std::size_t>(index)]->setChecked(true);
    }
    placementClicked(m_in.pipePlacement);
    afterOptionClicked();
}

bool BoreholePipePage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == PIThermalResistanceText)
            run([this] { boreholeResistanceLostFocus(); });
        else if (watched == PIBoreholeDiameterText)
            run([this] { boreholeDiameterLostFocus(); });
        else if (watched == PIGroutConductivityText)
            run([this] { groutConductivityLostFocus(); });
    }
    return PipePage::eventFilter(watched, event);
}

} // namespace quenlo
