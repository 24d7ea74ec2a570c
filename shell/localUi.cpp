#include "shell/localUi.h"

#include <QFontDatabase>
#include <QWidget>

namespace quenlo {

QString systemGuiFontFace() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(); }

void applyLocalFonts(QWidget *window)
{
    if (!window || !localeUsesSystemFont())
        return;
    const QString face = systemGuiFontFace();
    auto retype = [&face](QWidget *w) {
        QFont font = w->font();
        font.setFamily(face);
        w->setFont(font);
    };
    retype(window);
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *child : children)
        retype(child);
}

} // namespace quenlo
