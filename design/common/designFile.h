#pragma once
// The whole-file steps the design project and defaults files share: the parse of lines
// already read into a record, handed over only when the whole file was read, and the
// atomic write of the lines. Every design file module reports through FileOutcome and
// ReadResult, so a window takes any of them the same way.

#include "engine/DataFile.h"
#include "platform/textfile.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace quenlo {

// parse(lines, fileName) builds the record and throws FileFormatError naming the file and
// the line where it cannot; the message becomes the outcome's.
template <class T, class Parse>
ReadResult<T> parseDesignFile(ReadResult<QStringList> lines, const QString &path, const Parse &parse)
{
    if (!lines.ok())
        return ReadResult<T>::fail(std::move(lines.outcome));
    try {
        return ReadResult<T>::success(parse(*lines.value, displayFileName(path)));
    } catch (const FileFormatError &e) {
        return ReadResult<T>::fail(FileOutcome::failure(QString::fromStdString(e.what())));
    }
}

// The same over a file opened to be read line by line (openDataFile): parse(reader) takes
// the lines as it needs them, so the read stops at the first line that fails.
template <class T, class Parse>
ReadResult<T> parseDesignFile(ReadResult<LineReader> reader, const Parse &parse)
{
    if (!reader.ok())
        return ReadResult<T>::fail(std::move(reader.outcome));
    try {
        return ReadResult<T>::success(parse(*reader.value));
    } catch (const FileFormatError &e) {
        return ReadResult<T>::fail(FileOutcome::failure(QString::fromStdString(e.what())));
    }
}

// Writes the lines atomically: a failed write leaves the old file whole.
inline FileOutcome writeDesignFile(const QString &path, const QStringList &lines)
{
    QString error;
    if (!writeTextLines(path, lines, &error))
        return FileOutcome::failure(error);
    return FileOutcome::success();
}

} // namespace quenlo
