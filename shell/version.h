#pragma once
// The program's version, from the build.

#include <QString>

namespace quenlo {

struct ProgramVersion
{
    int major;
    int minor;
    int revision;
};
ProgramVersion programVersion();
// "3.0.0"
QString programVersionText();

} // namespace quenlo
