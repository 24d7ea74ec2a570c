#include "shell/help.h"

#include "platform/paths.h"
#include "shell/Quenlo.h"
#include "shell/localUi.h"

#include <QMessageBox>

namespace quenlo {

QString helpPagePath(const QString &topic)
{
    const QString name = (topic.isEmpty() ? QStringLiteral("index") : topic) + QStringLiteral(".html");
    if (!isPlainBaseName(name))
        return QString();
    return findFileNoCase(programPath(QStringLiteral("/OnlineHelp")), name);
}

void showHelp(Quenlo &main, const QString &topic)
{
    const QString page = helpPagePath(topic);
    if (page.isEmpty()) {
        QMessageBox box(QMessageBox::Information, main.windowTitle(), QStringLiteral("Help is not available."),
                        QMessageBox::Ok, &main);
        box.setObjectName(QStringLiteral("helpMessage"));
        box.exec();
        return;
    }
    main.openBrowserWindow(page);
}

} // namespace quenlo
