#include "design/common/designWindowOf.h"

#include "shell/Quenlo.h"

namespace quenlo {

QString openedProjectPath(const Quenlo *main) { return main ? main->state().MainCommonDialogFileName : QString(); }

} // namespace quenlo
