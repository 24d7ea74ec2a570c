#pragma once
// Every unit factor of the program in one place. Values are stored and computed in
// English units; windows convert for display with these.

namespace quenlo::units {

inline constexpr double kKbtuhPerTon = 12.0;  // kBtu/h to the ton of refrigeration
inline constexpr double kKbtuhPerKw = 3.412;  // kW -> kBtu/h
inline constexpr double kKwPerKbtuh = 0.2931; // kBtu/h -> kW
inline constexpr double kEerPerCop = 3.412;   // COP -> EER
inline constexpr double kKwPerHorsepower = 0.74571;
inline constexpr double kLitresPerGallon = 3.785412; // gpm -> L/min
inline constexpr double kLpsPerCfm = 0.4719474;      // cfm -> L/s
inline constexpr double kCubicFeetPerGallon = 0.1337;
inline constexpr double kMetresPerFoot = 0.3048; // ft -> m
inline constexpr double kSquareFeetPerSquareMetre = 10.7639104;
// The surface water window's pond area factor, ft² -> m², as that window has always shown it
// (rounder than 1 / kSquareFeetPerSquareMetre).
inline constexpr double kSquareMetresPerSquareFootSw = 0.09294;
inline constexpr double kResistanceSi = 0.5777892; // h·ft·°F/Btu -> m·K/W; W/m·K = Btu/h·ft·°F ÷ this
inline constexpr double kDensitySi = 16.01846;     // lb/ft³ -> kg/m³
inline constexpr double kSpecificHeatSi = 4.186;   // Btu/lb·°F -> kJ/kg·K, both ways
inline constexpr double kMinutesPerHour = 60.0;
inline constexpr double kHoursPerYear = 8760.0;
inline constexpr double kBtuPerKbtu = 1000.0;

// Temperatures, °F <-> °C.
inline constexpr double toCelsius(double f) { return (f - 32.0) * 5.0 / 9.0; }
inline constexpr double toFahrenheit(double c) { return c * 9.0 / 5.0 + 32.0; }
// A temperature difference, °F -> K and back.
inline constexpr double toKelvinDifference(double fahrenheitDegrees) { return fahrenheitDegrees * 5.0 / 9.0; }
inline constexpr double toFahrenheitDifference(double kelvin) { return kelvin * 9.0 / 5.0; }
// Pipe sizes, in <-> mm.
inline constexpr double kInchesPerFoot = 12.0;
inline constexpr double toMillimetres(double inches) { return inches * kMetresPerFoot * 1000.0 / 12.0; }
inline constexpr double toInches(double mm) { return mm * 12.0 / 304.8; }

} // namespace quenlo::units
