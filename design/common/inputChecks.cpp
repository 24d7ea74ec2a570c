#include "design/common/inputChecks.h"

namespace quenlo {

namespace {

// The message's form when the value fails its need, null when it passes (a value that is
// not a number fails every need).
const char *failureForm(double value, InputNeed need)
{
    switch (need) {
    case InputNeed::Positive:
        return value > 0.0 ? nullptr : "The %1 must be greater than zero.";
    case InputNeed::NotNegative:
        return value >= 0.0 ? nullptr : "The %1 must not be negative.";
    case InputNeed::AtLeastOne:
        return value >= 1.0 ? nullptr : "The %1 must be at least 1.";
    }
    return nullptr;
}

} // namespace

QString impossibleInput(std::initializer_list<InputCheck> checks)
{
    for (const InputCheck &c : checks) {
        if (!c.applies)
            continue;
        // Only a failing input's name is read: a Calculate whose inputs all pass does no
        // string work.
        if (const char *form = failureForm(c.value, c.need))
            return QString::fromLatin1(form).arg(QLatin1StringView(c.name));
    }
    return {};
}

} // namespace quenlo
