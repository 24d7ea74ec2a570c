#pragma once
// The equivalent-hours calculator as the shell sees it: the monthly loads it derives the
// full-load hours from, the peak and the hours, which the main window fills from the
// monthly loads importer and writes into the zones of a loads window. Its part-load
// factor is the main window's transferPLFm(0).

#include "shell/MetricForm.h"
#include "shell/loadTransfers.h"

#include <QString>

namespace quenlo {

class EqvHoursCalcForm : public MetricForm
{
public:
    EqvHoursCalcValues values;

    QString formName() const override { return QStringLiteral("frmEqvHoursCalc"); }
    // Index 0 is Calculate Hours.
    virtual void cmdEqvHours_Click(int /*index*/) { }

protected:
    EqvHoursCalcForm() = default;
};

} // namespace quenlo
