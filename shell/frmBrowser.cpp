#include "shell/frmBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextFrame>
#include <QTextTable>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace quenlo {

namespace {

// The designed client area, 6540 x 5130 twips.
constexpr QSize kDesignedSize(436, 342);
// Text lines of about this many characters read comfortably; a page of text alone opens
// that wide.
constexpr int kReadingLineChars = 90;
// Wider than any table of a page: the room a table is laid out in to learn its natural width.
constexpr qreal kUnboundedWidth = 100000.0;

// A typed address as a local file, or an empty URL when it names no local file.
QUrl localUrl(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text);
    if (url.isValid() && url.scheme().size() > 1) // "C:" style drives are not schemes
        return url.isLocalFile() ? url : QUrl();
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

} // namespace

LocalTextBrowser::LocalTextBrowser(QWidget *parent) : QTextBrowser(parent) { setOpenExternalLinks(false); }

void LocalTextBrowser::measurePage()
{
    // Laid out on a copy, so the view's own layout is left alone.
    const std::unique_ptr<QTextDocument> page(document()->clone());
    page->setDefaultFont(document()->defaultFont());
    // A table laid out with all the room it wants takes its natural width.
    page->setTextWidth(kUnboundedWidth);
    int tables = 0;
    QList<QTextFrame *> frames = page->rootFrame()->childFrames();
    while (!frames.isEmpty()) {
        QTextFrame *frame = frames.takeFirst();
        if (qobject_cast<QTextTable *>(frame))
            tables = std::max(tables, qCeil(page->documentLayout()->frameBoundingRect(frame).right()));
        frames += frame->childFrames();
    }
    const int reading = fontMetrics().averageCharWidth() * kReadingLineChars;
    const int margin = qCeil(page->documentMargin());
    page->setTextWidth(std::max(tables + margin, reading));
    // A word or picture wider than the lines widens the page too.
    page->setTextWidth(std::max(page->textWidth(), page->size().width()));
    m_pageSize = QSize(qCeil(page->textWidth()), qCeil(page->size().height()));
    updateGeometry();
}

QSize LocalTextBrowser::sizeHint() const
{
    if (m_pageSize.isEmpty())
        return QTextBrowser::sizeHint();
    const int frame = 2 * frameWidth();
    // Room for the vertical scroll bar a page taller than the area shows.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return m_pageSize + QSize(frame + scrollBar, frame);
}

QVariant LocalTextBrowser::loadResource(int type, const QUrl &name)
{
    // Nothing is fetched from outside this computer, whatever a page refers to.
    const QUrl resolved = source().resolved(name);
    if (!resolved.isLocalFile() && resolved.scheme() != QLatin1String("qrc") && !resolved.isRelative())
        return {};
    return QTextBrowser::loadResource(type, name);
}

frmBrowser::frmBrowser(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBrowser"));

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back = m_toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    m_back->setObjectName(QStringLiteral("Back"));
    m_forward = m_toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"));
    m_forward->setObjectName(QStringLiteral("Forward"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("picAddress"));
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(3, 0, 3, 3);
    stripLayout->setSpacing(1);
    m_addressLabel = new QLabel(QStringLiteral("&Address:"), strip);
    m_addressLabel->setObjectName(QStringLiteral("lblAddress"));
    m_address = new QComboBox(strip);
    m_address->setObjectName(QStringLiteral("cboAddress"));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_addressLabel->setBuddy(m_address);
    stripLayout->addWidget(m_addressLabel);
    stripLayout->addWidget(m_address);

    m_browser = new LocalTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("brwWebBrowser"));
    m_browser->setOpenLinks(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(strip);
    layout->addWidget(m_browser, 1);
    setTabOrder(m_browser, m_address);

    connect(m_back, &QAction::triggered, this, &frmBrowser::GoBack);
    connect(m_forward, &QAction::triggered, this, &frmBrowser::GoForward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    // Links are followed here so that only local pages open.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        const QUrl target = m_browser->source().resolved(link);
        if (target.isLocalFile())
            Navigate(target.toString());
    });
    // Enter in the address box, or an item chosen from the list.
    m_address->lineEdit()->installEventFilter(this);
    connect(m_address, &QComboBox::activated, this, [this] { addressChosen(); });
}

void frmBrowser::setStartingAddress(const QString &path)
{
    m_startingAddress = path;
    if (path.isEmpty())
        return;
    m_address->setEditText(path);
    m_address->addItem(path);
    Navigate(path);
    m_browser->measurePage();
}

QSize frmBrowser::sizeHint() const { return QWidget::sizeHint().expandedTo(kDesignedSize); }

bool frmBrowser::Navigate(const QString &address)
{
    const QUrl url = localUrl(address);
    if (url.isEmpty()) {
        showMissing(address, QStringLiteral("Only pages on this computer can be shown:"));
        return false;
    }
    const QFileInfo file(url.toLocalFile());
    if (!file.isFile() || !file.isReadable()) {
        showMissing(address, QStringLiteral("The page could not be found:"));
        return false;
    }
    QUrl target = QUrl::fromLocalFile(file.absoluteFilePath());
    target.setFragment(url.fragment());
    if (target == m_browser->source())
        m_browser->reload();
    else
        m_browser->setSource(target);
    pageShown();
    return true;
}

void frmBrowser::GoBack()
{
    // Back from a notice of a missing page shows the page that was shown before it.
    if (!m_pageFound && !m_browser->source().isEmpty()) {
        m_browser->reload();
        pageShown();
        return;
    }
    if (!m_browser->isBackwardAvailable())
        return;
    m_browser->backward();
    pageShown();
}

void frmBrowser::GoForward()
{
    if (!m_browser->isForwardAvailable())
        return;
    m_browser->forward();
    pageShown();
}

void frmBrowser::pageShown()
{
    // Pages load at once: the caption and the address list follow when the call returns.
    m_pageFound = true;
    m_back->setEnabled(m_browser->isBackwardAvailable());
    setWindowTitle(LocationName());
    UpdateAddressHistory();
}

QString frmBrowser::LocationName() const
{
    const QString title = m_browser->documentTitle();
    return title.isEmpty() ? QFileInfo(LocationURL()).completeBaseName() : title;
}

QString frmBrowser::LocationURL() const { return m_browser->source().toLocalFile(); }

QString frmBrowser::toPlainText() const { return m_browser->toPlainText(); }

void frmBrowser::setContentsPage(const QString &path)
{
    m_contentsPage = path;
    if (!m_contents) {
        m_contents = new QAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Contents"), this);
        m_contents->setObjectName(QStringLiteral("Contents"));
        m_toolbar->insertAction(m_back, m_contents);
        connect(m_contents, &QAction::triggered, this, [this] { Navigate(m_contentsPage); });
    }
}

void frmBrowser::UpdateAddressHistory()
{
    const QString location = LocationURL();
    const bool was = m_updatingAddressList;
    m_updatingAddressList = true;
    const int found = m_address->findText(location, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_address->removeItem(found);
    m_address->insertItem(0, location);
    m_address->setCurrentIndex(0);
    m_address->setEditText(location);
    m_updatingAddressList = was;
}

void frmBrowser::showMissing(const QString &address, const QString &why)
{
    m_pageFound = false;
    if (m_browser->source().isEmpty())
        setWindowTitle(QFileInfo(address).completeBaseName());
    m_browser->setHtml(QStringLiteral("<p>%1</p><p><tt>%2</tt></p>").arg(why, address.toHtmlEscaped()));
    // The notice takes no place in the history: Back returns to the page behind it.
    if (!m_browser->source().isEmpty())
        m_back->setEnabled(true);
}

void frmBrowser::addressChosen()
{
    if (m_updatingAddressList)
        return;
    Navigate(m_address->currentText());
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the address box opens what it holds; the key goes on to the box.
    if (watched == m_address->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            addressChosen();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quenlo
