#include "design/common/inputChecks.h"

namespace quenlo {

QString impossibleInput(std::initializer_list<InputCheck> checks)
{
    for (const InputCheck &c : checks) {
        if (!c.applies)
            continue;
        const QLatin1String name(c.name);
        switch (c.need) {
        case InputNeed::Positive:
            if (!(c.value > 0.0))
                return QStringLiteral("The %1 must be greater than zero.").arg(name);
            break;
        case InputNeed::NotNegative:
            if (!(c.value >= 0.0))
                return QStringLiteral("The %1 must not be negative.").arg(name);
            break;
        case InputNeed::AtLeastOne:
            if (!(c.value >= 1.0))
                return QStringLiteral("The %1 must be at least 1.").arg(name);
            break;
        }
    }
    return {};
}

} // namespace quenlo
