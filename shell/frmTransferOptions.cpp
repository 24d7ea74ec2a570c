#include "shell/frmTransferOptions.h"

#include <QLabel>
#include <QRadioButton>

namespace quenlo {

frmTransferOptions::frmTransferOptions(int &TransferOption, QWidget *mainWindow)
    : OptionDialog(TransferOption, mainWindow, QStringLiteral("frmTransferOptions"),
                   QStringLiteral("fraTransferOption"), QStringLiteral("lblTransferSelect_0"),
                   QStringLiteral("optMode"), {1518, 1517, 1516, 2839, 2840}, QSize(4125, 3015))
{
    // The design fonts: Tahoma 9 pt, the options bold in the colours of their modes.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(9);
    setFont(tahoma);
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(tahoma);
    const QColor modeColour[2] = {QColor(48, 48, 136), QColor(187, 80, 80)};
    for (int i = 0; i < 2; ++i) {
        QFont bold = tahoma;
        bold.setBold(true);
        optMode(i)->setFont(bold);
        QPalette palette = optMode(i)->palette();
        palette.setColor(QPalette::WindowText, modeColour[i]);
        palette.setColor(QPalette::ButtonText, modeColour[i]);
        optMode(i)->setPalette(palette);
    }
    load();
}

void frmTransferOptions::plainOptions()
{
    for (int i = 0; i < 2; ++i) {
        QFont font = optMode(i)->font();
        font.setBold(false);
        optMode(i)->setFont(font);
        QPalette palette = optMode(i)->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::ButtonText, Qt::black);
        optMode(i)->setPalette(palette);
    }
}

} // namespace quenlo
