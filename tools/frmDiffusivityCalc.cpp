/*
 * Soil diffusivity calculator: row 0 shows the result of soilDiffusivity, the rows below hold the
 * inputs of m_soil, and held maps each row to the double it stores. In metric mode, every row
 * except moisture is shown through diffusivityToMetric. Each edit passes through takeEntry and
 * then recomputes the result, and leaving an input box at zero puts back its start value. The
 * constructor writes defaults, captions, units and the first result all under the settingValues
 * guard, so none of those writes is taken as an entry.
 */
#include "tools/frmDiffusivityCalc.h"

#include "platform/numbers.h"
#include "shell/Quenlo.h"
#include "shell/localUi.h"
#include "shell/widgetHelpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quenlo {

namespace {

// Caption, unit texts (English, metric; 0 = the designed "%") and the patterns each box
// is shown with, by row.
struct DiffusivityRow
{
    int caption;
    const char *captionEnd;
    int englishUnits;
    int metricUnits;
    const char16_t *shown;        // after a unit switch, both systems
    const char16_t *resetEnglish; // after an out-of-range entry
    const char16_t *resetMetric;
};
// Rows are indexed by the same box number held takes. The moisture row has no unit texts and is
// skipped by ShowUnits, so its label keeps the "%" set by addResultRows.
constexpr DiffusivityRow kRows[kDiffusivityBoxCount] = {
    {5139, ":", 2310, 2309, u"###0.000", u"###0.00", u"###0.000"},
    {2445, ":", 2428, 2306, u"###0.00", u"###0.00", u"###0.00"},
    {5136, ":", 2218, 2217, u"###0.000", u"###0.00", u"###0.000"},
    {5137, ":", 2221, 2220, u"###0.0", u"###0.0", u"###0.0"},
    {5138, " (0-20):", 0, 0, u"###0.0", u"###0.0", u"###0.0"},
};
// The start values a box takes back when it is left holding zero (moisture stays 0).
constexpr double kRestoreOnLeave[kDiffusivityBoxCount] = {0.0, 1.3, 0.2, 100.0, 0.0};

} // namespace

frmDiffusivityCalc::frmDiffusivityCalc(Quenlo &main, QWidget *parent)
    : CalculatorWindow(main, QStringLiteral("frmDiffusivityCalc"), 1037, QSize(370, 280), {0.1, 0.2})
{
    // The base constructor takes no parent, so the parent is set here.
    setParent(parent);
    frame()->setObjectName(QStringLiteral("fraDiffCalc"));
    addResultRows(
        kDiffusivityBoxCount, "lblDiffCalc", "txtDiffCalc", "lblDiffCalcUnits",
        [this](int i) { txtDiffCalc_Change(i); }, [this](int i) { txtDiffCalc_LostFocus(i); });
    // Button 0 closes the window and button 1 opens the main window's soil properties. The tab
    // order passes button 1 before button 0.
    for (int i = 0; i < 2; ++i)
        m_buttons[i] = newButton(controlName("cmdDiffCalc", i), [this, i] { cmdDiffCalc_Click(i); });
    addButtonRow(m_buttons[0], m_buttons[1], {m_buttons[1], m_buttons[0]});
    applyLocalFonts(this);

    // The guard spans all four calls, so their box writes change no stored value.
    SettingUnitsScope guard(m_settingValues);
    SetDefaultValues();
    SetCaptions();
    ShowUnits();
    CalculateDiffusivity();
}

// Any index other than the four named ones, out-of-range ones included, falls to moisture.
double &frmDiffusivityCalc::held(int box)
{
    switch (box) {
    case DiffResult:
        return m_diffusivity;
    case DiffConductivity:
        return m_soil.conductivity;
    case DiffDrySpecificHeat:
        return m_soil.drySpecificHeat;
    case DiffDryDensity:
        return m_soil.dryDensity;
    default:
        return m_soil.moisture;
    }
}

// Reuses held's mapping for reading from a const window.
double frmDiffusivityCalc::value(int box) const { return const_cast<frmDiffusivityCalc *>(this)->held(box); }

void frmDiffusivityCalc::SetDefaultValues()
{
    m_diffusivity = 0.0;
    m_soil = SoilSample{};
}

void frmDiffusivityCalc::SetCaptions()
{
    frame()->setTitle(localText(5135));
    for (int i = 0; i < kDiffusivityBoxCount; ++i)
        boxLabel(i)->setText(localText(kRows[i].caption) + QLatin1String(kRows[i].captionEnd));
    // Moisture gets its text here because ShowUnits stops before it.
    writeBox(box(DiffMoisture), fmt(m_soil.moisture, u"###0.0"));
    m_buttons[0]->setText(localText(5126));
    m_buttons[1]->setText(localText(2311));
}

void frmDiffusivityCalc::ShowUnits()
{
    const bool m = metric();
    for (int i = 0; i < DiffMoisture; ++i) {
        unitLabel(i)->setText(localText(m ? kRows[i].metricUnits : kRows[i].englishUnits));
        const double shown = m ? diffusivityToMetric(i, held(i)) : held(i);
        writeBox(box(i), fmt(shown, kRows[i].shown));
    }
}

void frmDiffusivityCalc::CalculateDiffusivity()
{
    m_diffusivity = soilDiffusivity(m_soil);
    writeBox(box(DiffResult),
             metric() ? fmt(diffusivityToMetric(DiffResult, m_diffusivity), u"###0.000")
                      : fmt(m_diffusivity, u"###0.00"));
}

void frmDiffusivityCalc::showResetValue(int index)
{
    const DiffusivityRow &row = kRows[index];
    // Moisture is never converted, even in metric mode.
    const bool m = metric() && index != DiffMoisture;
    writeBox(box(index),
             m ? fmt(diffusivityToMetric(index, held(index)), row.resetMetric) : fmt(held(index), row.resetEnglish));
}

void frmDiffusivityCalc::txtDiffCalc_Change(int index)
{
    // held(index) is a reference, so takeEntry writes straight into m_soil or m_diffusivity.
    const std::optional<EntryOutcome> outcome = takeEntry(index, diffusivityEntryRule(index), held(index));
    if (!outcome)
        return;
    // After a reset the box shows the value the rule kept, using the reset pattern for the current
    // units.
    if (outcome->reset)
        showResetValue(index);
    CalculateDiffusivity();
}

void frmDiffusivityCalc::txtDiffCalc_LostFocus(int index)
{
    // Moisture left at 0 shows "0" with no decimals. Any other input left at 0 takes its start
    // value, so conductivity goes back to 1.3 and dry density to 100. The result row is skipped.
    if (index == DiffMoisture) {
        if (m_soil.moisture == 0.0)
            writeBox(box(index), fmt(0.0, u"###0"));
    } else if (index != DiffResult && held(index) == 0.0) {
        held(index) = kRestoreOnLeave[index];
        showResetValue(index);
    }
    CalculateDiffusivity();
}

void frmDiffusivityCalc::cmdDiffCalc_Click(int index)
{
    // Indices other than 0 and 1 do nothing.
    if (index == 0)
        closeWindow();
    else if (index == 1)
        mainWindow().SoilProperties_Click();
}

} // namespace quenlo
