#pragma once
// The monthly loads importer as the shell sees it: the load file it was opened for.

#include "shell/MetricForm.h"

#include <QString>

namespace quenlo {

class Import1Form : public MetricForm {
public:
    // The imported load file's name without folder, or empty.
    QString importfileName;
    // 0 none; otherwise the kind of load file the Trane import recognised.
    int fileType = 0;

    QString formName() const override { return QStringLiteral("frmImport1"); }
    // The shell has set importfileName and fileType of the open importer.
    virtual void importFileChanged() {}

protected:
    Import1Form() = default;
};

} // namespace quenlo
