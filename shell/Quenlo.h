#pragma once

#include <QMainWindow>

class QMdiArea;

namespace quenlo {

// The main window: owns the menus and every child window.
class Quenlo : public QMainWindow {
    Q_OBJECT
public:
    explicit Quenlo(QWidget *parent = nullptr);
    QMdiArea *mdiArea() const { return m_mdi; }

private:
    QMdiArea *m_mdi = nullptr;
};

} // namespace quenlo
