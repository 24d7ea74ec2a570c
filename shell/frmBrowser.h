#pragma once
// A browser child window for the local reference tables and help pages. It shows local
// files only and runs no scripts; its caption is the page's title.

#include <QTextBrowser>

namespace quenlo {

class frmBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit frmBrowser(QWidget *parent = nullptr);

    // The page the window opens with: an absolute local path.
    QString StartingAddress() const { return m_startingAddress; }
    // Loads the page; a page that is not there is named in the window instead.
    void setStartingAddress(const QString &path);

    // True when the starting page was found and shown.
    bool pageFound() const { return m_pageFound; }

private:
    QString m_startingAddress;
    bool m_pageFound = false;
};

} // namespace quenlo
