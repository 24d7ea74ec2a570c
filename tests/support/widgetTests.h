#pragma once
// Small helpers the window tests share.

#include <QCoreApplication>
#include <QEvent>
#include <QString>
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

} // namespace quenlo::test
