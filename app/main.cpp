#include "design/borehole/boreholeWindows.h"
#include "design/horizontal/horizontalWindows.h"
#include "design/surfacewater/surfaceWaterWindows.h"
#include "heatpumps/heatpumpWindows.h"
#include "loads/loadsWindows.h"
#include "platform/textfile.h"
#include "reports/ReportOptions.h"
#include "shell/Quenlo.h"
#include "shell/version.h"
#include "tools/toolWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// On X11 and Wayland systems Qt aborts when it finds no display; tell the user instead,
// before it tries. A platform named on the command line or in QT_QPA_PLATFORM is Qt's to judge.
bool noDisplay(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const auto unset = [](const char *name) {
        const char *value = std::getenv(name);
        return !value || !*value;
    };
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return false;
    return unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM");
#else
    (void)argc;
    (void)argv;
    return false;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    if (noDisplay(argc, argv)) {
        std::fprintf(stderr,
                     "Quenlo needs a display and there is none (DISPLAY and WAYLAND_DISPLAY are not set): "
                     "run it on a desktop, or on a virtual X server with: xvfb-run -a %s\n",
                     argv[0]);
        return 2;
    }
    // A save past the file size limit then fails with a message like a full disk, instead
    // of the signal ending the program with every unsaved window.
    quenlo::ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenlo"));
    QApplication::setOrganizationName(QStringLiteral("Quenlo"));
    QApplication::setApplicationVersion(quenlo::programVersionText());

    // The main window meets the windows only through the factories they register.
    quenlo::registerLoadsWindows();
    quenlo::registerBoreholeWindows();
    quenlo::registerHeatPumpWindows();
    quenlo::registerToolWindows();
    quenlo::registerSurfaceWaterWindows();
    quenlo::registerHorizontalWindows();
    quenlo::registerReportDialogs();

    // Creating the main window runs the whole start-up.
    quenlo::Quenlo window;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        window.resize(available.size() * 0.85);
        window.move(available.center() - window.rect().center());
    }
    window.show();
    return app.exec();
}
