#pragma once
// Which of two alternatives a loads window's Transfer button means: in the dialog's own
// wording, the mode the loads go to (option 0 "Cooling", option 1 "Heating"). The caller
// may word the prompt and the options otherwise before showing it (plainOptions and the
// base's frame, prompt and options); Select still answers the option's index.

#include "shell/frmLinkOptions.h"

namespace quenlo {

class frmTransferOptions : public OptionDialog
{
    Q_OBJECT
public:
    frmTransferOptions(int &TransferOption, QWidget *mainWindow);

    // Element 0 is the prompt.
    QLabel *lblTransferSelect(int i) const { return i == 0 ? prompt() : nullptr; }
    QRadioButton *optMode(int i) const { return option(i); }
    // The two options in the prompt's face: not bold, black.
    void plainOptions();
};

} // namespace quenlo
