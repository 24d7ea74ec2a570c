/*
 * Scans the checks in order and returns the message for the first value that fails, or an empty
 * string when all pass. sound() rejects NaN and infinities for every kind, and negatives for every
 * kind but Temperature.
 */
#include "design/common/resultGuard.h"

#include <cmath>

namespace quenlo {

namespace {

bool sound(double v, ResultKind kind)
{
    if (!std::isfinite(v))
        return false;
    return kind == ResultKind::Temperature || v >= 0.0;
}

} // namespace

QString unsoundResult(std::initializer_list<ResultCheck> checks)
{
    for (const ResultCheck &check : checks) {
        for (double v : check.values) {
            if (sound(v, check.kind))
                continue;
            // Example: a check named "ground resistance" holding -2.5 reads "a negative ground
            // resistance (-2.5)"; NaN or infinity takes the "not a number" wording instead.
            const QString what = std::isfinite(v)
                ? QStringLiteral("a negative %1 (%2)").arg(QLatin1String(check.name)).arg(v, 0, 'g', 4)
                : QStringLiteral("a %1 that is not a number").arg(QLatin1String(check.name));
            return QStringLiteral("The calculation came to %1, which no design can have. Check the inputs; the "
                                  "results shown are those of the last sound calculation and stay marked as out of "
                                  "date.")
                .arg(what);
        }
    }
    return QString();
}

} // namespace quenlo
