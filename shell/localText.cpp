#include "shell/localText.h"

#include "engine/modResource.h"

namespace quenlo {

QString localText(int id) { return localStringOrEmpty(id); }

bool localeUsesSystemFont() { return localText(1101) != QLatin1String("."); }

QString zoneListName(int n) { return localText(2815) + u' ' + QString::number(n); }

} // namespace quenlo
