#include "shell/qtTranslations.h"

#include "engine/modResource.h"
#include "platform/locale.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace quenlo {

namespace {
QPointer<QTranslator> &installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}
} // namespace

QString installQtTranslations()
{
    if (QTranslator *old = installed().data()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    // Set explicitly, so that a right-to-left language's translation does not mirror them.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    const QString name = localeNameForId(localLibraryLocaleId());
    if (name.isEmpty() || name.startsWith(QLatin1String("en")))
        return QString();
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(name), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return QString();
    }
    QCoreApplication::installTranslator(translator);
    installed() = translator;
    return name;
}

} // namespace quenlo
