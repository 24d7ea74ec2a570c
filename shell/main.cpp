#include "shell/Quenlo.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenlo"));
    QApplication::setOrganizationName(QStringLiteral("Quenlo"));
    quenlo::Quenlo window;
    window.show();
    return app.exec();
}
