#pragma once
// The checks Calculate makes of its inputs before sizing, the same for every design kind:
// a value a project or defaults file brought in unchecked (or one no box can give) that no
// ground, fluid or field can have is refused with a message naming the input, and the
// results stay stale.

#include <QString>

#include <initializer_list>

namespace quenlo {

enum class InputNeed {
    Positive,    // greater than zero
    NotNegative, // zero or more
    AtLeastOne,  // a count of one or more
};

struct InputCheck
{
    double value;
    const char *name; // as the message names it: "soil thermal conductivity"
    InputNeed need = InputNeed::Positive;
    bool applies = true; // false: the input plays no part in this design
};

// The message for the first input that fails its need (a value that is not a number fails
// every need); empty when all pass.
QString impossibleInput(std::initializer_list<InputCheck> checks);

} // namespace quenlo
