/*
 * Builds the design report layouts from static control tables and fills their labels with texts
 * taken from a design window. designReportLayout looks a layout up by name across the two borehole
 * specs here and the horizontal and surface water specs. It turns each table row into a control,
 * shifts the shared project panel to its spec's panelTop, and appends the group tail.
 * shownReportCommon reads the window's values out of a ShownControls snapshot and throws as soon
 * as a control is missing. commonReportLabels turns those values into texts keyed by control name.
 * FillDesignReport then lays the kind's labels, and after them the common ones, onto the layout's
 * labels and hides the empty bordered ones.
 */
#include "reports/DesignReports.h"

#include "engine/units.h"
#include "platform/numbers.h"
#include "reports/DesignReportTables.h"
#include "reports/LayoutTable.h"
#include "reports/ZoneReports.h"

#include <QLocale>

#include <stdexcept>

#include <span>

namespace quenlo {

using report::Band;
using report::Control;
using report::ControlKind;
using report::Layout;

namespace {

// Opaque light grey in QRgb's ARGB form, set as the last field of the rows drawn behind section
// headings: Shape6 at top 4230 covers the same 255-high strip as the Fluid and Soil headings at
// 4245.
constexpr QRgb kGrey = 0xffe0e0e0;
// A darker grey in the same form. In this file only Line1 in kShortGroup uses it: a row of zero
// width and 1095 height at left 4485 that splits the piping box into two columns.
constexpr QRgb kSilver = 0xffc0c0c0;

using Item = report::LayoutItem;

// Report header of rptBHShort, with positions and sizes in the same units as
// DesignLayoutSpec::width (8955, the width of the title row). Its last rows end at 585 + 225 =
// 810, which is the headerHeight this layout's spec gives. The loads file name is only the text
// shown while no linked design supplies one.
const Item kShortHeader[] = {
    {"TitleLabel", 'L', 0, 0, 8955, 300, 'C', 12, "b", "Borehole Design Project Report"},
    {"imgLogo", 'I', 6825, 0, 2115, 360, 'L', 0, "", ""},
    {"ProjectNameLabel", 'L', 0, 345, 1455, 225, 'L', 9.75, "b", "Project Name:"},
    {"ProjectNameTextLabel", 'L', 1515, 345, 3990, 225, 'L', 9.75, "b", ""},
    {"ProjectStartDateLabel", 'L', 5565, 345, 1815, 225, 'R', 9.75, "b", "Project Start Date:"},
    {"ProjectStartDateTextLabel", 'L', 7440, 345, 1515, 225, 'L', 9.75, "a", ""},
    {"LoadsFileLabel", 'L', 0, 585, 1455, 225, 'L', 9.75, "b", "Loads File:"},
    {"LoadsFilenameLabel", 'L', 1515, 585, 7440, 225, 'L', 9.75, "i", "Boreholesample.zon"},
};

// Group band of rptBHShort: results, input parameters, piping, pattern, and the heat pump and
// cooling tower blocks, stacked down to CoolingTowerHours, which ends at 10050 + 225 = 10275,
// inside the 11055 group height. TextLabel rows hold sample values such as "0.0" that the filled
// labels replace; a row named in neither label map keeps its table text.
const Item kShortGroup[] = {
    {"CalculationResultsLabel", 'L', 0, 30, 8955, 285, 'C', 11.25, "b", "Calculation Results"},
    {"Shape3", 'R', 0, 360, 8955, 3420, 'L', 0, "", ""},
    {"Shape2", 'F', 15, 645, 8925, 765, 'L', 0, "", "", kGrey},
    {"CoolingLabel", 'L', 4275, 405, 1500, 225, 'C', 9.75, "b", "COOLING"},
    {"HeatingLabel", 'L', 6630, 405, 1500, 225, 'C', 9.75, "b", "HEATING"},
    {"TotalLengthLabel", 'L', 1065, 660, 3150, 225, 'L', 9.75, "", "Total Length (m):"},
    {"TotalLengthCoolingTextLabel", 'L', 4275, 660, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"TotalLengthHeatingTextLabel", 'L', 6630, 660, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"BoreholeNumberLabel", 'L', 1065, 915, 3150, 225, 'L', 9.75, "", "Number of Boreholes:"},
    {"BoreholeNumberCoolingTextLabel", 'L', 4275, 915, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"BoreholeNumberHeatingTextLabel", 'L', 6630, 915, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"BoreholeLengthLabel", 'L', 1065, 1170, 3150, 225, 'L', 9.75, "", "Borehole Length (m):"},
    {"BoreholeLengthCoolingTextLabel", 'L', 4275, 1170, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"BoreholeLengthHeatingTextLabel", 'L', 6630, 1170, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"GroundTemperatureChangeLabel", 'L', 1065, 1425, 3150, 225, 'L', 9.75, "", "Ground Temperature Change (deg C):"},
    {"GroundTemperatureChangeCoolingTextLabel", 'L', 4275, 1425, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"GroundTemperatureChangeHeatingTextLabel", 'L', 6630, 1425, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"UnitInletLabel", 'L', 1065, 1680, 3150, 225, 'L', 9.75, "", "Unit Inlet Temp. (deg C):"},
    {"UnitInletCoolingTextLabel", 'L', 4275, 1680, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"UnitInletHeatingTextLabel", 'L', 6630, 1680, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"UnitOutletLabel", 'L', 1065, 1935, 3150, 225, 'L', 9.75, "", "Unit Outlet Temp. (deg C):"},
    {"UnitOutletCoolingTextLabel", 'L', 4275, 1935, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"UnitOutletHeatingTextLabel", 'L', 6630, 1935, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PeakLoadLabel", 'L', 1065, 2190, 3150, 225, 'L', 9.75, "", "Peak Load (kW):"},
    {"PeakLoadCoolingTextLabel", 'L', 4275, 2190, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PeakLoadHeatingTextLabel", 'L', 6630, 2190, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"TotalCapacityLabel", 'L', 1065, 2445, 3150, 225, 'L', 9.75, "", "Total Unit Capacity (kW):"},
    {"TotalCapacityCoolingTextLabel", 'L', 4275, 2445, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"TotalCapacityHeatingTextLabel", 'L', 6630, 2445, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PeakDemandLabel", 'L', 1065, 2700, 3150, 225, 'L', 9.75, "", "Peak Demand (kW):"},
    {"PeakDemandCoolingTextLabel", 'L', 4275, 2700, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PeakDemandHeatingTextLabel", 'L', 6630, 2700, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PumpCOPLabel", 'L', 1065, 2955, 3150, 225, 'L', 9.75, "", "Heat Pump COP:"},
    {"PumpCOPCoolingTextLabel", 'L', 4275, 2955, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PumpCOPHeatingTextLabel", 'L', 6630, 2955, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"SystemCOPLabel", 'L', 1065, 3210, 3150, 225, 'L', 9.75, "", "System COP:"},
    {"SystemCOPCoolingTextLabel", 'L', 4275, 3210, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"SystemCOPHeatingTextLabel", 'L', 6630, 3210, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"SystemFlowRateLabel", 'L', 1065, 3465, 3150, 225, 'L', 9.75, "", "System Flow Rate (L/min):"},
    {"SystemFlowRateCoolingTextLabel", 'L', 4275, 3465, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"SystemFlowRateHeatingTextLabel", 'L', 6630, 3465, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"InputParametersLabel", 'L', 0, 3900, 8955, 285, 'C', 11.25, "b", "Input Parameters"},
    {"Shape6", 'F', 0, 4230, 8955, 255, 'L', 0, "", "", kGrey},
    {"FluidLabel", 'L', 0, 4245, 4470, 225, 'C', 9.75, "b", "Fluid"},
    {"SoilLabel", 'L', 4485, 4245, 4470, 225, 'C', 9.75, "b", "Soil"},
    {"Shape4", 'R', 0, 4230, 4470, 1350, 'L', 0, "", ""},
    {"Shape5", 'R', 4485, 4230, 4470, 1350, 'L', 0, "", ""},
    {"FlowRatePerTonLabel", 'L', 120, 4530, 1800, 225, 'L', 9.75, "", "Flow Rate:"},
    {"FlowRatePerTonTextLabel", 'L', 1950, 4530, 2460, 225, 'L', 9.75, "", "0.0"},
    {"FluidTypeLabel", 'L', 120, 4785, 1800, 225, 'L', 9.75, "", "Fluid:"},
    {"FluidTypeTextLabel", 'L', 1950, 4785, 2460, 225, 'L', 9.75, "", "0.0"},
    {"SpecificHeatLabel", 'L', 120, 5040, 1800, 225, 'L', 9.75, "", "Specific Heat (Cp):"},
    {"SpecificHeatTextLabel", 'L', 1950, 5040, 2460, 225, 'L', 9.75, "", "0.0"},
    {"DensityLabel", 'L', 120, 5295, 1800, 225, 'L', 9.75, "", "Density (rho):"},
    {"DensityTextLabel", 'L', 1950, 5295, 2460, 225, 'L', 9.75, "", "0.0"},
    {"GroundTempLabel", 'L', 4605, 4530, 1800, 225, 'L', 9.75, "", "Ground Temperature:"},
    {"GroundTempTextLabel", 'L', 6435, 4530, 2460, 225, 'L', 9.75, "", "0.0"},
    {"ThermalConductivityLabel", 'L', 4605, 4785, 1800, 225, 'L', 9.75, "", "Thermal Conductivity:"},
    {"ThermalConductivityTextLabel", 'L', 6435, 4785, 2460, 225, 'L', 9.75, "", "0.0"},
    {"ThermalDiffusivityLabel", 'L', 4605, 5040, 1800, 225, 'L', 9.75, "", "Thermal Diffusivity:"},
    {"ThermalDiffusivityTextLabel", 'L', 6435, 5040, 2460, 225, 'L', 9.75, "", "0.0"},
    {"Shape7", 'F', 0, 5730, 8955, 255, 'L', 0, "", "", kGrey},
    {"PipingLabel", 'L', 0, 5745, 8955, 225, 'C', 9.75, "b", "Piping"},
    {"Shape8", 'R', 0, 5730, 8955, 1350, 'L', 0, "", ""},
    {"Line1", '-', 4485, 5985, 0, 1095, 'L', 0, "", "", kSilver},
    {"PipeSizeLabel", 'L', 120, 6030, 1830, 225, 'L', 9.75, "", "Pipe Type:"},
    {"PipeSizeTextLabel", 'L', 1980, 6030, 2430, 225, 'L', 9.75, "", "0.0"},
    {"FlowTypeLabel", 'L', 120, 6285, 1830, 225, 'L', 9.75, "", "Flow Type:"},
    {"FlowTypeTextLabel", 'L', 1980, 6285, 2430, 225, 'L', 9.75, "", "0.0"},
    {"PipeResistanceLabel", 'L', 120, 6540, 1830, 225, 'L', 9.75, "", "Pipe Resistance:"},
    {"PipeResistanceTextLabel", 'L', 1980, 6540, 2430, 225, 'L', 9.75, "", "0.0"},
    {"ConfigurationLabel", 'L', 120, 6795, 1830, 225, 'L', 9.75, "", "U-Tube Configuration:"},
    {"ConfigurationTextLabel", 'L', 1980, 6795, 2430, 225, 'L', 9.75, "", "Single"},
    {"RadialPlacementLabel", 'L', 4605, 6030, 2520, 225, 'L', 9.75, "", "Radial Pipe Placement:"},
    {"RadialPlacementTextLabel", 'L', 7155, 6030, 1740, 225, 'L', 9.75, "", "0.0"},
    {"BoreholeDiameterLabel", 'L', 4605, 6285, 2520, 225, 'L', 9.75, "", "Borehole Diameter:"},
    {"BoreholeDiameterTextLabel", 'L', 7155, 6285, 1740, 225, 'L', 9.75, "", "0.0"},
    {"GroutThermalConductivityLabel", 'L', 4605, 6540, 2520, 225, 'L', 9.75, "", "Grout Thermal Conductivity:"},
    {"GroutThermalConductivityTextLabel", 'L', 7155, 6540, 1740, 225, 'L', 9.75, "", "0.0"},
    {"BoreholeThermalResistanceLabel", 'L', 4605, 6795, 2520, 225, 'L', 9.75, "", "Borehole Thermal Resistance:"},
    {"BoreholeThermalResistanceTextLabel", 'L', 7155, 6795, 1740, 225, 'L', 9.75, "", "0.0"},
    {"Shape10", 'F', 0, 7230, 8955, 255, 'L', 0, "", "", kGrey},
    {"PatternLabel", 'L', 0, 7245, 3450, 225, 'C', 9.75, "b", "Pattern"},
    {"PredictionTimeLabel", 'L', 3465, 7245, 2835, 225, 'C', 9.75, "b", "Modeling Time Period"},
    {"ExtrakWLabel", 'L', 6315, 7245, 2640, 225, 'C', 9.75, "b", "Extra kW"},
    {"Shape11", 'R', 0, 7230, 3450, 1350, 'L', 0, "", ""},
    {"Shape12", 'R', 3465, 7230, 2835, 1350, 'L', 0, "", ""},
    {"Shape15", 'R', 6315, 7230, 2640, 1350, 'L', 0, "", ""},
    {"ArrangementLabel", 'L', 120, 7530, 2550, 225, 'L', 9.75, "", "Vertical Grid Arrangement:"},
    {"ArrangementTextLabel", 'L', 2700, 7530, 690, 225, 'L', 9.75, "", "1 x 1"},
    {"BoreholeSeparationLabel", 'L', 120, 7785, 2550, 225, 'L', 9.75, "", "Borehole Separation:"},
    {"BoreholeSeparationTextLabel", 'L', 2700, 7785, 690, 225, 'L', 9.75, "", "0.0"},
    {"BoresPerCircuitLabel", 'L', 120, 8040, 2550, 225, 'L', 9.75, "", "Boreholes per Parallel Circuit:"},
    {"BoresPerCircuitTextLabel", 'L', 2700, 8040, 690, 225, 'L', 9.75, "", "0"},
    {"TimeLabel", 'L', 3585, 7530, 1320, 225, 'L', 9.75, "", "Prediction Time:"},
    {"TimeTextLabel", 'L', 4935, 7530, 1305, 225, 'L', 9.75, "", "10 years"},
    {"LongTermSoilTemperaturesLabel", 'L', 3585, 7785, 2655, 225, 'L', 9.75, "", "Long Term Soil Temperatures:"},
    {"LongTermSoilTemperaturesCoolingLabel", 'L', 3585, 8040, 1050, 225, 'R', 9.75, "i", "Cooling:"},
    {"LongTermSoilTemperaturesCoolingTextLabel", 'L', 4725, 8040, 1515, 225, 'L', 9.75, "", "0.0 deg C"},
    {"LongTermSoilTemperaturesHeatingLabel", 'L', 3585, 8295, 1050, 225, 'R', 9.75, "i", "Heating:"},
    {"LongTermSoilTemperaturesHeatingTextLabel", 'L', 4725, 8295, 1515, 225, 'L', 9.75, "", "0.0 deg C"},
    {"CirculationPumpPowerLabel", 'L', 6435, 7530, 1860, 225, 'L', 9.75, "", "Pump Power:"},
    {"CirculationPumpPowerTextLabel", 'L', 8295, 7530, 600, 225, 'L', 9.75, "", "0.0 kW"},
    {"CoolingTowerPumpLabel", 'L', 6435, 7785, 1860, 225, 'L', 9.75, "", "Cooling Tower Pump:"},
    {"CoolingTowerPumpTextLabel", 'L', 8295, 7785, 600, 225, 'L', 9.75, "", "0.0 kW"},
    {"CoolingTowerFanLabel", 'L', 6435, 8040, 1860, 225, 'L', 9.75, "", "Cooling Tower Fan:"},
    {"CoolingTowerFanTextLabel", 'L', 8295, 8040, 600, 225, 'L', 9.75, "", "0.0 kW"},
    {"AdditionalPowerLabel", 'L', 6435, 8295, 1860, 225, 'L', 9.75, "", "Additional Power:"},
    {"AdditionalPowerTextLabel", 'L', 8295, 8295, 600, 225, 'L', 9.75, "", "0.0 kW"},
    {"Shape9", 'F', 0, 8730, 8955, 255, 'L', 0, "", "", kGrey},
    {"HeatPumpLabel", 'L', 0, 8745, 4470, 225, 'C', 9.75, "b", "Heat Pumps"},
    {"OptionalCoolingTowerLabel", 'L', 4485, 8745, 4470, 225, 'C', 9.75, "b", "Optional Cooling Tower"},
    {"Shape13", 'R', 0, 8730, 4470, 1860, 'L', 0, "", ""},
    {"Shape14", 'R', 4485, 8730, 4470, 1860, 'L', 0, "", ""},
    {"ManufacturerLabel", 'L', 120, 9030, 1500, 225, 'L', 9.75, "", "Manufacturer:"},
    {"ManufacturerTextLabel", 'L', 1650, 9030, 2760, 225, 'L', 9.75, "", ""},
    {"SeriesLabel", 'L', 120, 9285, 1500, 225, 'L', 9.75, "", "Series:"},
    {"SeriesTextLabel", 'L', 1650, 9285, 2760, 225, 'L', 9.75, "", ""},
    {"LoadTempsLabel", 'L', 120, 9540, 4290, 225, 'L', 9.75, "", "Design Heat Pump Load Inlet Temperatures:"},
    {"CoolingLabel2", 'L', 1650, 9795, 1350, 225, 'C', 9.75, "bi", "Cooling (WB)"},
    {"HeatingLabel2", 'L', 3030, 9795, 1350, 225, 'C', 9.75, "bi", "Heating (DB)"},
    {"WaterToAirLabel", 'L', 120, 10050, 1500, 225, 'L', 9.75, "", "Water to Air:"},
    {"WALoadTempCoolLabel", 'L', 1650, 10050, 1350, 225, 'C', 9.75, "", "00.0 deg C"},
    {"WALoadTempHeatLabel", 'L', 3030, 10050, 1350, 225, 'C', 9.75, "", "00.0 deg C"},
    {"WaterToWaterLabel", 'L', 120, 10305, 1500, 225, 'L', 9.75, "", "Water to Water:"},
    {"WWLoadTempCoolLabel", 'L', 1650, 10305, 1350, 225, 'C', 9.75, "", "00.0 deg C"},
    {"WWLoadTempHeatLabel", 'L', 3030, 10305, 1350, 225, 'C', 9.75, "", "00.0 deg C"},
    {"LoadBalanceLabel", 'L', 4605, 9030, 2880, 225, 'L', 9.75, "", "Load Balance"},
    {"LoadBalanceTextLabel", 'L', 7515, 9030, 1380, 225, 'L', 9.75, "", "0 %"},
    {"CondenserCapacityLabel", 'L', 4605, 9285, 2880, 225, 'L', 9.75, "", "Condenser Capacity (kW):"},
    {"CondenserCapacityTextLabel", 'L', 7515, 9285, 1380, 225, 'L', 9.75, "", "0.0"},
    {"CoolingTowerFlowRateLabel", 'L', 4605, 9540, 2880, 225, 'L', 9.75, "", "Cooling Tower Flow Rate (L/min):"},
    {"CoolingTowerFlowRateTextLabel", 'L', 7515, 9540, 1380, 225, 'L', 9.75, "", "0.0"},
    {"CoolingRangeLabel", 'L', 4605, 9795, 2880, 225, 'L', 9.75, "", "Cooling Range (deg C):"},
    {"CoolingRangeTextLabel", 'L', 7515, 9795, 1380, 225, 'L', 9.75, "", "0.0"},
    {"CoolingTowerHoursLabel", 'L', 4605, 10050, 2880, 225, 'L', 9.75, "", "Annual Operating Hours (hr/yr):"},
    {"CoolingTowerHoursTextLabel", 'L', 7515, 10050, 1380, 225, 'L', 9.75, "", "0"},
};

// Title block of rptBH. It ends at the logo's bottom, 0 + 765, just above the project panel that
// designReportLayout adds at kProjectPanelTop, 810.
const Item kDetailedTitle[] = {
    {"QNVTitleLabel", 'L', 225, 0, 8505, 330, 'C', 14.25, "b", "Quenlo"},
    {"TitleLabel", 'L', 240, 375, 8505, 300, 'C', 12, "b", "Borehole Design Project Report"},
    {"imgLogo", 'I', 6645, 0, 2250, 765, 'L', 0, "", ""},
};

// Group band of rptBH. It holds the same result and input rows as kShortGroup, moved down
// (CalculationResults at 150 instead of 30). Piping is in one wider column, and the pattern block
// comes under an "Input Parameters (Cont.)" heading at 9750. It has no heat pump or cooling tower
// rows; those come from detailedTailItems, appended as the group tail.
const Item kDetailedGroup[] = {
    {"CalculationResultsLabel", 'L', 0, 150, 8955, 285, 'C', 11.25, "b", "Calculation Results"},
    {"Shape3", 'R', 0, 555, 8955, 3420, 'L', 0, "", ""},
    {"Shape2", 'F', 15, 840, 8925, 765, 'L', 0, "", "", kGrey},
    {"CoolingLabel", 'L', 4275, 600, 1500, 225, 'C', 9.75, "b", "COOLING"},
    {"HeatingLabel", 'L', 6630, 600, 1500, 225, 'C', 9.75, "b", "HEATING"},
    {"TotalLengthLabel", 'L', 1065, 855, 3150, 225, 'L', 9.75, "", "Total Length (m):"},
    {"TotalLengthCoolingTextLabel", 'L', 4275, 855, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"TotalLengthHeatingTextLabel", 'L', 6630, 855, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"BoreholeNumberLabel", 'L', 1065, 1110, 3150, 225, 'L', 9.75, "", "Number of Boreholes:"},
    {"BoreholeNumberCoolingTextLabel", 'L', 4275, 1110, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"BoreholeNumberHeatingTextLabel", 'L', 6630, 1110, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"BoreholeLengthLabel", 'L', 1065, 1365, 3150, 225, 'L', 9.75, "", "Borehole Length (m):"},
    {"BoreholeLengthCoolingTextLabel", 'L', 4275, 1365, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"BoreholeLengthHeatingTextLabel", 'L', 6630, 1365, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"GroundTemperatureChangeLabel", 'L', 1065, 1620, 3150, 225, 'L', 9.75, "", "Ground Temperature Change (deg C):"},
    {"GroundTemperatureChangeCoolingTextLabel", 'L', 4275, 1620, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"GroundTemperatureChangeHeatingTextLabel", 'L', 6630, 1620, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"UnitInletLabel", 'L', 1065, 1875, 3150, 225, 'L', 9.75, "", "Unit Inlet Temp. (deg C):"},
    {"UnitInletCoolingTextLabel", 'L', 4275, 1875, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"UnitInletHeatingTextLabel", 'L', 6630, 1875, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"UnitOutletLabel", 'L', 1065, 2130, 3150, 225, 'L', 9.75, "", "Unit Outlet Temp. (deg C):"},
    {"UnitOutletCoolingTextLabel", 'L', 4275, 2130, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"UnitOutletHeatingTextLabel", 'L', 6630, 2130, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"TotalCapacityLabel", 'L', 1065, 2385, 3150, 225, 'L', 9.75, "", "Total Unit Capacity (kW):"},
    {"TotalCapacityCoolingTextLabel", 'L', 4275, 2385, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"TotalCapacityHeatingTextLabel", 'L', 6630, 2385, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PeakLoadLabel", 'L', 1065, 2640, 3150, 225, 'L', 9.75, "", "Peak Load (kW):"},
    {"PeakLoadCoolingTextLabel", 'L', 4275, 2640, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PeakLoadHeatingTextLabel", 'L', 6630, 2640, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PeakDemandLabel", 'L', 1065, 2895, 3150, 225, 'L', 9.75, "", "Peak Demand (kW):"},
    {"PeakDemandCoolingTextLabel", 'L', 4275, 2895, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PeakDemandHeatingTextLabel", 'L', 6630, 2895, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PumpCOPLabel", 'L', 1065, 3150, 3150, 225, 'L', 9.75, "", "Heat Pump COP:"},
    {"PumpCOPCoolingTextLabel", 'L', 4275, 3150, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"PumpCOPHeatingTextLabel", 'L', 6630, 3150, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"SystemCOPLabel", 'L', 1065, 3405, 3150, 225, 'L', 9.75, "", "System COP:"},
    {"SystemCOPCoolingTextLabel", 'L', 4275, 3405, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"SystemCOPHeatingTextLabel", 'L', 6630, 3405, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"SystemFlowRateLabel", 'L', 1065, 3660, 3150, 225, 'L', 9.75, "", "System Flow Rate (L/min):"},
    {"SystemFlowRateCoolingTextLabel", 'L', 4275, 3660, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"SystemFlowRateHeatingTextLabel", 'L', 6630, 3660, 1500, 225, 'C', 9.75, "b", "0.0"},
    {"InputParametersLabel", 'L', 0, 4830, 8955, 285, 'C', 11.25, "b", "Input Parameters"},
    {"Shape6", 'F', 0, 5175, 8955, 255, 'L', 0, "", "", kGrey},
    {"FluidLabel", 'L', 0, 5190, 4470, 225, 'C', 9.75, "b", "Fluid"},
    {"SoilLabel", 'L', 4485, 5190, 4470, 225, 'C', 9.75, "b", "Soil"},
    {"Shape4", 'R', 0, 5175, 4470, 1350, 'L', 0, "", ""},
    {"Shape5", 'R', 4485, 5175, 4470, 1350, 'L', 0, "", ""},
    {"FlowRatePerTonLabel", 'L', 120, 5475, 1800, 225, 'L', 9.75, "", "Flow Rate:"},
    {"FlowRatePerTonTextLabel", 'L', 1950, 5475, 2460, 225, 'L', 9.75, "", "0.0"},
    {"FluidTypeLabel", 'L', 120, 5730, 1800, 225, 'L', 9.75, "", "Fluid:"},
    {"FluidTypeTextLabel", 'L', 1950, 5730, 2460, 225, 'L', 9.75, "", "0.0"},
    {"SpecificHeatLabel", 'L', 120, 5985, 1800, 225, 'L', 9.75, "", "Specific Heat (Cp):"},
    {"SpecificHeatTextLabel", 'L', 1950, 5985, 2460, 225, 'L', 9.75, "", "0.0"},
    {"DensityLabel", 'L', 120, 6240, 1800, 225, 'L', 9.75, "", "Density (rho):"},
    {"DensityTextLabel", 'L', 1950, 6240, 2460, 225, 'L', 9.75, "", "0.0"},
    {"GroundTempLabel", 'L', 4605, 5475, 1800, 225, 'L', 9.75, "", "Ground Temperature:"},
    {"GroundTempTextLabel", 'L', 6435, 5475, 2460, 225, 'L', 9.75, "", "0.0"},
    {"ThermalConductivityLabel", 'L', 4605, 5730, 1800, 225, 'L', 9.75, "", "Thermal Conductivity:"},
    {"ThermalConductivityTextLabel", 'L', 6435, 5730, 2460, 225, 'L', 9.75, "", "0.0"},
    {"ThermalDiffusivityLabel", 'L', 4605, 5985, 1800, 225, 'L', 9.75, "", "Thermal Diffusivity:"},
    {"ThermalDiffusivityTextLabel", 'L', 6435, 5985, 2460, 225, 'L', 9.75, "", "0.0"},
    {"Shape7", 'F', 0, 6690, 8955, 255, 'L', 0, "", "", kGrey},
    {"PipingLabel", 'L', 0, 6705, 8955, 225, 'C', 9.75, "b", "Piping"},
    {"Shape8", 'R', 0, 6690, 8955, 2370, 'L', 0, "", ""},
    {"PipeSizeLabel", 'L', 120, 6990, 2520, 225, 'L', 9.75, "", "Pipe Type:"},
    {"PipeSizeTextLabel", 'L', 2700, 6990, 6135, 225, 'L', 9.75, "", "0.0"},
    {"FlowTypeLabel", 'L', 120, 7245, 2520, 225, 'L', 9.75, "", "Flow Type:"},
    {"FlowTypeTextLabel", 'L', 2700, 7245, 6135, 225, 'L', 9.75, "", "0.0"},
    {"PipeResistanceLabel", 'L', 120, 7500, 2520, 225, 'L', 9.75, "", "Pipe Resistance:"},
    {"PipeResistanceTextLabel", 'L', 2700, 7500, 6135, 225, 'L', 9.75, "", "0.0"},
    {"ConfigurationLabel", 'L', 120, 7755, 2520, 225, 'L', 9.75, "", "U-Tube Configuration:"},
    {"ConfigurationTextLabel", 'L', 2700, 7755, 6135, 225, 'L', 9.75, "", "Single"},
    {"RadialPlacementLabel", 'L', 120, 8010, 2520, 225, 'L', 9.75, "", "Radial Pipe Placement:"},
    {"RadialPlacementTextLabel", 'L', 2700, 8010, 6135, 225, 'L', 9.75, "", "0.0"},
    {"BoreholeDiameterLabel", 'L', 120, 8265, 2520, 225, 'L', 9.75, "", "Borehole Diameter:"},
    {"BoreholeDiameterTextLabel", 'L', 2700, 8265, 6135, 225, 'L', 9.75, "", "0.0"},
    {"GroutThermalConductivityLabel", 'L', 120, 8520, 2520, 225, 'L', 9.75, "", "Grout Thermal Conductivity:"},
    {"GroutThermalConductivityTextLabel", 'L', 2700, 8520, 6135, 225, 'L', 9.75, "", "0.0"},
    {"BoreholeThermalResistanceLabel", 'L', 120, 8775, 2520, 225, 'L', 9.75, "", "Borehole Thermal Resistance:"},
    {"BoreholeThermalResistanceTextLabel", 'L', 2700, 8775, 6135, 225, 'L', 9.75, "", "0.0"},
    {"InputParametersContLabel", 'L', 0, 9750, 8955, 285, 'C', 11.25, "b", "Input Parameters (Cont.)"},
    {"Shape10", 'F', 0, 10095, 8955, 255, 'L', 0, "", "", kGrey},
    {"PatternLabel", 'L', 0, 10110, 4470, 225, 'C', 9.75, "b", "Pattern"},
    {"PredictionTimeLabel", 'L', 4485, 10110, 4470, 225, 'C', 9.75, "b", "Modeling Time Period"},
    {"Shape11", 'R', 0, 10095, 4470, 1350, 'L', 0, "", ""},
    {"Shape12", 'R', 4485, 10095, 4470, 1350, 'L', 0, "", ""},
    {"ArrangementLabel", 'L', 120, 10395, 2550, 225, 'L', 9.75, "", "Vertical Grid Arrangement:"},
    {"ArrangementTextLabel", 'L', 2700, 10395, 1710, 225, 'L', 9.75, "", "1 x 1"},
    {"BoreholeSeparationLabel", 'L', 120, 10650, 2550, 225, 'L', 9.75, "", "Borehole Separation:"},
    {"BoreholeSeparationTextLabel", 'L', 2700, 10650, 1710, 225, 'L', 9.75, "", "0.0"},
    {"BoresPerCircuitLabel", 'L', 120, 10905, 2550, 225, 'L', 9.75, "", "Boreholes per Parallel Circuit:"},
    {"BoresPerCircuitTextLabel", 'L', 2700, 10905, 1710, 225, 'L', 9.75, "", "0"},
    {"TimeLabel", 'L', 4605, 10395, 1320, 225, 'L', 9.75, "", "Prediction Time:"},
    {"TimeTextLabel", 'L', 5955, 10395, 2940, 225, 'L', 9.75, "", "10 years"},
    {"LongTermSoilTemperaturesLabel", 'L', 4605, 10650, 4290, 225, 'L', 9.75, "", "Long Term Soil Temperatures:"},
    {"LongTermSoilTemperaturesCoolingLabel", 'L', 4605, 10905, 1050, 225, 'R', 9.75, "i", "Cooling:"},
    {"LongTermSoilTemperaturesCoolingTextLabel", 'L', 5745, 10905, 3150, 225, 'L', 9.75, "", "0.0 deg C"},
    {"LongTermSoilTemperaturesHeatingLabel", 'L', 4605, 11160, 1050, 225, 'R', 9.75, "i", "Heating:"},
    {"LongTermSoilTemperaturesHeatingTextLabel", 'L', 5745, 11160, 3150, 225, 'L', 9.75, "", "0.0 deg C"},
};

// The only page footer table here. rptBHShort gives no footer items and a footer height of 0.
const Item kDetailedFooter[] = {
    {"PageNumberLabel", 'L', 3810, 165, 1440, 225, 'C', 9.75, "", "%p / %P"},
};

using report::DesignLayoutSpec;

// Borehole layouts, read positionally into DesignLayoutSpec: name, caption, the report header,
// group, page footer and report footer heights, then the bottom margin. rptBHShort stops after its
// two tables, so it takes the defaults: no footer items, panelTop 0 (no project panel), width 8955
// and Times New Roman at 9.75. rptBH writes those same defaults out only to reach groupTail, its
// last field.
const DesignLayoutSpec kLayouts[] = {
    {"rptBHShort", "Borehole Design Project Report", 810, 11055, 0, 0, 1440, kShortHeader, kShortGroup},
    {"rptBH", "Borehole Design Project Report", 3195, 19275, 555, 360, 1000, kDetailedTitle, kDetailedGroup,
     kDetailedFooter, report::kProjectPanelTop, 8955, "Times New Roman", 9.75, 0, report::detailedTailItems()},
};

// Every layout this build holds, borehole first.
std::array<std::span<const DesignLayoutSpec>, 3> allLayouts()
{
    // Fixed order: designReportLayoutNames lists names in this order, and designReportLayout stops
    // at the first match, so a name repeated in a later table is never built.
    return {std::span<const DesignLayoutSpec>(kLayouts), report::horizontalLayoutSpecs(),
            report::surfaceWaterLayoutSpecs()};
}

// The tables give each label its layout caption.
void addTable(report::Section &section, std::span<const Item> items, int dy = 0)
{
    for (const Item &item : items) {
        Control c = report::toControl(item);
        // dy moves a whole table down. designReportLayout passes panelTop − kProjectPanelTop,
        // which is 810 − 810 = 0 for rptBH, so there the panel sits exactly where its table puts
        // it.
        c.top += dy;
        // Only labels take the row's text, read as UTF-8, as their caption; every other control
        // keeps what toControl made of the row.
        if (c.kind == ControlKind::Label)
            c.caption = QString::fromUtf8(item.src);
        section.controls.append(c);
    }
}

// Band names by index into Layout::sections. designReportLayout writes them into every layout
// before searching, so an unknown name still returns a layout whose bands are named but empty.
const char *const kBandNames[report::kBandCount]
    = {"ReportHeader", "PageHeader",       "ProjectID_Header", "Zones_Header", "Pumps_Detail",
       "Zones_Footer", "ProjectID_Footer", "PageFooter",       "ReportFooter"};

} // namespace

// Lists the names of every layout in allLayouts order: rptBHShort and rptBH first, then the
// horizontal and surface water specs. The names are converted with fromLatin1 because the specs
// hold plain char strings.
QStringList designReportLayoutNames()
{
    QStringList names;
    for (const auto &specs : allLayouts())
        for (const DesignLayoutSpec &spec : specs)
            names << QString::fromLatin1(spec.name);
    return names;
}

// Builds a fresh layout from the first spec whose name matches exactly, case included. Each call
// rebuilds it from the tables, so the caller owns the result and may change it. An unknown name
// gives the default layout: named empty bands, no caption and no controls.
report::Layout designReportLayout(const QString &name)
{
    Layout layout;
    for (int b = 0; b < report::kBandCount; ++b)
        layout.sections[static_cast<std::size_t>(b)].name = QString::fromLatin1(kBandNames[b]);
    for (const auto &specs : allLayouts()) {
        for (const DesignLayoutSpec &spec : specs) {
            if (name != QLatin1String(spec.name))
                continue;
            // Caption, font, width and margin come straight from the spec; FillDesignReport later
            // replaces the caption with the one it is given.
            layout.caption = QString::fromLatin1(spec.caption);
            layout.reportFont = report::Font{QString::fromLatin1(spec.fontFace), spec.fontPoints};
            layout.width = spec.width;
            layout.bottomMargin = spec.bottomMargin;
            // Heights per band. A spec that leaves innerHeaderHeight at 0 gives the inner header
            // no height.
            layout.section(Band::ReportHeader).height = spec.headerHeight;
            layout.section(Band::GroupHeader).height = spec.groupHeight;
            layout.section(Band::InnerHeader).height = spec.innerHeaderHeight;
            layout.section(Band::PageFooter).height = spec.footerHeight;
            layout.section(Band::ReportFooter).height = spec.reportFooterHeight;
            addTable(layout.section(Band::ReportHeader), spec.header);
            // The panel goes into the report header after the spec's own header rows, moved by the
            // difference between panelTop and the panel table's own top. Because 0 means "no
            // panel", a panel can never be placed at top 0.
            if (spec.panelTop != 0)
                addTable(layout.section(Band::ReportHeader), report::projectPanelItems(),
                         spec.panelTop - report::kProjectPanelTop);
            // The group rows come before the tail rows in the controls list. addTable is called
            // without a shift here, so both tables are placed by their own tops rather than
            // stacked.
            addTable(layout.section(Band::GroupHeader), spec.group);
            addTable(layout.section(Band::GroupHeader), spec.groupTail);
            // An empty footer span, the default, adds nothing and leaves the band with only its
            // height.
            addTable(layout.section(Band::PageFooter), spec.footer);
            return layout;
        }
    }
    return layout;
}

// Writes the shortest form of a value with up to 15 significant digits, in the default locale's
// decimal mark and without group separators. For example, 1234.5 gives "1234.5" in a point locale
// and "1234,5" in a comma locale, and 2.0 gives "2".
QString generalNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

QString shortOneDecimal(double value)
{
    // Rounded as the one-decimal display rounds it, then written without a trailing ".0".
    return generalNumber(formatNumber(value, u"###0.0", QLocale::c()).toDouble());
}

// Joins the kind's own text and the shared text 9101 with one space; both come from reportText.
QString designReportCaption(int kindTextId) { return reportText(kindTextId) + u' ' + reportText(9101); }

namespace {

// One fixed caption: the control it names, the reportText id of its words, and whether a colon is
// appended to them.
struct Caption
{
    const char *label;
    int id;
    bool colon;
};

// Captions shared by every design layout. One id may serve two labels: 2003 is both the bare Fluid
// column heading and, with a colon, the FluidTypeLabel row. An entry naming a label a layout lacks
// does no harm, since FillDesignReport only looks up the names of controls the layout has.
const Caption kCaptions[] = {
    {"QNVTitleLabel", 1001, false},
    {"ProjectNameLabel", 2902, false},
    {"DesignerNameLabel", 2903, false},
    {"DateLabel", 2904, false},
    {"ProjectStartDateLabel", 2905, false},
    {"ClientNameLabel", 2906, false},
    {"AddressLine1Label", 2907, false},
    {"AddressLine2Label", 2908, false},
    {"CityLabel", 2909, false},
    {"StateLabel", 2910, false},
    {"ZipLabel", 2911, false},
    {"PhoneLabel", 2912, false},
    {"FaxLabel", 2913, false},
    {"EmailLabel", 2914, false},
    {"CalculationResultsLabel", 9104, false},
    {"CoolingLabel", 2102, false},
    {"HeatingLabel", 2103, false},
    {"InputParametersLabel", 9105, false},
    {"FluidLabel", 2003, false},
    {"SoilLabel", 2004, false},
    {"PipingLabel", 3002, false},
    {"ExtrakWLabel", 2007, false},
    {"HeatPumpLabel", 2008, false},
    {"FlowRatePerTonLabel", 3213, false},
    {"FluidTypeLabel", 2003, true},
    {"SpecificHeatLabel", 2216, false},
    {"DensityLabel", 2219, false},
    {"GroundTempLabel", 2303, false},
    {"PipeSizeLabel", 2436, false},
    {"CirculationPumpPowerLabel", 2603, false},
    {"AdditionalPowerLabel", 2604, false},
    {"ManufacturerLabel", 9112, true},
    {"SeriesLabel", 9113, true},
    {"LoadTempsLabel", 2704, true},
    {"CoolingLabel2", 9114, false},
    {"HeatingLabel2", 9115, false},
    {"WaterToAirLabel", 2862, true},
    {"WaterToWaterLabel", 2863, true},
};

// The stems of the shared result rows, in the order of DesignReportCommon::results. The
// two efficiency rows take their captions from the unit system instead.
const char *const kResultStems[9] = {"TotalLength", "UnitInlet", "UnitOutlet", "TotalCapacity", "PeakLoad",
                                     "PeakDemand",  "PumpCOP",   "SystemCOP",  "SystemFlowRate"};

} // namespace

// Label texts shared by all design reports, keyed by control name, for FillDesignReport to use
// wherever the kind's own labels have no entry. The fixed captions come first, then the project
// labels, the window values, the result rows and the heat pump link.
ReportLabels commonReportLabels(const QString &layoutName, const DesignReportCommon &in)
{
    ReportLabels labels;
    for (const Caption &c : kCaptions)
        labels.insert(QString::fromLatin1(c.label), reportText(c.id) + (c.colon ? QStringLiteral(":") : QString()));
    // The continued heading is the Input Parameters text followed by text 9111, joined with a
    // space.
    labels.insert(QStringLiteral("InputParametersContLabel"), reportText(9105) + u' ' + reportText(9111));
    // Only the two short layouts put a colon after the loads file heading; the detailed layouts,
    // and any other name, get the bare text.
    const bool concise = layoutName == u"rptBHShort" || layoutName == u"rptHZShort";
    labels.insert(QStringLiteral("LoadsFileLabel"), reportText(9107) + (concise ? QStringLiteral(":") : QString()));

    const ProjectInfo &p = in.project;
    // The project's own labels come from projectReportLabels. CommentsLabel and CommentsTextLabel
    // are derived from p.comments just below.
    labels.insert(projectReportLabels(p));
    // Window values for the input rows. A project without comments gives CommentsLabel an empty
    // text; FillDesignReport then hides that heading if its control has a border.
    const std::pair<const char *, QString> project[] = {
        {"FlowRatePerTonTextLabel", in.flowRate},
        {"FluidTypeTextLabel", in.fluid},
        {"SpecificHeatTextLabel", in.specificHeat},
        {"DensityTextLabel", in.density},
        {"GroundTempTextLabel", in.groundTemp},
        {"PipeSizeTextLabel", in.pipeSize},
        {"CirculationPumpPowerTextLabel", in.pumpPower},
        {"AdditionalPowerTextLabel", in.additionalPower},
        {"CommentsLabel", p.comments.isEmpty() ? QString() : reportText(9108)},
        {"CommentsTextLabel", p.comments},
    };
    for (const auto &[name, text] : project)
        labels.insert(QString::fromLatin1(name), text);

    // Pairs each result row with kResultStems by index: row i fills <stem>CoolingTextLabel,
    // <stem>HeatingTextLabel and <stem>Label, so row 0 fills TotalLengthCoolingTextLabel. Rows
    // with no stem here, such as BoreholeNumber, are left to the kind's labels or to the layout's
    // text.
    for (std::size_t i = 0; i < in.results.size(); ++i) {
        const QString stem = QString::fromLatin1(kResultStems[i]);
        labels.insert(stem + QStringLiteral("CoolingTextLabel"), in.results[i].cooling);
        labels.insert(stem + QStringLiteral("HeatingTextLabel"), in.results[i].heating);
        labels.insert(stem + QStringLiteral("Label"), in.results[i].caption);
    }
    // Inserted after the loop, so these captions land over the empty ones the window gave rows 6
    // and 7. Which id is used depends only on whether the report is metric.
    labels.insert(QStringLiteral("PumpCOPLabel"), reportText(in.metric ? 2116 : 9102));
    labels.insert(QStringLiteral("SystemCOPLabel"), reportText(in.metric ? 2118 : 9103));

    // Unlinked: the words themselves and no temperatures; the loads file keeps the
    // layout's text.
    const DesignReportLink &link = in.link;
    // Any link kind other than None counts as linked.
    const bool linked = link.kind != DesignReportLink::Kind::None;
    // When unlinked, the value cell repeats the heading's own text (9112, 9113), without the colon
    // that kCaptions gives the heading.
    labels.insert(QStringLiteral("ManufacturerTextLabel"), linked ? link.manufacturer : reportText(9112));
    labels.insert(QStringLiteral("SeriesTextLabel"), linked ? link.series : reportText(9113));
    const char *const temps[4]
        = {"WALoadTempCoolLabel", "WALoadTempHeatLabel", "WWLoadTempCoolLabel", "WWLoadTempHeatLabel"};
    // The four temperatures follow link.loadTemps by index: water to air cooling, then water to
    // air heating, then water to water cooling and heating.
    for (std::size_t i = 0; i < 4; ++i)
        labels.insert(QString::fromLatin1(temps[i]), linked ? link.loadTemps[i] : QString());
    if (linked)
        labels.insert(QStringLiteral("LoadsFilenameLabel"), link.loadsFile);
    return labels;
}

// Looks up the text of a window control by name. A name the window does not show throws
// std::runtime_error instead of giving an empty text, so a control the window lacks stops the
// report rather than printing a blank.
QString ShownControls::text(const QString &name) const
{
    const auto it = texts.constFind(name);
    if (it == texts.constEnd())
        throw std::runtime_error("the window shows no " + name.toStdString());
    return *it;
}

// Joins a number and its unit with one space: a box "25" and a unit "L/min" give "25 L/min".
// Either name missing throws.
QString ShownControls::value(const QString &box, const QString &unit) const { return text(box) + u' ' + text(unit); }

// Selected when the name is in selected.
bool ShownControls::isSelected(const QString &name) const
{
    // text(name) is called only for its check, so an unknown name throws instead of reading as not
    // selected.
    text(name);
    return selected.contains(name);
}

// Enabled unless the name is listed in disabled; as in isSelected, the text call throws for an
// unknown name.
bool ShownControls::isEnabled(const QString &name) const
{
    text(name);
    return !disabled.contains(name);
}

// Copies what the report needs out of a snapshot of the window. Every text read throws on a
// missing control, so the result is either whole or not made at all; the pipe diameter is the only
// optional control.
DesignReportCommon shownReportCommon(const ShownControls &shown, const ProjectInfo &project, bool metric,
                                     const DesignReportLink &link)
{
    DesignReportCommon c;
    c.project = project;
    c.metric = metric;
    c.link = link;
    // The window's result arrays in the order of DesignReportCommon::results.
    const char *const arrays[9] = {"CATotalLengthLabel", "CAUnitInletLabel", "CAUnitOutletLabel",
                                   "CATotalCapacityLabel", "CAPeakLoadLabel",  "CAPeakDemandLabel",
                                   "CAPumpCOPLabel",       "CASystemCOPLabel", "CAFlowRateLabel"};
    for (std::size_t i = 0; i < 9; ++i) {
        // Row i reads <array>_0 and <array>_1 for its two values and <array>_2 for its caption;
        // for example, row 0 reads CATotalLengthLabel_2 for its caption.
        const QString stem = QString::fromLatin1(arrays[i]) + u'_';
        // The efficiency rows take their captions from the unit system instead.
        const bool efficiency = i == 6 || i == 7;
        // For rows 6 and 7 the _2 control is never read, so the window need not show it; that slot
        // stays empty for commonReportLabels to fill.
        c.results[i] = {efficiency ? QString() : shown.text(stem + u'2'), shown.text(stem + u'0'),
                        shown.text(stem + u'1')};
    }
    c.flowRate = shown.value(QStringLiteral("FLFlowRateText"), QStringLiteral("FLFlowRateUnitsLabel"));
    // The antifreeze percentage, then "% ", then the fluid combo's text: "20" and a fluid name
    // give "20% " followed by that name.
    c.fluid = shown.text(QStringLiteral("FLPercentAntifreezeText")) + QStringLiteral("% ")
              + shown.text(QStringLiteral("FLFluidTypeCombo"));
    c.specificHeat = shown.value(QStringLiteral("FLSpecificHeatText"), QStringLiteral("FLSpecificHeatUnitsLabel"));
    c.density = shown.value(QStringLiteral("FLFluidDensityText"), QStringLiteral("FLDensityUnitsLabel"));
    c.groundTemp = shown.value(QStringLiteral("SOGroundTempText"), QStringLiteral("SOGroundTempUnitsLabel"));
    // Read only when the window shows the combo; otherwise pipeSize stays empty instead of text()
    // throwing.
    if (shown.texts.contains(QStringLiteral("PIPipeDiameterCombo")))
        c.pipeSize = shown.text(QStringLiteral("PIPipeDiameterCombo"));
    // Index 0 of the pump power controls fills the pump power row and index 2 the additional power
    // row; no other index is read.
    c.pumpPower = shown.value(QStringLiteral("EKWPumpPowerText_0"), QStringLiteral("EKWPumpPowerUnitsLabel_0"));
    c.additionalPower = shown.value(QStringLiteral("EKWPumpPowerText_2"), QStringLiteral("EKWPumpPowerUnitsLabel_2"));
    return c;
}

// The ground temperature less its penalty, both given in Fahrenheit, written by shortOneDecimal
// and followed by the unit text.
QString longTermSoilTemperature(double groundF, double penaltyF, bool metric, const QString &unit)
{
    // Metric converts the ground temperature as a temperature but the penalty as a difference, so
    // the penalty is scaled without the offset a temperature conversion would add. Imperial
    // subtracts directly: 50 − 9.3 gives "40.7", and 50 − 8 gives "42", without ".0".
    const double soil = metric ? units::toCelsius(groundF) - units::toKelvinDifference(penaltyF) : groundF - penaltyF;
    return shortOneDecimal(soil) + u' ' + unit;
}

// Builds the report document: the named layout, the given caption, and labels filled from kind
// first and common second, so the kind's text wins for a name both maps hold. A label found in
// neither map keeps its table text, such as a "0.0" sample. An unknown layout name gives a
// document with empty bands.
report::Document FillDesignReport(const QString &layoutName, const ReportLabels &common, const ReportLabels &kind,
                                  const QString &caption)
{
    report::Document doc;
    doc.layout = designReportLayout(layoutName);
    // Replaces the caption that designReportLayout took from the spec.
    doc.layout.caption = caption;
    // Only the report header, the page header and the project band are filled: the page
    // number of the footer keeps its placeholders.
    for (Band band : {Band::ReportHeader, Band::PageHeader, Band::GroupHeader}) {
        for (Control &c : doc.layout.section(band).controls) {
            // Controls other than labels are skipped before the visibility check below, so that
            // check never hides them.
            if (c.kind != ControlKind::Label)
                continue;
            // The kind's map is looked up first, and common is consulted only when the kind has no
            // entry for this name.
            if (const auto it = kind.constFind(c.name); it != kind.constEnd())
                SetReportLabel(c, *it);
            else if (const auto at = common.constFind(c.name); at != common.constEnd())
                SetReportLabel(c, *at);
            // The comments of a design without any leave their heading empty: their outline,
            // a box around nothing under no heading, is not printed either.
            if (c.border && c.caption.isEmpty())
                c.visible = false;
        }
    }
    return doc;
}

} // namespace quenlo
