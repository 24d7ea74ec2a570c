#pragma once
// The set-up of the tests that open real loads windows and design windows of every kind in
// a main window.

#include "design/borehole/boreholeWindows.h"
#include "design/horizontal/horizontalWindows.h"
#include "design/surfacewater/surfaceWaterWindows.h"
#include "loads/loadsWindows.h"
#include "tests/support/linkTests.h"

namespace quenlo::test {

// Every loads and design window kind registered, and a link test's program folder in dir.
inline bool setUpDesignWindowTests(const QString &dir)
{
    registerLoadsWindows();
    registerBoreholeWindows();
    registerHorizontalWindows();
    registerSurfaceWaterWindows();
    return useLinkProgramFolder(dir);
}

} // namespace quenlo::test
