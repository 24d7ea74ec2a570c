#pragma once
// The design water conditions of the zone manager without a window: the entering water
// temperature of each mode and the loop flow per ton, with their defaults, accepted
// ranges and replacements as one table, the conversion between the shown and the stored
// unit, what a change of a box's text stores, and what Enter or leaving the box does.
// Stored in °F and gpm per ton; metric boxes show °C and (L/min)/3.5 kW.

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace quenlo {

enum class DesignWaterBox { CoolingInletTemp, HeatingInletTemp, FlowPerTon };

struct DesignWaterRule
{
    DesignWaterBox box;
    double defaultValue; // what the window starts with
    double minimum;      // accepted from minimum to maximum inclusive (stored unit)
    double maximum;
    double replacement; // stored in place of a value out of range
    double zeroValue;   // what Enter or leaving the box stores in place of a zero entry
};

inline constexpr std::array<DesignWaterRule, 3> kDesignWaterRules{{
    {DesignWaterBox::CoolingInletTemp, 85.0, 0.0, 212.0, 85.0, 32.0},
    {DesignWaterBox::HeatingInletTemp, 50.0, 0.0, 212.0, 55.0, 32.0},
    {DesignWaterBox::FlowPerTon, 3.0, 0.0, 212.0, 3.0, 3.0},
}};

const DesignWaterRule &designWaterRule(DesignWaterBox box);

// Shown value to stored value and back.
double designWaterToStored(DesignWaterBox box, double shown, bool metric);
double designWaterToShown(DesignWaterBox box, double stored, bool metric);
// The box's text for a stored value: the shown unit with "###0.0".
QString designWaterText(DesignWaterBox box, double stored, bool metric, const QLocale &locale = QLocale());

// What a handler does: the value to store (empty: keep the stored one) and the text to
// write back into the box (empty: leave the text as typed).
struct DesignWaterEdit
{
    std::optional<double> stored;
    std::optional<QString> rewrite;
    bool markUnsaved = false;   // enable the zones' save button
    bool updatePumps = false;   // re-rate the zones' pumps (Update pumps)
    bool focusPumpList = false; // move the focus to the heat pump list
};

// A change of the box's text. Not a number: stores 0, text kept. Out of range: stores the
// replacement and rewrites the box. A conversion that overflows keeps the stored value.
// Nothing while the window rewrites its own boxes (settingUnits).
DesignWaterEdit designWaterChanged(DesignWaterBox box, const QString &text, bool metric, bool settingUnits,
                                   const QLocale &locale = QLocale());

enum class DesignWaterFinish {
    Enter, // finishes the edit without re-rating; the focus moves to the heat pump list
    Leave, // the focus went elsewhere: re-rates the pumps unless it went to the heat pump list
};

// Enter or leaving the box: a zero entry (a temperature of 0 or 32 whose text reads as 0,
// a flow of 0) becomes the rule's zeroValue and the box is rewritten; the zones are
// marked unsaved.
DesignWaterEdit designWaterFinished(DesignWaterBox box, DesignWaterFinish how, double stored, const QString &text,
                                    bool metric, bool settingUnits, bool focusOnPumpList = false,
                                    const QLocale &locale = QLocale());

} // namespace quenlo
