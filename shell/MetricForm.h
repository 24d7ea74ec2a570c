#pragma once
// A child window with a unit system of its own (English or metric), held in its check
// box MetricCheck. The Units menu of the main window switches the active one.

#include <QString>

namespace quenlo {

class MetricForm
{
public:
    virtual ~MetricForm() = default;

    // The window's form name ("frmBHDesign", "frmZoneManage", "frmDiffusivityCalc", ...).
    virtual QString formName() const = 0;

    // The value of MetricCheck: true = metric units.
    virtual bool MetricCheck() const = 0;
    // Sets MetricCheck. When the value changes, the window converts itself
    // (its MetricCheck_Click runs); setting the value it already has does nothing.
    virtual void setMetricCheck(bool metric) = 0;
    // Shows every value and unit caption in the system MetricCheck names.
    virtual void MetricCheck_Click() = 0;
    // The window became the active child of the main window.
    virtual void Form_Activate() { }

protected:
    MetricForm() = default;
    MetricForm(const MetricForm &) = default;
    MetricForm &operator=(const MetricForm &) = default;
};

} // namespace quenlo
