#include "shell/version.h"

namespace quenlo {

ProgramVersion programVersion() { return {QUENLO_VERSION_MAJOR, QUENLO_VERSION_MINOR, QUENLO_VERSION_PATCH}; }

QString programVersionText()
{
    const ProgramVersion v = programVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

} // namespace quenlo
