#pragma once
// The monthly loads importer as the shell sees it: the load file it was opened for and
// the monthly tables it shows, which the main window fills from a Trane import and hands
// on to the equivalent-hours calculator and to the zones of a loads window.

#include "shell/MetricForm.h"
#include "shell/loadTransfers.h"

#include <QString>

namespace quenlo {

class Import1Form : public MetricForm
{
public:
    // The imported load file's name without folder, or empty.
    QString importfileName;
    // 0 none; otherwise the kind of load file the Trane import recognised.
    int fileType = 0;
    // The monthly totals and peaks, the annual totals and peaks and the hours, by mode.
    MonthlyLoadsTables tables;

    QString formName() const override { return QStringLiteral("frmImport1"); }
    // The shell has set importfileName and fileType of the open importer.
    virtual void importFileChanged() { }
    // Shows the table of a mode again (index 0 cooling, 1 heating).
    virtual void cmdCoolHeat_Click(int /*index*/) { }

protected:
    Import1Form() = default;
};

} // namespace quenlo
