#pragma once
// What the readers and writers of the program's data files share: the outcome of a read
// or write, the read of a whole file with its encoding checked, and the strict forms of
// the line reads (number lines, counts, date items) that turn a damaged file into a
// message naming it instead of a silently wrong value.
//
// Every reader parses into a value of its own and hands it over only when the whole file
// was read, so a caller's data change only on success.

#include "platform/textfile.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace quenlo {

// The program's version as its files carry it in their first line (major "." minor).
inline constexpr char kFileVersionText[] = "3.0";

// The outcome of a file operation, with the text to show when it failed.
struct FileOutcome
{
    enum Status {
        Ok,      // done
        Missing, // the file does not exist (or cannot be opened); nothing was read
        Failed,  // the file was damaged, refused, or could not be written; nothing changed
    };
    Status status = Ok;
    QString message; // empty when Ok; otherwise a message naming the file

    bool ok() const { return status == Ok; }
    static FileOutcome success() { return {}; }
    static FileOutcome missing(QString text) { return {Missing, std::move(text)}; }
    static FileOutcome failure(QString text) { return {Failed, std::move(text)}; }
};

// The value read from a file, present only when the whole file was read.
template <typename T>
struct ReadResult
{
    std::optional<T> value;
    FileOutcome outcome;

    bool ok() const { return value.has_value(); }
    static ReadResult success(T v) { return {std::move(v), FileOutcome::success()}; }
    static ReadResult fail(FileOutcome why) { return {std::nullopt, std::move(why)}; }
};

// The name a message gives a file: its name without the folder.
QString displayFileName(const QString &path);

// Opens a data file to be read line by line (LineReader::open): nothing is read ahead of
// the lines taken, so a reader stops at the first line that fails without reading the
// rest. Fails (Missing, naming the file) when it cannot be opened. The reader's messages
// name the file by its name alone.
ReadResult<LineReader> openDataFile(const QString &path);
// Reads the lines of a data file whole; Missing when it cannot be opened, Failed (naming
// the file and the line) at the first line that is not text in the code page in use.
ReadResult<QStringList> readDataFileLines(const QString &path);
// The file's bytes, for a LineReader to take line by line (which checks each line).
ReadResult<QByteArray> readDataFileBytes(const QString &path);

// Strict line reads over a LineReader; each throws FileFormatError naming the file and
// the line.
//
// A number line: its leading number ("." decimal sign, blanks skipped, an exponent
// allowed, anything after the number ignored). An empty line reads as 0; a line holding
// text but no number, or a number too large for a double, is refused.
double numberLine(LineReader &reader);
// A whole number line: numberLine rounded half to even into 16 bits; refused outside.
qint16 wholeNumberLine(LineReader &reader);
// A count line: a whole number line that may not be negative.
qint16 countLine(LineReader &reader);
// A date item line (#2008-12-18#, a time after the date allowed); anything else refused.
QDate dateLine(LineReader &reader);
// Fails unless only blank lines are left: a file longer than its counts promise.
void expectEnd(LineReader &reader);

// Collects the lines of a file to write. Texts are written as the code page writes them
// (writtenText) except for line breaks (which would split the value over two lines), which
// become blanks; numbers in invariant form. A number that is infinite or NaN, or a text the
// code page in use cannot hold, cannot be read back, so it marks the writer as failed and
// save() refuses to write.
class DataFileWriter
{
public:
    void text(const QString &value);
    // A file's name: the code page must hold it as it is (no equivalent letters), or it
    // would name another file when read back.
    void name(const QString &value);
    void number(double value);
    void whole(qint16 value);
    void date(const QDate &value);
    void empty();

    // Room for about this many bytes, so a large file is built without moving it.
    void reserve(qsizetype bytes);

    // Why the file cannot be written ("line 3 would hold ..."); empty while it can.
    const QString &failure() const { return m_badValue; }
    QStringList lines() const;
    // In the code page in use, each line ended by CR LF; valid until the next value is added.
    QByteArrayView bytes() const { return QByteArrayView(m_bytes.constData(), m_used); }
    // Writes atomically (a failed write leaves the old file whole).
    FileOutcome save(const QString &path) const;

private:
    char *room(qsizetype bytes); // where the next bytes go, with at least that many free
    void endLine();
    // Built as the file's bytes, so a large file is written at disk speed. The array is
    // grown ahead and filled through a pointer: appending to it value by value costs more
    // than formatting the numbers.
    QByteArray m_bytes;
    qsizetype m_used = 0; // bytes of m_bytes written
    qsizetype m_lineCount = 0;
    QString m_badValue; // the first value that cannot be written, with its line
};

} // namespace quenlo
