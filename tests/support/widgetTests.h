#pragma once
// Small helpers the window tests share.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace quenlo::test {

// Runs the deletions windows asked for (deleteLater) and the events they leave behind.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The control of that objectName inside w; a test that names a missing control stops at once.
template <class T>
T *control(const QWidget &w, const QString &name)
{
    T *child = w.findChild<T *>(name);
    if (!child)
        qFatal("no control named %s", qPrintable(name));
    return child;
}

// Answers the next file dialog with this path, as a user typing the name and pressing Enter.
// The name goes into the dialog's name box: selectFile() leaves that box alone while it has
// the focus, which depends on when the dialog was activated.
inline void answerNextFileDialog(const QString &path)
{
    QTimer::singleShot(50, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerNextFileDialog(path);
            return;
        }
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        else
            dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
}

} // namespace quenlo::test
