#pragma once
// Line-oriented text files as the program writes them: in the code page of the bound
// locale build (platform/codepage.h), CR LF line ends, one value a line or comma-separated
// "write style" items. Reads accept CR LF and LF. Writes are atomic: a failed write leaves
// the old file whole.

#include "platform/codepage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <memory>
#include <variant>

class QFile;

namespace quenlo {

// The texts of a refused write, in the language of the bound locale build. The platform
// has no text lookup of its own: whoever binds a build hands them over; an empty text (and
// every text until then) is the English one.
struct WriteRefusalTexts
{
    QString notWritten;      // "%1 was not written: %2.": the file's name, why
    QString outsideCodePage; // "line %1 would hold the characters %2, which %3 cannot hold"
    QString notANumber;      // "line %1 would hold a value that is not a number"
};
void setWriteRefusalTexts(const WriteRefusalTexts &texts);

// Why a line is not written: "line N would hold the characters Ж (U+0416), which
// Windows-1252 cannot hold" (the code page in use).
QString codePageRefusalText(qsizetype line, const QString &outside);
// "line N would hold a value that is not a number".
QString notANumberRefusalText(qsizetype line);
// "name was not written: why."
QString notWrittenText(const QString &fileName, const QString &why);

// The bytes of a whole file. Empty with *error set (naming the file) when it cannot be read.
std::optional<QByteArray> readFileBytes(const QString &path, QString *error = nullptr);

// Why a file whose lines end in CR alone is refused: read at LF, such a file is one long
// line, and what it holds would be taken for other values (its version, a count).
QString loneCarriageReturnText();

// At most the first maxLines lines of a file, reading no more than maxBytes of it: enough
// to tell what kind of file it is without reading a large one. A line cut by the byte
// limit is left out. Empty with *error set when the file cannot be read, or when a line
// in the bytes read ends in CR alone.
std::optional<QStringList> peekTextLines(const QString &path, int maxLines, qint64 maxBytes = 4096,
                                         QString *error = nullptr);

// Reads the whole file into lines. A final line end does not add an empty line.
// Empty result with *error set (naming the file) when it cannot be read.
std::optional<QStringList> readTextLines(const QString &path, QString *error = nullptr);

// Lines are decoded leniently (what the code page cannot read becomes U+FFFD): for a look
// at a file, not for reading its values.
//
// Writes the lines, each ended by CR LF, through QSaveFile, each as the code page writes
// it (writtenText). A line the code page cannot hold even so is not written (*error names
// it). False with *error set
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

// Reads a file's lines one value at a time: from lines already split, from a file's
// bytes, or straight from the file a block at a time, so a large file is neither held
// whole nor read past the first line that fails. A line ends at LF; a CR before it is
// dropped. Every line read from bytes or a file is checked to be text in the code page in
// use: a NUL byte, a CR that no LF follows (loneCarriageReturnText), or bytes the code
// page does not read back as they are, fail it. Past
// the end, or on a value that cannot be taken, it throws FileFormatError with a message
// naming the file and the line.
class LineReader
{
public:
    LineReader(QStringList lines, QString fileName);
    LineReader(QByteArray bytes, QString fileName);
    // The file at path, read as the lines are taken; empty with *error set (naming the
    // file) when it cannot be opened.
    static std::optional<LineReader> open(const QString &path, QString fileName, QString *error = nullptr);
    LineReader(LineReader &&) noexcept;
    LineReader &operator=(LineReader &&) noexcept;
    ~LineReader();

    bool atEnd() const;
    int lineNumber() const { return m_lineNumber; } // lines read so far
    QString text();                                 // the next line whole, blanks kept
    QByteArrayView bytes();                         // the next line's bytes, valid until the next read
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
    enum class Source { Lines, Bytes, File };
    LineReader(std::unique_ptr<QFile> file, QString fileName);
    QByteArrayView nextBytes();
    QByteArrayView nextFileLine();
    void readBlock();
    void checkText(QByteArrayView line);
    Source m_source = Source::Lines;
    QStringList m_lines;
    QByteArray m_bytes;   // Bytes: the whole file; File: the block being read
    QByteArray m_scratch; // the current line's bytes when they are not in m_bytes as they are
    QString m_decoded;    // the current line's text when it holds more than ASCII
    bool m_hasDecoded = false;
    std::unique_ptr<QFile> m_device;
    struct Tally; // File: what was read of it, to note once all of it is
    std::unique_ptr<Tally> m_tally;
    qsizetype m_next = 0; // next line (split lines) or next byte (bytes, block)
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
