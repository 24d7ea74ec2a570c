#pragma once
// The borehole window's input tables without any widget: how each numeric box of the
// fluid, soil and U-tube pages converts between the stored English value and the text it
// shows, which entries it accepts, and the pipe size table, the grout shape factor and
// the borehole thermal resistance built from them.
//
// Stored values are always English units (°F, gpm per ton, Btu/lb·°F, lb/ft³,
// Btu/h·ft·°F, ft²/day, inches, h·ft·°F/Btu); metric exists only on the screen.

#include "design/common/pageInputs.h"
#include "design/common/designCore.h"
#include "engine/modCalculations.h"
#include "engine/units.h"

#include <QString>

#include <array>
#include <optional>

namespace quenlo {

// ---------------------------------------------------------------- unit factors

namespace bhUnits = units;

// ---------------------------------------------------------------- numeric input boxes

// The numeric boxes whose entries the pages check by one rule; the objectName of each
// is the name in kInputFields.
enum class BHInput {
    InletTempCooling,  // FLInletTempText_0
    InletTempHeating,  // FLInletTempText_1
    FlowRate,          // FLFlowRateText
    SpecificHeat,      // FLSpecificHeatText
    Density,           // FLFluidDensityText
    GroundTemp,        // SOGroundTempText
    SoilConductivity,  // SOThermalConductivityText
    SoilDiffusivity,   // SOThermalDiffusivityText
    PipeResistance,    // PIPipeResistanceText
    OuterDiameter,     // PIPipeDiameterText_0
    InnerDiameter,     // PIPipeDiameterText_1
    BoreholeDiameter,  // PIBoreholeDiameterText
    GroutConductivity, // PIGroutConductivityText
    BoreholeResistance // PIThermalResistanceText
};
inline constexpr int kBHInputCount = 14;

// How one box shows and reads its value.
struct InputField
{
    BHInput id;
    const char *objectName;
    double (*toMetric)(double stored);  // stored English value -> metric display value
    double (*fromMetric)(double shown); // metric entry -> stored English value
    bool hasRange;                      // entries outside [minimum, maximum] are replaced
    double minimum;
    double maximum;
    // The stored value that replaces an entry outside the range; empty where the page
    // computes the replacement itself (pipe resistance, pipe diameters).
    std::optional<double> replacement;
    const char *englishFormat;
    const char *metricFormat;
    bool entryToHundredths; // the flow box rounds every entry to two decimals first
};

const InputField &inputField(BHInput id);

// The text a box shows for a stored value.
QString shownText(BHInput id, double stored, bool metric);

// An entry is read as every design page reads one (OutOfRange: value holds the entry; the
// box replaces it by the replacement or a rule of its page).
using EntryStatus = PageEntryStatus;
using Entry = PageEntry;

// Reads a typed text in the user's locale and converts a metric entry to the stored unit.
Entry readEntry(BHInput id, const QString &text, bool metric);

// ---------------------------------------------------------------- pipes and the borehole

// β0 and β1 of the grout shape factor: 0 close together, 1 average, any other placement
// along the outer wall.
std::array<double, 2> groutShapeCoefficientsFor(int placement);

// Width of the pipes across the bore: two outer diameters for a single U-tube
// (configuration 0), 2·√2 for a double one (1).
double pipeBundleWidth(double outerDiameter, int configuration);

// The pipes fit when the bundle is narrower than the bore plus 0.05 in (strictly).
bool pipesFit(double outerDiameter, int configuration, double boreholeDiameter);

// The message shown when the pipes do not fit, with both widths in the window's units.
QString pipeFitMessage(double outerDiameter, int configuration, double boreholeDiameter, bool metric);

struct BoreholeResistanceInput
{
    double pipeResistance = 0;
    double outerDiameter = 0; // in
    int configuration = 0;    // 0 single, 1 double U-tube
    std::array<double, 2> groutShapeCoefficients{};
    double boreholeDiameter = 0; // in
    double groutConductivity = 0;
};

// Pipe resistance plus grout resistance 1 / (S·k), S = β0·x^β1, x = bore / (s·Do),
// s = 1 single, √2 double. 0 when the pipes do not fit (bundle above bore + 0.05 in) or
// an outer diameter, bore diameter or grout conductivity is not above zero.
double boreholeResistanceFor(const BoreholeResistanceInput &in);

// ---------------------------------------------------------------- fluid types

inline constexpr int kListedFluidCount = 7; // strings 2224 to 2230, Water first
inline constexpr int kCustomFluid = 7;

} // namespace quenlo
