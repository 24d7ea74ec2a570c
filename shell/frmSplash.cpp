#include "shell/frmSplash.h"

#include "engine/modResource.h"
#include "shell/artwork.h"
#include "shell/localUi.h"
#include "shell/version.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSysInfo>

namespace quenlo {

namespace {

// The locale's platform text names Windows; elsewhere the system the program runs on.
QString platformName()
{
#ifdef Q_OS_WIN
    return localText(1301);
#else
    const QString kernel = QSysInfo::kernelType();
    return kernel == QLatin1String("linux") ? QStringLiteral("Linux") : QSysInfo::prettyProductName();
#endif
}

} // namespace

namespace {

constexpr int kTwipsPerPixel = 15;

QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

QFont designFont(const char *family, double points, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The splash's boxes are fixed: smaller type rather than cut-off words, for the long
// disclaimer and for a line that a wide face (a translation's, or a monospace default)
// makes longer than its box.
bool overflows(const QLabel *label)
{
    if (label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    const QSize need = label->sizeHint();
    return need.width() > label->width() || need.height() > label->height();
}

void fitText(QLabel *label)
{
    QFont font = label->font();
    while (font.pointSizeF() > 6.0 && overflows(label)) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
}

QImage distributorLogo()
{
    try {
        return GetLocalPicture(32001);
    } catch (const ResourceNotFound &) {
        return fallbackPicture();
    }
}

} // namespace

QString frmSplash::versionText()
{
    const ProgramVersion v = programVersion();
    return QStringLiteral("%1 %2.%3").arg(localText(1302)).arg(v.major).arg(v.minor);
}

QSize frmSplash::designSize() { return QSize(8265 / kTwipsPerPixel, 6690 / kTwipsPerPixel); }

frmSplash::frmSplash(QWidget *parent, QString *fontFaceName) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(designSize());
    // A border and no title bar.
    setStyleSheet(QStringLiteral("frmSplash { border: 1px solid palette(dark); }"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(fromTwips(120, 0, 7965, 6510).translated(3, 3));
    m_closers << frame;

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    const QRect image1Box = fromTwips(4080, 1500, 3420, 3270);
    image1->setGeometry(image1Box);
    image1->setPixmap(productPicture(image1Box.size()));
    m_closers << image1;

    auto *distributor = new QLabel(this);
    distributor->setObjectName(QStringLiteral("distributorImage"));
    const QRect logoBox = fromTwips(1710, 3420, 855, 720);
    distributor->setGeometry(logoBox);
    distributor->setAlignment(Qt::AlignCenter);
    distributor->setPixmap(
        QPixmap::fromImage(distributorLogo().scaled(logoBox.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_inert << distributor;

    for (const auto &[name, box] : {std::pair{"Image2", fromTwips(1590, 3360, 1110, 795)},
                                    std::pair{"Image3", fromTwips(480, 3210, 3210, 690)}}) {
        auto *hidden = new QLabel(this);
        hidden->setObjectName(QString::fromLatin1(name));
        hidden->setGeometry(box);
        hidden->hide();
        m_inert << hidden;
    }
    constexpr int companyTops[] = {3150, 3345, 3585, 3825, 4050, 4275};
    for (int i = 0; i < 6; ++i) {
        auto *company = new QLabel(this);
        company->setObjectName(QStringLiteral("lblCompany_%1").arg(i));
        company->setGeometry(fromTwips(1845, companyTops[i], 2205, 255));
        company->setFont(designFont("Arial", 9));
        company->hide();
        m_inert << company;
    }

    QLabel *name = addLabel("lblProductName", fromTwips(1560, 240, 4875, 645), Qt::AlignCenter);
    name->setFont(designFont("Tahoma", 27));
    // Inside the frame, which sits 3 px in from its place.
    QLabel *subtitle = addLabel("lblSubtitle", fromTwips(120, 900, 7755, 375).translated(3, 0), Qt::AlignCenter);
    subtitle->setFont(designFont("Tahoma", 14.25));
    QLabel *version = addLabel("lblVersion", fromTwips(180, 1620, 3825, 285), Qt::AlignCenter);
    version->setFont(designFont("Arial", 12, true));
    QLabel *platform = addLabel("lblPlatform", fromTwips(390, 2340, 3495, 240), Qt::AlignCenter);
    platform->setFont(designFont("Arial", 9.75, true));
    QLabel *copyright = addLabel("lblCopyright", fromTwips(390, 2655, 3495, 255), Qt::AlignCenter);
    copyright->setFont(designFont("Arial", 8.25));
    QLabel *warning = addLabel("lblWarning", fromTwips(840, 4980, 6255, 195), Qt::AlignCenter);
    warning->setFont(designFont("Arial", 8.25));
    QLabel *disclaimer = addLabel("lblDisclaimer", fromTwips(360, 5340, 7215, 1095), Qt::AlignLeft | Qt::AlignTop);
    disclaimer->setWordWrap(true);

    // The face of the system GUI font, for the windows that localise their fonts.
    if (fontFaceName)
        *fontFaceName = systemGuiFontFace();
    applyLocalFonts(this);

    name->setText(localText(1001));
    subtitle->setText(localText(1402));
    platform->setText(platformName());
    version->setText(versionText());
    copyright->setText(localText(1303));
    warning->setText(localText(1306));
    disclaimer->setText(localText(1307));
    for (QLabel *label : {name, subtitle, version, platform, copyright, warning, disclaimer})
        fitText(label);

    for (QObject *object : std::as_const(m_closers))
        object->installEventFilter(this);
    for (QObject *object : std::as_const(m_inert))
        object->installEventFilter(this);
}

QLabel *frmSplash::addLabel(const char *name, const QRect &box, int align)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(box);
    label->setAlignment(Qt::Alignment(align));
    m_closers << label;
    return label;
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool click = type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    const bool mouse = click || type == QEvent::MouseButtonPress;
    if (mouse && m_inert.contains(watched)) {
        event->accept(); // the logo and the hidden pictures ignore clicks
        return true;
    }
    if (click && m_closers.contains(watched)) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::mouseReleaseEvent(QMouseEvent *) { close(); }

void frmSplash::mouseDoubleClickEvent(QMouseEvent *) { close(); }

void frmSplash::keyPressEvent(QKeyEvent *) { close(); }

} // namespace quenlo
