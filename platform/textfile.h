#pragma once
// Line-oriented text files as the program writes them: Windows-1252, CR LF line ends,
// one value a line or comma-separated "write style" items. Reads accept CR LF and LF.
// Writes are atomic: a failed write leaves the old file whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <variant>

namespace quenlo {

QString decodeCp1252(QByteArrayView bytes);
// Characters with no Windows-1252 byte become "?".
QByteArray encodeCp1252(const QString &text);
void appendCp1252(QByteArray &out, QStringView text);

// The distinct characters of `text` that Windows-1252 cannot hold, in the order they first
// appear; empty when the text is written and read back unchanged.
QString charactersOutsideCp1252(QStringView text);
inline bool survivesCp1252(QStringView text) { return charactersOutsideCp1252(text).isEmpty(); }
inline bool isPlainAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}
// Why a line is not written: "line N would hold the characters …, which Windows-1252
// cannot hold".
QString cp1252RefusalText(qsizetype line, const QString &outside);

// The bytes of a whole file. Empty with *error set (naming the file) when it cannot be read.
std::optional<QByteArray> readFileBytes(const QString &path, QString *error = nullptr);

// At most the first maxLines lines of a file, reading no more than maxBytes of it: enough
// to tell what kind of file it is without reading a large one. A line cut by the byte
// limit is left out. Empty with *error set when the file cannot be read.
std::optional<QStringList> peekTextLines(const QString &path, int maxLines, qint64 maxBytes = 4096,
                                         QString *error = nullptr);

// Reads the whole file into lines. A final line end does not add an empty line.
// Empty result with *error set (naming the file) when it cannot be read.
std::optional<QStringList> readTextLines(const QString &path, QString *error = nullptr);

// Writes the lines, each ended by CR LF, through QSaveFile. False with *error set
// (naming the file) when anything fails; the old file is then untouched.
bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);
// The same for bytes already encoded and ended.
bool writeFileBytes(const QString &path, QByteArrayView bytes, QString *error = nullptr);

// A write past the process's file size limit (ulimit -f) raises SIGXFSZ, which ends the
// program. Ignored, the write fails with EFBIG instead and is reported like a full disk.
void ignoreFileSizeLimitSignal();

// The version of a file: the number in the last three characters of its first line
// (of the whole line when it is shorter). A trailing CR is ignored.
double fileVersion(const QString &firstLine);

// Raised by LineReader when a file ends early or a value cannot be taken; the reader's
// caller turns it into a message naming the file.
class FileFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One item of a "write style" line: text in double quotes, a number, a #date#,
// #TRUE#/#FALSE#, or nothing between two commas.
struct WriteItem
{
    enum Kind { Empty, Text, Number, Date, Boolean } kind = Empty;
    QString text;      // Text (unquoted), or the raw item for Number
    double number = 0; // Number, or 1/0 for Boolean
    QDate date;        // Date
};

// Splits a write-style line into its items. Quoted texts may hold commas.
QList<WriteItem> splitWriteItems(const QString &line);

QString writeItemText(const QString &text); // "text" (a quote inside becomes '')
QString writeItemNumber(double value);      // 12.5, -3, 1.5E-05 style, "." always
QString writeItemDate(const QDate &date);   // #2024-03-01#
QString writeItemBool(bool value);          // #TRUE# / #FALSE#

// Reads a file's lines one value at a time, either from lines already split or straight
// from the file's bytes (Windows-1252; a line ends at LF, a CR before it is dropped), so a
// large file is never held as a list of strings. Past the end, or on a value that cannot
// be taken, it throws FileFormatError with a message naming the file and the line.
class LineReader
{
public:
    LineReader(QStringList lines, QString fileName);
    LineReader(QByteArray bytes, QString fileName);
    bool atEnd() const;
    int lineNumber() const { return m_lineNumber; } // lines read so far
    QString text();                                 // the next line whole, blanks kept
    QByteArrayView bytes();                         // the next line's Windows-1252 bytes, valid until the next read
    double number();                                // leading number of the next line (Val), 0 if none
    qint16 wholeNumber();                           // number() rounded half to even into 16 bits
    bool boolean();                                 // #TRUE#/#FALSE#, True/False, or a number (non-zero)
    QList<WriteItem> items();                       // the next line split into write-style items
    // False when what is left cannot hold `lines` more lines (each takes a byte at least):
    // a count read from a file is checked so before anything is allocated for it.
    bool canHold(qint64 lines) const;
    [[noreturn]] void fail(const QString &what) const;
    const QString &fileName() const { return m_file; }

private:
    QByteArrayView nextBytes();
    QStringList m_lines;
    QByteArray m_bytes;
    QByteArray m_scratch; // the current line's bytes when reading split lines
    bool m_fromBytes = false;
    qsizetype m_next = 0; // next line (split lines) or next byte (bytes)
    int m_lineNumber = 0;
    QString m_file;
};

// Collects a file's lines; numbers in invariant form.
class LineWriter
{
public:
    void text(const QString &value) { m_lines << value; }
    void number(double value);
    void line(const QString &raw) { m_lines << raw; }
    const QStringList &lines() const { return m_lines; }
    bool save(const QString &path, QString *error = nullptr) const { return writeTextLines(path, m_lines, error); }

private:
    QStringList m_lines;
};

} // namespace quenlo
