#pragma once
// Records of the heat pump library: manufacturers, their series, the pump models with
// their rating tables, load-side correction rows and fitted coefficients.
//
// Plain data holders: every field is a public member under the name the library files
// and windows use; array fields are FixedArray / FixedArray2 members read and written
// with call syntax, `p.ewt(3)->flowRate(0)->flowRate`, and an index outside the bounds
// throws SubscriptOutOfRange. Mode index 0 is cooling, 1 heating.
//
// Reference fields are std::shared_ptr: assigning one record to two holders shares it,
// so a change through either is seen through both, and the record lives as long as a
// holder refers to it. An empty slot reads as nullptr.

#include "engine/FixedArray.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace quenlo {

// The day count 0 of the old date type (30 December 1899): what a new record holds.
inline const QDate kZeroDate{1899, 12, 30};

// One manufacturer's identification.
struct PumpManufacturerInfo
{
    QString mfgName;
    QString addressLine1;
    QString addressLine2;
    QString country;
    QString phone;
};

// One series of a manufacturer. The series file is FileName + ".hpd" in the pumps folder.
struct PumpSeriesInfo
{
    QString seriesName;
    QString FileName;
    QDate currentDate = kZeroDate;
};

// One manufacturer of the pump list with its series (at most 36: seriesInfo 0 To 35;
// entries 0 to seriesCount - 1 are used).
struct PumpList
{
    std::shared_ptr<PumpManufacturerInfo> mfgInfo;
    FixedArray<std::shared_ptr<PumpSeriesInfo>, 36> seriesInfo;
    qint16 seriesCount = 0;
};

// The rated performance at one (temperature, flow, mode) point.
struct HeatMode
{
    double watts = 0.0;    // power input, kW
    double capacity = 0.0; // capacity, kBtu/h
};

// One rating point of a row at one source flow: HeatMode 0 To 2 by mode (2 never filled).
struct flowRate
{
    FixedArray<std::shared_ptr<quenlo::HeatMode>, 3> HeatMode;
    double flowRate = 0.0; // source-side water flow, gpm
};

// One rating row at one source entering water temperature: flowRate 0 To 3 by source
// flow (0 flow 1, 1 flow 2, 2 carried through the file only, 3 never filled).
struct ewt
{
    FixedArray<std::shared_ptr<quenlo::flowRate>, 4> flowRate;
    double temperature = 0.0; // entering water temperature, °F
};

// One load-side entering temperature correction row, each array by mode (0 To 2).
struct eat
{
    FixedArray<double, 3> temperature;
    FixedArray<double, 3> capacityCorrection;
    FixedArray<double, 3> wattsCorrection;
};

// One load-side flow correction row: corrections by mode (0 To 2), percent by mode (0 To 1).
struct elf
{
    FixedArray<double, 3> capacityCorrection;
    FixedArray<double, 3> wattsCorrection;
    FixedArray<double, 2> percent; // load-side flow as a percentage of nominalFlow
};

// Performance coefficients fitted to one pump, each indexed (term 0 To 3, mode 0 To 1):
// value = sum over the terms of coefficient(i, mode) * x^i.
struct coefficients
{
    FixedArray2<double, 4, 2> wattsCorrection;        // cubic in load-side entering temperature
    FixedArray2<double, 4, 2> capacityCorrection;     // cubic in load-side entering temperature
    FixedArray2<double, 4, 2> wattsFlowCorrection;    // cubic in load-side flow, % of nominal
    FixedArray2<double, 4, 2> capacityFlowCorrection; // cubic in load-side flow, % of nominal
    FixedArray2<double, 4, 2> watts;                  // quadratic in source EWT, kW at flow 1
    FixedArray2<double, 4, 2> capacity;               // quadratic in source EWT, kBtu/h at flow 1
};

// One catalogue heat pump model.
//
// ewt rows 0, 1, 2 are the heating rows and 3, 4, 5 the cooling rows (6 never filled);
// the two source flows of the pump are ewt(3)->flowRate(0)->flowRate (flow 1) and
// ewt(3)->flowRate(1)->flowRate (flow 2). eat and elf rows 0..4 are used (5 never filled).
// flowCf(kind, mode): kind 0 capacity, kind 1 power; flow-2 rating over flow-1 rating.
struct pump
{
    double nominalFlow = 0.0; // CFM when pumpType is 0, gpm otherwise
    std::shared_ptr<quenlo::coefficients> coefficients;
    std::shared_ptr<PumpManufacturerInfo> mfgInfo;
    std::shared_ptr<PumpSeriesInfo> seriesInfo;
    FixedArray<std::shared_ptr<quenlo::eat>, 6> eat;
    FixedArray<std::shared_ptr<quenlo::elf>, 6> elf;
    FixedArray<std::shared_ptr<quenlo::ewt>, 7> ewt;
    FixedArray2<double, 2, 2> flowCf;
    qint16 pumpType = 0; // 0 water to air, 1 water to water
    QString name;
};

// A complete pump as every creator builds it: its own manufacturer, series and
// coefficients records, ewt 0..5 each with flowRate 0..2 each with HeatMode 0..1,
// eat 0..4 and elf 0..4 (73 sub-records); the other slots stay empty.
std::shared_ptr<pump> makeCompletePump();

// A pump whose every sub-record is a new copy of the source's (slots empty in the
// source stay empty): nothing is shared with the source.
std::shared_ptr<pump> deepCopyPump(const pump &source);

} // namespace quenlo
