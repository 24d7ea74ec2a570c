/*
 * Builds the report layouts of the five zone report kinds from constant tables. spec() picks one
 * LayoutSpec per kind: band heights, logo and page number places, and spans over the item tables
 * of each band. zoneReportLayout turns a spec into a Layout with the shared report header, a
 * hidden logo and a page number control. buildZoneReport then sets the localised caption and runs
 * four passes in order: text box faces, hiding of the hours columns, label captions from a name
 * map or the tables, and unit captions for metric or English. The unit pass overwrites any caption
 * the earlier pass gave the same control.
 */
#include "reports/ZoneReports.h"

#include "reports/LayoutTable.h"

#include "engine/modResource.h"

#include <QLocale>
#include <QRegularExpression>

#include <span>

namespace quenlo {

using report::addItems;
using report::Band;
using report::Control;
using report::ControlKind;
using report::Layout;
using report::toControl;

namespace {

// Opaque greys. kDarkGrey is used on the heating rows of the detail tables, kLightGrey on the
// second load flow units label, kTitleGrey on TitleLabel and kPaleGrey on the header background
// shape.
constexpr QRgb kDarkGrey = 0xff303030;
constexpr QRgb kLightGrey = 0xffc0c0c0;
constexpr QRgb kTitleGrey = 0xff404040;
constexpr QRgb kPaleGrey = 0xfff0f0f0;

using Item = report::LayoutItem;

// A label whose caption depends on the unit system: the control's name and the metric and English
// sources, each passed through expand().
struct UnitCaption
{
    const char *name;
    const char *metric;
    const char *english;
};

// One zone report kind. Heights are per band. The span members default to empty, so a band without
// a table hands addItems nothing, and an empty hoursHidden or hoursShortLines gives the hours pass
// nothing to do.
struct LayoutSpec
{
    // zoneReportLayout keeps this caption; buildZoneReport replaces it with the localised one.
    const char *caption; // design-time caption
    int kindText;        // resource id of the kind
    // When true, TitleLabel names the kind between the report name and the date.
    bool titleNamesKind;
    report::Font reportFont;
    // Both values go to the hidden imgLogo control; its height is fixed at 675 whatever the kind.
    int logoLeft, logoWidth;
    int pageHeaderHeight, innerHeaderHeight, detailHeight, innerFooterHeight, groupFooterHeight;
    int footerHeight, pageNumberLeft, pageNumberTop;
    std::span<const Item> pageHeader = {};
    std::span<const Item> innerHeader = {};
    std::span<const Item> detail = {};
    std::span<const Item> innerFooter = {};
    std::span<const Item> groupFooter = {};
    std::span<const UnitCaption> units = {};
    std::span<const char *const> hoursHidden = {};
    std::span<const char *const> hoursShortLines = {}; // rules cut to 6660 when hours are hidden
};

// The report header every zone report shares (the logo's place aside).
const Item kReportHeader[] = {
    {"QNVTitleLabel", 'L', 225, 0, 8505, 285, 'C', 14.25, "b", "1001"},
    {"TitleLabel", 'L', 240, 375, 8505, 300, 'C', 12, "b", "", kTitleGrey},
    {"Shape1", 'F', 0, 765, 8955, 2385, 'L', 0, "", "", kPaleGrey},
    {"ProjectNameLabel", 'L', 165, 840, 1770, 225, 'R', 9.75, "b", "2902"},
    {"ProjectNameTextLabel", 'L', 2010, 840, 6660, 225, 'L', 9.75, "b", ""},
    {"DesignerNameLabel", 'L', 165, 1095, 1770, 225, 'R', 9.75, "b", "2903"},
    {"DesignerNameTextLabel", 'L', 2010, 1095, 6660, 225, 'L', 9.75, "", ""},
    {"DateLabel", 'L', 165, 1350, 1770, 225, 'R', 9.75, "b", "2904"},
    {"DateTextLabel", 'L', 2010, 1350, 1680, 225, 'L', 9.75, "", ""},
    {"ProjectStartDateLabel", 'L', 3735, 1350, 2265, 225, 'R', 9.75, "b", "2905"},
    {"ProjectStartDateTextLabel", 'L', 6075, 1350, 2610, 225, 'L', 9.75, "", ""},
    {"ClientNameLabel", 'L', 165, 1605, 1770, 225, 'R', 9.75, "b", "2906"},
    {"ClientNameTextLabel", 'L', 2010, 1605, 6660, 225, 'L', 9.75, "b", ""},
    {"AddressLine1Label", 'L', 165, 1860, 1770, 225, 'R', 9.75, "b", "2907"},
    {"AddressLine1TextLabel", 'L', 2010, 1860, 6660, 225, 'L', 9.75, "", ""},
    {"AddressLine2Label", 'L', 165, 2115, 1770, 225, 'R', 9.75, "b", "2908"},
    {"AddressLine2TextLabel", 'L', 2010, 2115, 6660, 225, 'L', 9.75, "", ""},
    {"CityLabel", 'L', 150, 2370, 1770, 225, 'R', 9.75, "b", "2909"},
    {"CityTextLabel", 'L', 2010, 2370, 2775, 225, 'L', 9.75, "", ""},
    {"PhoneLabel", 'L', 4800, 2370, 1200, 225, 'R', 9.75, "b", "2912"},
    {"PhoneTextLabel", 'L', 6090, 2370, 2625, 225, 'L', 9.75, "", ""},
    {"StateLabel", 'L', 150, 2625, 1770, 225, 'R', 9.75, "b", "2910"},
    {"StateTextLabel", 'L', 2010, 2625, 2805, 225, 'L', 9.75, "", ""},
    {"FaxLabel", 'L', 4860, 2625, 1155, 225, 'R', 9.75, "b", "2913"},
    {"FaxTextLabel", 'L', 6090, 2625, 2610, 225, 'L', 9.75, "", ""},
    {"ZipLabel", 'L', 150, 2880, 1770, 225, 'R', 9.75, "b", "2911"},
    {"ZipTextLabel", 'L', 2010, 2880, 2820, 225, 'L', 9.75, "", ""},
    {"EmailLabel", 'L', 4860, 2880, 1155, 225, 'R', 9.75, "b", "2914"},
    {"EmailTextLabel", 'L', 6090, 2880, 2610, 225, 'L', 9.75, "", ""},
};

// ---- Detailed form

const Item kDetailedPageHeader[] = {
    {"Shape3", 'R', 0, 0, 8955, 690, 'L', 0, "", ""},
    {"CoolingLabel2", 'L', 4185, 120, 1455, 225, 'C', 9.75, "b", "2102"},
    {"HeatingLabel2", 'L', 6465, 120, 1530, 225, 'C', 9.75, "b", "2103"},
    {"UnitInletLabel", 'L', 630, 405, 2985, 225, 'L', 9.75, "b", ""},
    {"UnitInletCoolingTextLabel", 'L', 4350, 405, 1125, 225, 'C', 9.75, "b", ""},
    {"UnitInletHeatingTextLabel", 'L', 6675, 405, 1110, 225, 'C', 9.75, "b", ""},
};

// The long form's zone header, used as its inner header. It holds the zone name and title, the
// design day loads grid of four periods with a cooling and a heating value each, the hours block
// and the pumps heading. 'L' entries with a numeric source get their caption through expand().
// Entries with an empty source, such as HeatGainsUnitsLabel, get theirs in the unit pass.
const Item kDetailedZoneHeader[] = {
    {"txtZoneNumber", 'T', 0, 150, 1095, 270, 'L', 11.25, "b", "Zones.Name"},
    {"txtTitle", 'T', 1140, 150, 7515, 270, 'L', 11.25, "b", "Zones.Title"},
    {"LoadsLabel", 'L', 345, 450, 1635, 225, 'L', 11.25, "iu", "2009"},
    {"DesignDayLoadsLabel", 'L', 435, 750, 5070, 225, 'C', 9.75, "", "2818"},
    {"Shape2", 'R', 360, 1020, 5370, 1665, 'L', 0, "", ""},
    {"HoursLabel", 'L', 5820, 1035, 3090, 225, 'C', 9.75, "", "2828"},
    {"HeatGainsLabel", 'L', 2655, 1080, 1005, 225, 'C', 9.75, "i", "2820"},
    {"HeatLossesLabel", 'L', 4275, 1080, 1005, 225, 'C', 9.75, "i", "2821"},
    {"TimeOfDayLabel", 'L', 855, 1260, 1470, 225, 'C', 9.75, "i", "2819"},
    {"CoolingLabel", 'L', 5880, 1290, 885, 225, 'R', 9.75, "i", "2203"},
    {"txtCoolingHours", 'T', 6825, 1290, 525, 225, 'L', 9.75, "", "Zones.Cooling Hours"},
    {"HeatingLabel", 'L', 7380, 1290, 930, 240, 'R', 9.75, "i", "2204"},
    {"txtHeatingHours", 'T', 8355, 1290, 525, 240, 'L', 9.75, "", "Zones.Heating Hours"},
    {"HeatGainsUnitsLabel", 'L', 2655, 1305, 1005, 225, 'C', 9.75, "i", ""},
    {"HeatLossesUnitsLabel", 'L', 4275, 1305, 1005, 225, 'C', 9.75, "i", ""},
    {"Line1", '-', 375, 1575, 5370, 0, 'L', 0, "", ""},
    {"EightToNoonLabel", 'L', 405, 1650, 1800, 225, 'R', 9.75, "", "2824"},
    {"txtLoadsCool", 'T', 2700, 1650, 600, 225, 'R', 9.75, "", "Zones.Loads 0 Cool"},
    {"txtLoadsHeat", 'T', 4350, 1650, 600, 225, 'R', 9.75, "", "Zones.Loads 0 Heat"},
    {"DaysPerWeekLabel", 'L', 5955, 1800, 2355, 225, 'R', 9.75, "", "2830"},
    {"txtDaysperWeek", 'T', 8355, 1800, 540, 240, 'L', 9.75, "", "Zones.Days per Week"},
    {"NoonToFourLabel", 'L', 405, 1905, 1800, 225, 'R', 9.75, "", "2825"},
    {"txtLoadsCool1", 'T', 2700, 1905, 600, 225, 'R', 9.75, "", "Zones.Loads 1 Cool"},
    {"txtLoadsHeat1", 'T', 4350, 1905, 600, 225, 'R', 9.75, "", "Zones.Loads 1 Heat"},
    {"FourToEightLabel", 'L', 405, 2160, 1800, 225, 'R', 9.75, "", "2826"},
    {"txtLoadsCool2", 'T', 2700, 2160, 600, 225, 'R', 9.75, "", "Zones.Loads 2 Cool"},
    {"txtLoadsHeat2", 'T', 4350, 2160, 600, 225, 'R', 9.75, "", "Zones.Loads 2 Heat"},
    {"EightToEightLabel", 'L', 405, 2415, 1800, 225, 'R', 9.75, "", "2827"},
    {"txtLoadsCool3", 'T', 2700, 2415, 600, 225, 'R', 9.75, "", "Zones.Loads 3 Cool"},
    {"txtLoadsHeat3", 'T', 4350, 2415, 600, 225, 'R', 9.75, "", "Zones.Loads 3 Heat"},
    {"PumpsLabel", 'L', 360, 2865, 1575, 225, 'L', 11.25, "iu", "1012"},
};

// One detail band per pump, with cooling and heating columns at 6870 and 8025 beside the pump's
// identity on the left. Sources such as "2836:" expand to the looked-up text followed by a colon.
const Item kDetailedPump[] = {
    {"CoolingLabel1", 'L', 6840, 0, 975, 225, 'C', 9.75, "b", "2839"},
    {"HeatingLabel1", 'L', 7950, 0, 990, 225, 'C', 9.75, "b", "2840"},
    {"PumpLabel", 'L', 360, 255, 1380, 225, 'L', 9.75, "", "2836:"},
    {"txtName", 'T', 1770, 255, 2700, 225, 'L', 9.75, "b", "Pumps.Name"},
    {"CapacityLabel", 'L', 4530, 255, 1920, 225, 'L', 9.75, "", ""},
    {"txtCapacityCool", 'T', 6870, 255, 600, 225, 'R', 9.75, "b", "Pumps.Capacity Cool"},
    {"txtCapacityHeat", 'T', 8025, 255, 600, 225, 'R', 9.75, "b", "Pumps.Capacity Heat"},
    {"UnitNumberLabel", 'L', 360, 510, 1380, 225, 'L', 9.75, "", "2838:"},
    {"txtUnitNumber", 'T', 1770, 510, 405, 225, 'L', 9.75, "", "Pumps.UnitNumber"},
    {"PowerLabel", 'L', 4530, 510, 1920, 225, 'L', 9.75, "", "2843"},
    {"txtWattsCool", 'T', 6870, 510, 600, 225, 'R', 9.75, "", "Pumps.Watts Cool"},
    {"txtWattsHeat", 'T', 8025, 510, 600, 225, 'R', 9.75, "", "Pumps.Watts Heat"},
    {"ManufacturerLabel", 'L', 360, 765, 1380, 225, 'L', 9.75, "", "9112:"},
    {"txtManufacturer", 'T', 1770, 765, 2715, 225, 'L', 9.75, "", "Pumps.Manufacturer"},
    {"COPLabel", 'L', 4530, 765, 1920, 225, 'L', 9.75, "", ""},
    {"txtCOPCool", 'T', 6870, 765, 600, 225, 'R', 9.75, "", "Pumps.COP Cool"},
    {"txtCOPHeat", 'T', 8025, 765, 600, 225, 'R', 9.75, "", "Pumps.COP Heat"},
    {"SeriesLabel", 'L', 360, 1020, 1380, 225, 'L', 9.75, "", "9113:"},
    {"txtSeries", 'T', 1770, 1020, 2715, 225, 'L', 9.75, "", "Pumps.Series"},
    {"FlowRateLabel", 'L', 4530, 1020, 1920, 225, 'L', 9.75, "", ""},
    {"txtFlowRateCool", 'T', 6870, 1020, 600, 225, 'R', 9.75, "", "Pumps.FlowRate Cool"},
    {"txtFlowRateHeat", 'T', 8025, 1020, 600, 225, 'R', 9.75, "", "Pumps.FlowRate Heat"},
    {"PumpTypeLabel", 'L', 360, 1275, 1380, 225, 'L', 9.75, "", "4224:"},
    {"txtPumpTypeLabel", 'T', 1770, 1275, 2715, 225, 'L', 9.75, "", "Pumps.PumpTypeLabel"},
    {"PLFLabel", 'L', 4530, 1275, 1920, 225, 'L', 9.75, "", "2848"},
    {"txtPLFCool", 'T', 6870, 1275, 600, 225, 'R', 9.75, "", "Pumps.PLF Cool"},
    {"txtPLFHeat", 'T', 8025, 1275, 600, 225, 'R', 9.75, "", "Pumps.PLF Heat"},
    {"LoadTempLabel", 'L', 4530, 1530, 1920, 225, 'L', 9.75, "", ""},
    {"txtLoadTempCool", 'T', 6870, 1530, 600, 225, 'R', 9.75, "", "Pumps.LoadTemp Cool"},
    {"txtLoadTempHeat", 'T', 8025, 1530, 600, 225, 'R', 9.75, "", "Pumps.LoadTemp Heat"},
    {"LoadFlowsLabel", 'L', 4530, 1785, 1095, 225, 'L', 9.75, "", "4252"},
    {"LoadFlowUnitsLabel1", 'L', 5640, 1785, 570, 225, 'C', 8.25, "", ""},
    {"LoadFlowUnitsLabel2", 'L', 6210, 1785, 585, 225, 'C', 8.25, "", "", kLightGrey},
    {"txtLoadFlowCool", 'T', 6870, 1785, 600, 240, 'R', 9.75, "", "Pumps.LoadFlow Cool"},
    {"txtLoadFlowHeat", 'T', 8025, 1785, 615, 240, 'R', 9.75, "", "Pumps.LoadFlow Heat"},
};

// HeatGainsUnitsLabel and HeatLossesUnitsLabel share one pair of sources, so both columns always
// show the same unit. Parenthesised sources keep their brackets around the looked-up text.
const UnitCaption kDetailedUnits[] = {
    {"UnitInletLabel", "2109", "2110"},
    {"HeatGainsUnitsLabel", "4234", "2823"},
    {"HeatLossesUnitsLabel", "4234", "2823"},
    {"CapacityLabel", "2841", "2842"},
    {"COPLabel", "2844", "2845"},
    {"FlowRateLabel", "2846", "2847"},
    {"LoadTempLabel", "9202", "9203"},
    {"LoadFlowUnitsLabel1", "(2873)", "(2874)"},
    {"LoadFlowUnitsLabel2", "(3214)", "(3215)"},
};

// Seven controls hidden when hours are not shown. The find check skips any name that is not in the
// built layout.
const char *const kDetailedHours[] = {"txtCoolingHours",  "txtHeatingHours", "txtDaysperWeek", "HoursLabel",
                                      "DaysPerWeekLabel", "CoolingLabel",    "HeatingLabel"};

// ---- Concise form

const Item kConcisePageHeader[] = {
    {"Shape3", 'R', 0, 0, 8955, 690, 'L', 0, "", ""},
    {"CoolingLabel2", 'L', 4095, 120, 1455, 225, 'C', 9.75, "b", "2102"},
    {"HeatingLabel2", 'L', 6375, 120, 1530, 225, 'C', 9.75, "b", "2103"},
    {"UnitInletLabel", 'L', 540, 405, 2985, 225, 'L', 9.75, "b", ""},
    {"UnitInletCoolingTextLabel", 'L', 4260, 405, 1125, 225, 'C', 9.75, "b", ""},
    {"UnitInletHeatingTextLabel", 'L', 6585, 405, 1110, 225, 'C', 9.75, "b", ""},
    {"LoadsLabel", 'L', 2385, 915, 2520, 225, 'C', 9.75, "b", "2009"},
    {"HeatPumpLabel", 'L', 5115, 915, 3345, 225, 'C', 9.75, "b", "2008"},
    {"Line5", '-', 2340, 1185, 2445, 0, 'L', 0, "", ""},
    {"Line4", '-', 4830, 1185, 4080, 0, 'L', 0, "", ""},
    {"LoadFlowLabel1", 'L', 8370, 1215, 570, 195, 'C', 8.25, "", "9218"},
    {"DesignDayLoadsLabel", 'L', 3210, 1260, 1320, 210, 'C', 8.25, "", "2818"},
    {"LoadFlowLabel2", 'L', 8370, 1395, 570, 195, 'C', 8.25, "", "9212"},
    {"LoadsUnitsLabel", 'L', 3210, 1470, 1335, 210, 'C', 8.25, "", ""},
    {"CapacityLabel", 'L', 4800, 1500, 720, 210, 'C', 8.25, "", "4233"},
    {"PowerLabel", 'L', 5550, 1500, 480, 210, 'C', 8.25, "", "4236"},
    {"FlowRateLabel", 'L', 6555, 1500, 510, 210, 'C', 8.25, "", "9212"},
    {"LoadTempLabel", 'L', 7710, 1500, 690, 210, 'C', 8.25, "", "9213"},
    {"LoadFlowUnitsLabel1", 'L', 8370, 1575, 570, 225, 'C', 8.25, "", ""},
    {"HoursLabel", 'L', 2325, 1605, 495, 210, 'C', 8.25, "", "9207"},
    {"COPLabel", 'L', 6075, 1605, 480, 210, 'C', 8.25, "", ""},
    {"PLFLabel", 'L', 7080, 1605, 675, 210, 'C', 8.25, "", "9204"},
    {"Line3", '-', 2910, 1695, 1800, 0, 'L', 0, "", ""},
    {"ZoneLabel", 'L', 0, 1725, 555, 210, 'C', 9.75, "b", "2815"},
    {"PumpLabel", 'L', 563, 1725, 645, 225, 'C', 9.75, "", "4246"},
    {"UnitNumberLabel", 'L', 1230, 1725, 435, 225, 'C', 9.75, "", "9201"},
    {"ModeLabel", 'L', 1695, 1725, 615, 225, 'C', 9.75, "", "9214"},
    {"EightToNoonLabel1", 'L', 2880, 1725, 495, 210, 'C', 9.75, "", "9208"},
    {"NoonToFourLabel1", 'L', 3390, 1725, 450, 210, 'C', 9.75, "", "9209"},
    {"FourToEightLabel1", 'L', 3870, 1725, 450, 210, 'C', 9.75, "", "9210"},
    {"EightToEightLabel1", 'L', 4350, 1725, 420, 210, 'C', 9.75, "", "9211"},
    {"CapacityUnitsLabel", 'L', 4770, 1725, 780, 210, 'C', 8.25, "", ""},
    {"PowerUnitsLabel", 'L', 5565, 1725, 450, 210, 'C', 8.25, "", "4234"},
    {"FlowRateUnitsLabel", 'L', 6540, 1725, 555, 210, 'C', 8.25, "", ""},
    {"LoadTempUnitsLabel", 'L', 7755, 1725, 585, 210, 'C', 8.25, "", ""},
    {"LoadFlowUnitsLabel2", 'L', 8355, 1755, 600, 225, 'C', 8.25, "", "", kLightGrey},
    {"Line2", '-', 0, 1980, 8940, 0, 'L', 0, "", ""},
};

// Two rows per pump in a band 570 high: cooling at top 0 and heating at 255, with txtHeatingHours
// at 270 ending at 495. The heating row is drawn in kDarkGrey except its load flow value. Zone,
// pump name and unit number sit at 135, between the two rows.
const Item kConciseDetail[] = {
    {"txtZoneID", 'T', 0, 135, 405, 225, 'C', 9.75, "b", "Pumps.Zone ID"},
    {"txtName", 'T', 480, 135, 810, 225, 'C', 8.25, "b", "Pumps.Name"},
    {"txtUnitNumber", 'T', 1275, 135, 330, 225, 'C', 9.75, "", "Pumps.UnitNumber"},
    {"CoolingLabel1", 'L', 1620, 0, 750, 225, 'C', 9.75, "", "2839"},
    {"txtCoolingHours", 'T', 2325, 0, 495, 225, 'C', 9.75, "", "Zones.Cooling Hours"},
    {"txtLoadsCool", 'T', 2820, 0, 450, 225, 'R', 9.75, "", "Zones.Loads 0 Cool"},
    {"txtLoadsCool1", 'T', 3315, 0, 450, 225, 'R', 9.75, "", "Zones.Loads 1 Cool"},
    {"txtLoadsCool2", 'T', 3765, 0, 450, 225, 'R', 9.75, "", "Zones.Loads 2 Cool"},
    {"txtLoadsCool3", 'T', 4230, 0, 450, 225, 'R', 9.75, "", "Zones.Loads 3 Cool"},
    {"txtCapacityCool", 'T', 4800, 0, 540, 225, 'R', 9.75, "b", "Pumps.Capacity Cool"},
    {"txtWattsCool", 'T', 5460, 0, 495, 225, 'R', 9.75, "", "Pumps.Watts Cool"},
    {"txtCOPCool", 'T', 6000, 0, 435, 225, 'R', 9.75, "", "Pumps.COP Cool"},
    {"txtFlowRateCool", 'T', 6495, 0, 495, 225, 'R', 9.75, "", "Pumps.FlowRate Cool"},
    {"txtPLFCool", 'T', 7110, 0, 495, 225, 'R', 9.75, "", "Pumps.PLF Cool"},
    {"txtLoadTempCool", 'T', 7725, 0, 495, 225, 'R', 9.75, "", "Pumps.LoadTemp Cool"},
    {"txtLoadFlowCool", 'T', 8280, 0, 525, 240, 'R', 9.75, "", "Pumps.LoadFlow Cool"},
    {"HeatingLabel1", 'L', 1620, 255, 750, 225, 'C', 9.75, "", "2840", kDarkGrey},
    {"txtHeatingHours", 'T', 2325, 270, 495, 225, 'C', 9.75, "", "Zones.Heating Hours", kDarkGrey},
    {"txtLoadsHeat", 'T', 2820, 255, 450, 225, 'R', 9.75, "", "Zones.Loads 0 Heat", kDarkGrey},
    {"txtLoadsHeat1", 'T', 3315, 255, 450, 225, 'R', 9.75, "", "Zones.Loads 1 Heat", kDarkGrey},
    {"txtLoadsHeat2", 'T', 3765, 255, 450, 225, 'R', 9.75, "", "Zones.Loads 2 Heat", kDarkGrey},
    {"txtLoadsHeat3", 'T', 4230, 255, 450, 225, 'R', 9.75, "", "Zones.Loads 3 Heat", kDarkGrey},
    {"txtCapacityHeat", 'T', 4800, 255, 540, 225, 'R', 9.75, "b", "Pumps.Capacity Heat", kDarkGrey},
    {"txtWattsHeat", 'T', 5460, 255, 495, 225, 'R', 9.75, "", "Pumps.Watts Heat", kDarkGrey},
    {"txtCOPHeat", 'T', 6000, 255, 435, 225, 'R', 9.75, "", "Pumps.COP Heat", kDarkGrey},
    {"txtFlowRateHeat", 'T', 6495, 255, 495, 225, 'R', 9.75, "", "Pumps.FlowRate Heat", kDarkGrey},
    {"txtPLFHeat", 'T', 7110, 255, 495, 225, 'R', 9.75, "", "Pumps.PLF Heat", kDarkGrey},
    {"txtLoadTempHeat", 'T', 7725, 255, 495, 225, 'R', 9.75, "", "Pumps.LoadTemp Heat", kDarkGrey},
    {"txtLoadFlowHeat", 'T', 8280, 255, 525, 240, 'R', 9.75, "", "Pumps.LoadFlow Heat"},
};

// The inner footer holds only a rule, so captionOf, which does not search footer tables, misses no
// caption.
const Item kConciseFooter[] = {{"Line1", '-', 0, 0, 8940, 0, 'L', 0, "", ""}};

// The cooling efficiency column holds the EER in English units: its heading says so.
const UnitCaption kConciseUnits[] = {
    {"UnitInletLabel", "2109", "2110"},          {"LoadsUnitsLabel", "4234", "4235"},
    {"CapacityUnitsLabel", "4234", "4235"},      {"FlowRateUnitsLabel", "9205", "9206"},
    {"LoadTempUnitsLabel", "4231", "4232"},      {"LoadFlowUnitsLabel1", "(2873)", "(2874)"},
    {"LoadFlowUnitsLabel2", "(3214)", "(3215)"}, {"COPLabel", "2844", "2845"},
};

// The concise tables have no days per week controls, so only three names are hidden.
const char *const kConciseHours[] = {"txtCoolingHours", "txtHeatingHours", "HoursLabel"};

// ---- Equipment

const Item kEquipmentPageHeader[] = {
    {"Shape3", 'R', 0, 0, 8955, 690, 'L', 0, "", ""},
    {"CoolingLabel", 'L', 4185, 105, 1455, 225, 'C', 9.75, "b", "2102"},
    {"HeatingLabel", 'L', 6465, 105, 1530, 225, 'C', 9.75, "b", "2103"},
    {"UnitInletLabel", 'L', 630, 390, 2985, 225, 'L', 9.75, "b", ""},
    {"UnitInletCoolingTextLabel", 'L', 4350, 390, 1125, 225, 'C', 9.75, "b", ""},
    {"UnitInletHeatingTextLabel", 'L', 6675, 390, 1110, 225, 'C', 9.75, "b", ""},
    {"PumpDataLabel", 'L', 4650, 855, 4290, 225, 'C', 9.75, "b", "9216"},
    {"Line4", '-', 4650, 1125, 4290, 0, 'L', 0, "", ""},
    {"LoadFlowLabel1", 'L', 8370, 1140, 570, 195, 'C', 8.25, "", "9218"},
    {"LoadFlowLabel2", 'L', 8370, 1320, 570, 195, 'C', 8.25, "", "9212"},
    {"CapacityLabel", 'L', 4755, 1365, 750, 210, 'C', 8.25, "", "4233"},
    {"PowerLabel", 'L', 5505, 1365, 480, 210, 'C', 8.25, "", "4236"},
    {"FlowRateLabel", 'L', 6570, 1365, 510, 210, 'C', 8.25, "", "9212"},
    {"LoadTempLabel", 'L', 7680, 1365, 690, 210, 'C', 8.25, "", "9213"},
    {"COPLabel", 'L', 6000, 1470, 510, 210, 'C', 8.25, "", ""},
    {"PLFLabel", 'L', 7080, 1470, 660, 210, 'C', 8.25, "", "9204"},
    {"ModeLabel", 'L', 4252, 1500, 503, 195, 'C', 8.25, "", "9214"},
    {"LoadFlowUnitsLabel1", 'L', 8370, 1500, 570, 225, 'C', 8.25, "", ""},
    {"ZoneLabel", 'L', 0, 1590, 525, 210, 'C', 9.75, "b", "2815"},
    {"PumpLabel", 'L', 630, 1590, 1125, 225, 'C', 9.75, "", "4246"},
    {"UnitNumberLabel", 'L', 1800, 1590, 315, 225, 'C', 9.75, "", "9201"},
    {"PumpInfoLabel", 'L', 2115, 1590, 1905, 225, 'C', 9.75, "b", "4106"},
    {"CapacityUnitsLabel", 'L', 4740, 1590, 795, 210, 'C', 8.25, "", ""},
    {"PowerUnitsLabel", 'L', 5520, 1590, 450, 210, 'C', 8.25, "", "4234"},
    {"FlowRateUnitsLabel", 'L', 6525, 1590, 600, 210, 'C', 8.25, "", ""},
    {"LoadTempUnitsLabel", 'L', 7740, 1590, 585, 210, 'C', 8.25, "", ""},
    {"LoadFlowUnitsLabel2", 'L', 8355, 1680, 600, 225, 'C', 8.25, "", "", kLightGrey},
    {"Line2", '-', 0, 1875, 8940, 0, 'L', 0, "", ""},
};

// Like the concise detail but without load or hours columns. The manufacturer sits on the first
// row, and the pump type and series on the second, in 8.25 point.
const Item kEquipmentDetail[] = {
    {"txtZoneID", 'T', 0, 0, 495, 240, 'C', 9.75, "b", "Pumps.Zone ID"},
    {"txtName", 'T', 510, 0, 1245, 225, 'C', 9.75, "b", "Pumps.Name"},
    {"txtUnitNumber", 'T', 1785, 0, 330, 225, 'C', 9.75, "", "Pumps.UnitNumber"},
    {"txtManufacturer", 'T', 2115, 0, 2085, 225, 'C', 9.75, "", "Pumps.Manufacturer"},
    {"CoolingLabel1", 'L', 4155, 0, 735, 225, 'C', 9, "", "2839"},
    {"txtCapacityCool", 'T', 4875, 0, 480, 225, 'R', 9.75, "b", "Pumps.Capacity Cool"},
    {"txtWattsCool", 'T', 5430, 0, 495, 225, 'R', 9.75, "", "Pumps.Watts Cool"},
    {"txtCOPCool", 'T', 5955, 0, 450, 225, 'R', 9.75, "", "Pumps.COP Cool"},
    {"txtFlowRateCool", 'T', 6495, 0, 495, 225, 'R', 9.75, "", "Pumps.FlowRate Cool"},
    {"txtPLFCool", 'T', 7095, 0, 495, 225, 'R', 9.75, "", "Pumps.PLF Cool"},
    {"txtLoadTempCool", 'T', 7710, 0, 495, 225, 'R', 9.75, "", "Pumps.LoadTemp Cool"},
    {"txtLoadFlowCool", 'T', 8325, 0, 525, 240, 'R', 9.75, "", "Pumps.LoadFlow Cool"},
    {"txtPumpTypeLabel", 'T', 510, 255, 1245, 225, 'C', 8.25, "", "Pumps.PumpTypeLabel"},
    {"txtSeries", 'T', 1935, 255, 2280, 225, 'C', 8.25, "", "Pumps.Series"},
    {"HeatingLabel1", 'L', 4155, 255, 735, 225, 'C', 9, "", "2840", kDarkGrey},
    {"txtCapacityHeat", 'T', 4875, 255, 480, 225, 'R', 9.75, "b", "Pumps.Capacity Heat", kDarkGrey},
    {"txtWattsHeat", 'T', 5430, 255, 495, 225, 'R', 9.75, "", "Pumps.Watts Heat", kDarkGrey},
    {"txtCOPHeat", 'T', 5955, 255, 450, 225, 'R', 9.75, "", "Pumps.COP Heat", kDarkGrey},
    {"txtFlowRateHeat", 'T', 6495, 255, 495, 225, 'R', 9.75, "", "Pumps.FlowRate Heat", kDarkGrey},
    {"txtPLFHeat", 'T', 7095, 255, 495, 225, 'R', 9.75, "", "Pumps.PLF Heat", kDarkGrey},
    {"txtLoadTempHeat", 'T', 7710, 255, 495, 225, 'R', 9.75, "", "Pumps.LoadTemp Heat", kDarkGrey},
    {"txtLoadFlowHeat", 'T', 8325, 255, 525, 240, 'R', 9.75, "", "Pumps.LoadFlow Heat"},
};

// A single rule across the band, in an inner footer 195 high.
const Item kEquipmentFooter[] = {{"Line3", '-', 0, 0, 8940, 0, 'L', 0, "", ""}};

// The equipment spec sets no hoursHidden, so showHours changes nothing for this kind; only
// captions vary with the unit system.
const UnitCaption kEquipmentUnits[] = {
    {"UnitInletLabel", "2109", "2110"},
    {"CapacityUnitsLabel", "4234", "4235"},
    {"FlowRateUnitsLabel", "9205", "9206"},
    {"LoadTempUnitsLabel", "4231", "4232"},
    {"LoadFlowUnitsLabel1", "(2873)", "(2874)"},
    {"LoadFlowUnitsLabel2", "(3214)", "(3215)"},
    {"COPLabel", "2844", "2845"},
};

// ---- Loads

const Item kLoadsPageHeader[] = {
    {"DesignDayLoadsLabel", 'L', 2595, 300, 1845, 210, 'C', 9.75, "b", "2818"},
    {"LoadsUnitsLabel", 'L', 4425, 300, 1095, 210, 'L', 9.75, "b", ""},
    {"Line3", '-', 1455, 555, 5205, 0, 'L', 0, "", ""},
    {"ZoneLabel", 'L', 0, 645, 570, 225, 'C', 9.75, "b", "2815"},
    {"ModeLabel", 'L', 630, 645, 660, 225, 'C', 9.75, "", "9214"},
    {"EightToNoonLabel1", 'L', 1455, 645, 1200, 225, 'C', 9.75, "", "2824"},
    {"NoonToFourLabel1", 'L', 2760, 645, 1275, 225, 'C', 9.75, "", "2825"},
    {"FourToEightLabel1", 'L', 4140, 645, 1200, 225, 'C', 9.75, "", "2826"},
    {"EightToEightLabel1", 'L', 5445, 645, 1200, 225, 'C', 9.75, "", "2827"},
    {"HoursLabel", 'L', 6780, 645, 765, 225, 'C', 9.75, "", "9207"},
    {"DaysPerWeekLabel", 'L', 7560, 645, 1380, 225, 'C', 9.75, "", "2829"},
    {"Line2", '-', 0, 945, 8955, 0, 'L', 0, "", ""},
};

// Zone loads only: four periods plus hours and days per week, again with cooling at 0 and heating
// at 255. txtZoneID and txtDaysperWeek sit at 120, between the rows.
const Item kLoadsDetail[] = {
    {"CoolingLabel1", 'L', 585, 0, 750, 225, 'C', 9.75, "", "2839"},
    {"txtLoadsCool", 'T', 1710, 0, 495, 225, 'R', 9.75, "", "Zones.Loads 0 Cool"},
    {"txtLoadsCool1", 'T', 3045, 0, 495, 225, 'R', 9.75, "", "Zones.Loads 1 Cool"},
    {"txtLoadsCool2", 'T', 4395, 0, 495, 225, 'R', 9.75, "", "Zones.Loads 2 Cool"},
    {"txtLoadsCool3", 'T', 5715, 0, 495, 225, 'R', 9.75, "", "Zones.Loads 3 Cool"},
    {"txtCoolingHours", 'T', 6915, 0, 495, 225, 'C', 9.75, "", "Zones.Cooling Hours"},
    {"txtZoneID", 'T', 0, 120, 495, 225, 'C', 9.75, "b", "Pumps.Zone ID"},
    {"txtDaysperWeek", 'T', 7920, 120, 675, 225, 'C', 9.75, "", "Zones.Days per Week"},
    {"HeatingLabel1", 'L', 585, 255, 750, 225, 'C', 9.75, "", "2840", kDarkGrey},
    {"txtLoadsHeat", 'T', 1710, 255, 495, 225, 'R', 9.75, "", "Zones.Loads 0 Heat", kDarkGrey},
    {"txtLoadsHeat1", 'T', 3045, 255, 495, 225, 'R', 9.75, "", "Zones.Loads 1 Heat", kDarkGrey},
    {"txtLoadsHeat2", 'T', 4395, 255, 495, 225, 'R', 9.75, "", "Zones.Loads 2 Heat", kDarkGrey},
    {"txtLoadsHeat3", 'T', 5715, 255, 495, 225, 'R', 9.75, "", "Zones.Loads 3 Heat", kDarkGrey},
    {"txtHeatingHours", 'T', 6915, 270, 495, 225, 'C', 9.75, "", "Zones.Heating Hours", kDarkGrey},
};

// Drawn 15 below the band top. It is one of the two rules shortened when hours are hidden.
const Item kLoadsFooter[] = {{"Line4", '-', 0, 15, 8940, 0, 'L', 0, "", ""}};

// Only the loads units label changes with the unit system in this kind.
const UnitCaption kLoadsUnits[] = {{"LoadsUnitsLabel", "4234", "4235"}};

// Hours and days per week are both hidden, the whole right end of the table, since HoursLabel
// starts at 6780.
const char *const kLoadsHours[]
    = {"txtCoolingHours", "txtHeatingHours", "txtDaysperWeek", "HoursLabel", "DaysPerWeekLabel"};
// Cut to 6660, both rules end before HoursLabel's left edge at 6780, so no rule runs under the
// hidden columns.
const char *const kLoadsShortLines[] = {"Line2", "Line4"};

// ---- Names

const Item kNamesPageHeader[] = {
    {"ZoneLabel", 'L', 0, 435, 570, 225, 'C', 9.75, "b", "2815"},
    {"PumpLabel", 'L', 615, 435, 1335, 225, 'C', 9.75, "b", "4246"},
    {"UnitNumberLabel", 'L', 1973, 435, 315, 225, 'C', 9.75, "", "9201"},
    {"ZoneReferenceLabel", 'L', 2475, 435, 6450, 210, 'L', 9.75, "b", "2817"},
    {"Line1", '-', 0, 735, 8910, 0, 'L', 0, "", ""},
};

// One line per pump: zone, pump name, unit number and the zone title.
const Item kNamesDetail[] = {
    {"txtZoneID", 'T', 45, 90, 495, 225, 'C', 9.75, "b", "Pumps.Zone ID"},
    {"txtName", 'T', 615, 90, 1335, 225, 'C', 9.75, "", "Pumps.Name"},
    {"txtUnitNumber", 'T', 1965, 90, 330, 225, 'C', 9.75, "", "Pumps.UnitNumber"},
    {"txtTitle", 'T', 2475, 90, 6405, 225, 'L', 9.75, "", "Zones.Title"},
};

// The Names kind keeps its rule in the group footer rather than the inner footer, and its spec
// gives that band height 105.
const Item kNamesFooter[] = {{"Line2", '-', 0, 90, 8910, 0, 'L', 0, "", ""}};

// Base report faces: the concise, detailed and equipment kinds use kArial, the loads and names
// kinds kTimes. buildZoneReport later sets reportText(1103) as the face of every txt control and
// of every label it gives a caption.
const report::Font kArial{QStringLiteral("Arial"), 8.25};
const report::Font kTimes{QStringLiteral("Times New Roman"), 9.75};

// Function-local statics are built once, on the first call, and returned by reference, so each
// reference stays valid for the program's lifetime.
const LayoutSpec &spec(ZoneReportKind kind)
{
    // No inner header or group footer. innerFooterHeight 105 holds the single rule of
    // kConciseFooter.
    static const LayoutSpec concise{.caption = "Zone Report - Short Form",
                                    .kindText = 9303,
                                    .titleNamesKind = false,
                                    .reportFont = kArial,
                                    .logoLeft = 6450,
                                    .logoWidth = 2430,
                                    .pageHeaderHeight = 2160,
                                    .innerHeaderHeight = 0,
                                    .detailHeight = 570,
                                    .innerFooterHeight = 105,
                                    .groupFooterHeight = 0,
                                    .footerHeight = 525,
                                    .pageNumberLeft = 3825,
                                    .pageNumberTop = 285,
                                    .pageHeader = kConcisePageHeader,
                                    .detail = kConciseDetail,
                                    .innerFooter = kConciseFooter,
                                    .units = kConciseUnits,
                                    .hoursHidden = kConciseHours};
    // The only kind with an inner header (3135 high) and with no inner or group footer. Its page
    // header of 840 holds kDetailedPageHeader, whose Shape3 ends at 690.
    static const LayoutSpec detailed{.caption = "Zone Report - Long Form",
                                     .kindText = 9304,
                                     .titleNamesKind = false,
                                     .reportFont = kArial,
                                     .logoLeft = 6660,
                                     .logoWidth = 2250,
                                     .pageHeaderHeight = 840,
                                     .innerHeaderHeight = 3135,
                                     .detailHeight = 2295,
                                     .innerFooterHeight = 0,
                                     .groupFooterHeight = 0,
                                     .footerHeight = 480,
                                     .pageNumberLeft = 3840,
                                     .pageNumberTop = 240,
                                     .pageHeader = kDetailedPageHeader,
                                     .innerHeader = kDetailedZoneHeader,
                                     .detail = kDetailedPump,
                                     .units = kDetailedUnits,
                                     .hoursHidden = kDetailedHours};
    // With no hoursHidden set, the hours pass leaves this kind unchanged.
    static const LayoutSpec equipment{.caption = "Zone Report - Equipment",
                                      .kindText = 9215,
                                      .titleNamesKind = true,
                                      .reportFont = kArial,
                                      .logoLeft = 6915,
                                      .logoWidth = 1980,
                                      .pageHeaderHeight = 2055,
                                      .innerHeaderHeight = 0,
                                      .detailHeight = 585,
                                      .innerFooterHeight = 195,
                                      .groupFooterHeight = 0,
                                      .footerHeight = 510,
                                      .pageNumberLeft = 3555,
                                      .pageNumberTop = 270,
                                      .pageHeader = kEquipmentPageHeader,
                                      .detail = kEquipmentDetail,
                                      .innerFooter = kEquipmentFooter,
                                      .units = kEquipmentUnits};
    // The only kind with hoursShortLines, and one of the two that use kTimes.
    static const LayoutSpec loads{.caption = "Zone Report - Loads ",
                                  .kindText = 2009,
                                  .titleNamesKind = true,
                                  .reportFont = kTimes,
                                  .logoLeft = 6930,
                                  .logoWidth = 1995,
                                  .pageHeaderHeight = 1155,
                                  .innerHeaderHeight = 0,
                                  .detailHeight = 585,
                                  .innerFooterHeight = 150,
                                  .groupFooterHeight = 0,
                                  .footerHeight = 585,
                                  .pageNumberLeft = 3705,
                                  .pageNumberTop = 345,
                                  .pageHeader = kLoadsPageHeader,
                                  .detail = kLoadsDetail,
                                  .innerFooter = kLoadsFooter,
                                  .units = kLoadsUnits,
                                  .hoursHidden = kLoadsHours,
                                  .hoursShortLines = kLoadsShortLines};
    // The only kind with a group footer. It has no units table, so none of its captions depend on
    // the unit system.
    static const LayoutSpec names{.caption = "Zone Name Report",
                                  .kindText = 9217,
                                  .titleNamesKind = true,
                                  .reportFont = kTimes,
                                  .logoLeft = 6915,
                                  .logoWidth = 1980,
                                  .pageHeaderHeight = 930,
                                  .innerHeaderHeight = 0,
                                  .detailHeight = 390,
                                  .innerFooterHeight = 0,
                                  .groupFooterHeight = 105,
                                  .footerHeight = 585,
                                  .pageNumberLeft = 3795,
                                  .pageNumberTop = 345,
                                  .pageHeader = kNamesPageHeader,
                                  .detail = kNamesDetail,
                                  .groupFooter = kNamesFooter};
    switch (kind) {
    case ZoneReportKind::Detailed:
        return detailed;
    case ZoneReportKind::Equipment:
        return equipment;
    case ZoneReportKind::Loads:
        return loads;
    case ZoneReportKind::Names:
        return names;
    // Concise and any value outside the four cases above both return the concise spec.
    default:
        return concise;
    }
}

// "2836:" -> the text of 2836 followed by ":"; "(2873)" -> "(" text ")".
QString expand(const char *src)
{
    // Anchored: exactly one run of digits, with optional non-digits before and after. Being
    // static, it is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^(\\D*)(\\d+)(\\D*)$"));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(src));
    // A source without digits, or with two digit runs such as "12a3", fails the match and is
    // returned as written.
    if (!m.hasMatch())
        return QString::fromLatin1(src);
    // toInt reads the digit run; a run too long for int gives 0, which is then looked up like any
    // id.
    return m.captured(1) + reportText(m.captured(2).toInt()) + m.captured(3);
}

QString shortDate(const QDate &date)
{
    // A null or invalid date prints as an empty string. Valid dates use the default QLocale's
    // short format.
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

} // namespace

// The keys are kReportHeader's text labels with empty sources. The caption pass checks this map
// before the tables, so these values are what those labels print.
QHash<QString, QString> projectReportLabels(const ProjectInfo &p)
{
    return {
        {QStringLiteral("ProjectNameTextLabel"), p.projectName},
        {QStringLiteral("DesignerNameTextLabel"), p.designerName},
        {QStringLiteral("DateTextLabel"), shortDate(p.currentDate)},
        {QStringLiteral("ProjectStartDateTextLabel"), shortDate(p.projectStartDate)},
        {QStringLiteral("ClientNameTextLabel"), p.clientName},
        {QStringLiteral("AddressLine1TextLabel"), p.addressLine1},
        {QStringLiteral("AddressLine2TextLabel"), p.addressLine2},
        {QStringLiteral("CityTextLabel"), p.city},
        {QStringLiteral("StateTextLabel"), p.state},
        {QStringLiteral("ZipTextLabel"), p.zip},
        {QStringLiteral("PhoneTextLabel"), p.phone},
        {QStringLiteral("FaxTextLabel"), p.fax},
        {QStringLiteral("EmailTextLabel"), p.email},
    };
}

QString reportText(int id) { return localStringOrEmpty(id); }

// Gives a label its caption and the localised report face, the same face buildZoneReport gives the
// txt controls; the size is left as it was.
void SetReportLabel(Control &label, const QString &text)
{
    label.canGrow = true;
    label.caption = text;
    label.ownFont = true; // a label without its own size keeps the report font's size
    label.font.face = reportText(1103);
}

Layout zoneReportLayout(ZoneReportKind kind)
{
    const LayoutSpec &s = spec(kind);
    Layout layout;
    layout.caption = QString::fromLatin1(s.caption);
    layout.reportFont = s.reportFont;
    // One name per band, in band index order.
    const char *names[report::kBandCount]
        = {"ReportHeader", "PageHeader",       "ProjectID_Header", "Zones_Header", "Pumps_Detail",
           "Zones_Footer", "ProjectID_Footer", "PageFooter",       "ReportFooter"};
    for (int i = 0; i < report::kBandCount; ++i)
        layout.sections[i].name = QString::fromLatin1(names[i]);

    report::Section &header = layout.section(Band::ReportHeader);
    // 3150 matches the bottom of Shape1 (765 + 2385) and clears the lowest items, such as ZipLabel
    // at 2880 + 225 = 3105.
    header.height = 3150;
    // Added ahead of the shared header items and hidden. Only its left and width vary with the
    // kind.
    Control logo;
    logo.name = QStringLiteral("imgLogo");
    logo.kind = ControlKind::Image;
    logo.left = s.logoLeft;
    logo.width = s.logoWidth;
    logo.height = 675;
    logo.visible = false;
    header.controls.append(logo);
    addItems(header, kReportHeader);

    // Each band gets its height and its table. Bands whose span is empty keep height 0 where the
    // spec says so, for example InnerHeader for every kind but the detailed one.
    layout.section(Band::PageHeader).height = s.pageHeaderHeight;
    addItems(layout.section(Band::PageHeader), s.pageHeader);
    layout.section(Band::InnerHeader).height = s.innerHeaderHeight;
    addItems(layout.section(Band::InnerHeader), s.innerHeader);
    layout.section(Band::Detail).height = s.detailHeight;
    addItems(layout.section(Band::Detail), s.detail);
    layout.section(Band::InnerFooter).height = s.innerFooterHeight;
    addItems(layout.section(Band::InnerFooter), s.innerFooter);
    layout.section(Band::GroupFooter).height = s.groupFooterHeight;
    addItems(layout.section(Band::GroupFooter), s.groupFooter);

    report::Section &footer = layout.section(Band::PageFooter);
    footer.height = s.footerHeight;
    // The page number is the page footer's only control. Its place comes from the spec, and its
    // size is fixed at 1440 by 240.
    Control page;
    page.name = QStringLiteral("PageNumberLabel");
    page.left = s.pageNumberLeft;
    page.top = s.pageNumberTop;
    page.width = 1440;
    page.height = 240;
    page.align = Qt::AlignHCenter;
    page.caption = QStringLiteral("%p / %P");
    footer.controls.append(page);
    return layout;
}

report::Document buildZoneReport(ZoneReportKind kind, const ZoneReportInput &input, const report::Data &data,
                                 const QDate &today)
{
    const LayoutSpec &s = spec(kind);
    // The passes below change doc.layout in place through this reference.
    report::Document doc{zoneReportLayout(kind), data};
    Layout &layout = doc.layout;
    // The localised caption is reportText(2815), a space, reportText(9101), " - " and the kind's
    // text, replacing the design-time caption.
    const QString zoneReport = reportText(2815) + QLatin1Char(' ') + reportText(9101);
    layout.caption = zoneReport + QStringLiteral(" - ") + reportText(s.kindText);

    // Face pass: the bound text boxes print in the localised report face.
    const QString face = reportText(1103);
    // Matches on the "txt" name prefix only, so every text box in every band changes and labels do
    // not.
    layout.forEachControl([&](Control &c) {
        if (c.name.startsWith(QLatin1String("txt")))
            c.font.face = face;
    });

    // Hours pass.
    if (!input.showHours) {
        // Runs only when hours are hidden. Names that are not in this layout are skipped by the
        // null check.
        for (const char *name : s.hoursHidden)
            if (Control *c = layout.find(QString::fromLatin1(name)))
                c->visible = false;
        for (const char *name : s.hoursShortLines)
            if (Control *c = layout.find(QString::fromLatin1(name)))
                c->width = 6660;
    }

    // Caption pass: fixed captions of the tables, then the title, project and inlet texts.
    QHash<QString, QString> texts = {
        {"TitleLabel",
         zoneReport + QStringLiteral("  -  ")
             + (s.titleNamesKind ? reportText(s.kindText) + QStringLiteral("  -  ") : QString()) + shortDate(today)},
        {"UnitInletCoolingTextLabel", input.inletCoolingText},
        {"UnitInletHeatingTextLabel", input.inletHeatingText},
    };
    // Project labels join the three entries above; their keys do not overlap. TitleLabel reads,
    // for a kind with titleNamesKind, report name, "  -  ", kind text, "  -  ", short date; the
    // other kinds leave out the kind part.
    texts.insert(projectReportLabels(input.project));
    // Looks in the map first. Failing that, it takes the first 'L' item of that name with a
    // non-empty source, searched in the report header, page header, inner header and detail
    // tables; the footer tables hold only rules. nullopt leaves the label's caption as it was.
    auto captionOf = [&](const QString &name) -> std::optional<QString> {
        if (const auto it = texts.constFind(name); it != texts.constEnd())
            return *it;
        for (std::span<const Item> table :
             {std::span<const Item>(kReportHeader), s.pageHeader, s.innerHeader, s.detail})
            for (const Item &item : table)
                if (item.kind == 'L' && name == QLatin1String(item.name) && item.src[0] != '\0')
                    return expand(item.src);
        return std::nullopt;
    };
    layout.forEachControl([&](Control &c) {
        // Only labels: text boxes, the logo and any other kind keep their captions.
        if (c.kind != ControlKind::Label)
            return;
        if (const std::optional<QString> text = captionOf(c.name))
            SetReportLabel(c, *text);
    });

    // Unit pass.
    for (const UnitCaption &u : s.units)
        if (Control *c = layout.find(QString::fromLatin1(u.name)))
            SetReportLabel(*c, expand(input.metric ? u.metric : u.english));
    return doc;
}

} // namespace quenlo
