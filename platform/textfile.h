#pragma once
// Line-oriented text files as the program writes them: Windows-1252, CR LF line ends,
// one value a line or comma-separated "write style" items. Reads accept CR LF and LF.
// Writes are atomic: a failed write leaves the old file whole.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <variant>

namespace quenlo {

QString decodeCp1252(const QByteArray &bytes);
// Characters with no Windows-1252 byte become "?".
QByteArray encodeCp1252(const QString &text);

// The distinct characters of `text` that Windows-1252 cannot hold, in the order they first
// appear; empty when the text is written and read back unchanged.
QString charactersOutsideCp1252(QStringView text);
inline bool survivesCp1252(QStringView text) { return charactersOutsideCp1252(text).isEmpty(); }

// Reads the whole file into lines. A final line end does not add an empty line.
// Empty result with *error set (naming the file) when it cannot be read.
std::optional<QStringList> readTextLines(const QString &path, QString *error = nullptr);

// Writes the lines, each ended by CR LF, through QSaveFile. False with *error set
// (naming the file) when anything fails; the old file is then untouched.
bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);

// The version of a file: the number in the last three characters of its first line
// (of the whole line when it is shorter). A trailing CR is ignored.
double fileVersion(const QString &firstLine);

// Raised by LineReader when a file ends early or a value cannot be taken; the reader's
// caller turns it into a message naming the file.
class FileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One item of a "write style" line: text in double quotes, a number, a #date#,
// #TRUE#/#FALSE#, or nothing between two commas.
struct WriteItem {
    enum Kind { Empty, Text, Number, Date, Boolean } kind = Empty;
    QString text;      // Text (unquoted), or the raw item for Number
    double number = 0; // Number, or 1/0 for Boolean
    QDate date;        // Date
};

// Splits a write-style line into its items. Quoted texts may hold commas.
QList<WriteItem> splitWriteItems(const QString &line);

QString writeItemText(const QString &text);  // "text" (a quote inside becomes '')
QString writeItemNumber(double value);       // 12.5, -3, 1.5E-05 style, "." always
QString writeItemDate(const QDate &date);    // #2024-03-01#
QString writeItemBool(bool value);           // #TRUE# / #FALSE#

// Reads a file's lines one value at a time. Past the end, or on a value that cannot be
// taken, it throws FileFormatError with a message naming the file and the line.
class LineReader {
public:
    LineReader(QStringList lines, QString fileName);
    bool atEnd() const { return m_next >= m_lines.size(); }
    int lineNumber() const { return int(m_next); } // lines read so far
    QString text();                     // the next line whole, blanks kept
    double number();                    // leading number of the next line (Val), 0 if none
    qint16 wholeNumber();               // number() rounded half to even into 16 bits
    bool boolean();                     // #TRUE#/#FALSE#, True/False, or a number (non-zero)
    QList<WriteItem> items();           // the next line split into write-style items
    [[noreturn]] void fail(const QString &what) const;
    const QString &fileName() const { return m_file; }

private:
    const QString &nextLine();
    QStringList m_lines;
    QString m_file;
    qsizetype m_next = 0;
};

// Collects a file's lines; numbers in invariant form.
class LineWriter {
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
