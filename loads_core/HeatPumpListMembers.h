#pragma once
// The heat pump lists that all five loads and design windows declare alike: the
// manufacturer table read from the pump list, the pump table of two series and the
// active series. Header only, so the shell can use it without linking the loads library.
//
// The window's pump table PumpList(k, i) is the member pumpTable: pumpTable(k, i) and
// pumpTable.size(k), both refusing an index outside their bounds. (It is not called
// PumpList here, as that name belongs to the manufacturer record of the pump list.)

#include "engine/ModPumpsIO.h"
#include "engine/pump.h"
#include "loads_core/DynamicArray.h"

#include <QString>

#include <memory>
#include <vector>

namespace quenlo {

struct HeatPumpListMembers
{
    // The manufacturers of the pump list: qnvPumpNames(0 .. qnvMfgCount - 1), with one
    // empty entry after them once the list was read.
    int qnvMfgCount = 0;
    // The series of all manufacturers; the pump list reader adds to it, so callers reset it first.
    int qnvTotalSeriesCount = 0;
    DynamicArray<std::shared_ptr<PumpList>> qnvPumpNames;
    // Row 0 the active series, row 1 the series browsed in the pump selection panel.
    PumpTable pumpTable;
    // The active series: the manufacturer's name directly followed by the series' name.
    QString activeSeries;

    // qnvPumpNames becomes a fresh table of indexes 0..n (all empty).
    void ReDimqnvPumpNames(int n) { qnvPumpNames.reDim(n); }
    void ReDimPreserveqnvPumpNames(int n) { qnvPumpNames.reDimPreserve(n); }
    // The pump table becomes rows 0..a and columns 0..b, all empty; the row counts stay.
    void ReDimPumpList(int a, int b)
    {
        const qint16 size0 = pumpTable.size(0);
        const qint16 size1 = pumpTable.size(1);
        PumpTable fresh;
        fresh.reDimPreserve(a, b);
        fresh.size(0) = size0;
        fresh.size(1) = size1;
        pumpTable = std::move(fresh);
    }
    // The same, keeping the pumps that stay inside.
    void ReDimPreservePumpList(int a, int b) { pumpTable.reDimPreserve(a, b); }

    // The manufacturer table in the form the pump list reader fills, and back.
    PumpNameTable pumpNameTable() const
    {
        PumpNameTable table;
        table.qnvMfgCount = qint16(qnvMfgCount);
        table.qnvTotalSeriesCount = qint16(qnvTotalSeriesCount);
        table.qnvPumpNames.assign(qnvPumpNames.begin(), qnvPumpNames.end());
        return table;
    }
    void setPumpNameTable(const PumpNameTable &table)
    {
        qnvMfgCount = table.qnvMfgCount;
        qnvTotalSeriesCount = table.qnvTotalSeriesCount;
        qnvPumpNames.assign(table.qnvPumpNames);
    }

    // The manufacturer record i when it exists and is filled; null otherwise.
    const PumpList *manufacturer(int i) const
    {
        if (i < 0 || i > qnvPumpNames.upperBound())
            return nullptr;
        return qnvPumpNames(i).get();
    }

protected:
    HeatPumpListMembers() = default;
    ~HeatPumpListMembers() = default;
};

// Reads the pump list into the window's manufacturer table; the table changes only when
// the whole file was read (qnvTotalSeriesCount is added to, as the reader does).
inline FileOutcome ReadPumpListFile(HeatPumpListMembers &members)
{
    PumpNameTable table = members.pumpNameTable();
    FileOutcome outcome = ReadPumpListFile(table);
    if (outcome.ok())
        members.setPumpNameTable(table);
    return outcome;
}

// Reads a series file into row k of the window's pump table.
inline FileOutcome ReadPumpSeriesFile(const QString &seriesFile, int k, HeatPumpListMembers &members)
{
    return ReadPumpSeriesFile(seriesFile, k, members.pumpTable);
}

} // namespace quenlo
