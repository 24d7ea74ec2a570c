#include "shell/frmBrowser.h"

#include <QFileInfo>
#include <QUrl>

namespace quenlo {

frmBrowser::frmBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setOpenExternalLinks(false);
    setOpenLinks(true);
    resize(640, 480);
    // The caption follows the page shown.
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        const QString title = documentTitle();
        setWindowTitle(title.isEmpty() ? QFileInfo(url.toLocalFile()).completeBaseName() : title);
    });
}

void frmBrowser::setStartingAddress(const QString &path)
{
    m_startingAddress = path;
    const QFileInfo file(path);
    m_pageFound = file.isFile() && file.isReadable();
    if (m_pageFound) {
        setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        return;
    }
    setWindowTitle(file.completeBaseName());
    setHtml(QStringLiteral("<p>The page could not be found:</p><p><tt>%1</tt></p>").arg(path.toHtmlEscaped()));
}

} // namespace quenlo
