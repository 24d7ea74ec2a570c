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

int main(int argc, char *argv[])
{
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
