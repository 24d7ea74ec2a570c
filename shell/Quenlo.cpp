#include "shell/Quenlo.h"

#include <QMdiArea>

namespace quenlo {

Quenlo::Quenlo(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Quenlo"));
    setWindowTitle(QStringLiteral("Quenlo"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(m_mdi);
    resize(1024, 768);
}

} // namespace quenlo
