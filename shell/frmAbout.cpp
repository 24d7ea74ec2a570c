#include "shell/frmAbout.h"

#include "engine/modResource.h"
#include "shell/artwork.h"
#include "shell/localUi.h"
#include "shell/textFit.h"
#include "shell/version.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace quenlo {

namespace {

constexpr int kTwipsPerPixel = 15;

QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

QImage buildLogo()
{
    try {
        return GetLocalPicture(32001);
    } catch (const ResourceNotFound &) {
        return fallbackPicture();
    }
}

} // namespace

QString frmAbout::versionText()
{
    const ProgramVersion v = programVersion();
    return QStringLiteral("%1 %2.%3.%4").arg(localText(1302)).arg(v.major).arg(v.minor).arg(v.revision);
}

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(6630 / kTwipsPerPixel, 4770 / kTwipsPerPixel);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(9);
    auto label = [this, &tahoma](const char *name, const QRect &box) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(box);
        l->setFont(tahoma);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    QLabel *title = label("lblTitle", fromTwips(2100, 210, 4470, 240));
    QLabel *title2 = label("lblTitle2", fromTwips(2100, 480, 4470, 240));
    QLabel *version = label("lblVersion", fromTwips(2100, 720, 4470, 240));
    QLabel *copyright = label("lblCopyright", fromTwips(2100, 1200, 4470, 240));
    QLabel *developer = label("lblDeveloper", fromTwips(2100, 1560, 4470, 435));
    constexpr int companyTops[] = {2160, 2400, 2640, 2880, 3120};
    for (int i = 0; i < 5; ++i) {
        QLabel *company = label("lblCompany", fromTwips(2100, companyTops[i], 4470, 240));
        company->setObjectName(QStringLiteral("lblCompany_%1").arg(i));
        company->hide();
    }
    QLabel *disclaimer = label("lblDisclaimer", fromTwips(180, 3660, 4830, 945));
    disclaimer->setFont(font());

    auto *aboutImage = new QLabel(this);
    aboutImage->setObjectName(QStringLiteral("AboutImage"));
    const QRect aboutBox = fromTwips(660, 300, 855, 855);
    aboutImage->setGeometry(aboutBox);
    aboutImage->setPixmap(productPicture(aboutBox.size()));

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    const QRect image1Box = fromTwips(660, 1380, 855, 720);
    image1->setGeometry(image1Box);
    image1->setAlignment(Qt::AlignCenter);
    image1->setPixmap(
        QPixmap::fromImage(buildLogo().scaled(image1Box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));

    auto *image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setGeometry(fromTwips(180, 1380, 855, 720));
    image2->hide();
    auto *distributor = new QLabel(this);
    distributor->setObjectName(QStringLiteral("distributorImage"));
    distributor->setGeometry(fromTwips(577, 2340, 1020, 795));
    distributor->hide();

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(fromTwips(5160, 3660, 1260, 345));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    sysInfo->setGeometry(fromTwips(5160, 4080, 1245, 345));
    connect(sysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    applyLocalFonts(this);
    // The captions need their margins in every font: the buttons grow leftwards, together.
    const int buttonWidth = std::max({ok->width(), ok->sizeHint().width(), sysInfo->sizeHint().width()});
    const int gap = ok->x() - disclaimer->geometry().right();
    for (QPushButton *button : {ok, sysInfo})
        button->setGeometry(button->geometry().right() + 1 - buttonWidth, button->y(), buttonWidth, button->height());
    // The disclaimer beside them gives way (it wraps taller, and the box grows below): with a
    // wide face, a monospace one say, it would otherwise run under the buttons.
    disclaimer->resize(ok->x() - gap - disclaimer->x() + 1, disclaimer->height());

    setWindowTitle(localText(1401));
    title->setText(localText(1001));
    title2->setText(localText(1402));
    version->setText(versionText());
    copyright->setText(localText(1303));
    disclaimer->setText(localText(1403));
    developer->setText(localText(1317));
    fitCaptions(this);
}

void frmAbout::StartSysInfo()
{
    QMessageBox box(QMessageBox::NoIcon, localText(1001),
                    QStringLiteral("System Information Is Unavailable At This Time"), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("sysInfoMessage"));
    box.exec();
}

} // namespace quenlo
