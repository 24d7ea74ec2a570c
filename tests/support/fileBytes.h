#pragma once
// A file's bytes as a test reads them back.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quenlo::test {

// Empty when the file cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace quenlo::test
