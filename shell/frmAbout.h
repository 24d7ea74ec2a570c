#pragma once
// The About box: product name and subtitle, full version, copyright, maker line and the
// copyright warning. Shown modally by Help > About, a fresh box each time.

#include <QDialog>

namespace quenlo {

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // "Version 3.0.0": major, minor and revision.
    static QString versionText();

    // The system information tool of the Windows build has no counterpart here, so the
    // button says so.
    void StartSysInfo();
};

} // namespace quenlo
