#pragma once
// A browser child window for the local reference tables and help pages: a toolbar with
// Back and Forward, an editable address list, and the page. It shows files of this
// computer only: it fetches nothing from the network and runs no scripts. Its caption is
// the page's title.

#include <QTextBrowser>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;

namespace quenlo {

// The page view: refuses every resource that is not a local file. It asks for the room
// its page needs (measurePage), so the window opens large enough for it where there is room.
class LocalTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit LocalTextBrowser(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;

    // Measures the page shown: its tables at their natural width (no cell wrapped), its
    // text at a comfortable line length, and its whole height at that width.
    void measurePage();
    // The measured page, the view's frame and a vertical scroll bar; before a page was
    // measured, the view's own size hint.
    QSize sizeHint() const override;

private:
    QSize m_pageSize;
};

class frmBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit frmBrowser(QWidget *parent = nullptr);

    // The page the window opens with: an absolute local path.
    QString StartingAddress() const { return m_startingAddress; }
    // Puts the address in the address list and opens it.
    void setStartingAddress(const QString &path);

    // Opens a local page (a path or a file: address); anything else, or a page that is
    // not there, is named in the window instead. True when the page was shown.
    bool Navigate(const QString &address);
    void GoBack();
    void GoForward();
    // The title of the page shown (its file name when it has none), and its path.
    QString LocationName() const;
    QString LocationURL() const;

    // True when the last page asked for was found and shown.
    bool pageFound() const { return m_pageFound; }
    QString toPlainText() const;
    QTextBrowser *page() const { return m_browser; }

    // Gives the window a Contents button that opens this page (the help window has one).
    void setContentsPage(const QString &path);

    // Large enough for the starting page, never smaller than the window's designed size.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Keeps every page shown once in the address list, the latest first.
    void UpdateAddressHistory();
    void pageShown();
    void showMissing(const QString &address, const QString &why);
    void addressChosen();

    QString m_startingAddress;
    QString m_contentsPage;
    bool m_pageFound = false;
    bool m_updatingAddressList = false;
    QToolBar *m_toolbar;
    QAction *m_back;
    QAction *m_forward;
    QAction *m_contents = nullptr;
    QLabel *m_addressLabel;
    QComboBox *m_address;
    LocalTextBrowser *m_browser;
};

} // namespace quenlo
