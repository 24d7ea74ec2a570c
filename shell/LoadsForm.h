#pragma once
// What the shell and the design windows reach in both loads windows (zone manager and
// average block loads). A loads window is a QWidget that also implements this interface;
// find it with dynamic_cast<LoadsForm *>(widget).

#include "shell/MetricForm.h"

#include <QString>

namespace quenlo {

class LoadsForm : public MetricForm {
public:
    // The myID of the design window this loads window feeds last; 0 when none.
    int designLinkID = 0;

    // "frmZoneManage" or "frmAvgBlock".
    QString formName() const override = 0;
    // The plain caption: text 1031 "Zone Manager" or 1030 "Average Block Loads".
    virtual int titleResource() const = 0;

protected:
    LoadsForm() = default;
};

} // namespace quenlo
