#pragma once
// The start-up window: product name, version, copyright, the professional-use note and
// the disclaimer. Shown modeless by the main window; closes itself on a click or a key.

#include <QWidget>

class QFrame;
class QLabel;

namespace quenlo {

class frmSplash : public QWidget
{
    Q_OBJECT
public:
    // parent: the main window, which the splash stays above; it writes the system GUI
    // font face into fontFaceName when given.
    explicit frmSplash(QWidget *parent = nullptr, QString *fontFaceName = nullptr);

    // "Version 3.0": major and minor, no revision.
    static QString versionText();

    // Outer size in pixels (8265 x 6690 twips).
    static QSize designSize();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *addLabel(const char *name, const QRect &twips, int align);
    QList<QObject *> m_closers;
    QList<QObject *> m_inert;
};

} // namespace quenlo
