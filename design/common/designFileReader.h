#pragma once
// The one reading rule of the design project and defaults files, whatever their kind: a
// number line (or a number item of a write-style line) holds a number as the old files
// wrote it (its leading number, "." as the decimal sign; an empty line is 0), and what is
// no number (text, "nan", "inf") or what the program cannot hold (a number past the double
// range, a whole number past 16 bits, a list choice or count past its limit) is refused,
// naming the file and the line. Every other number is read as written, even one its box
// would refuse when typed: Calculate says what is wrong with it.

#include "platform/numbers.h"
#include "platform/textfile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace quenlo {

// The number a design file's line or item holds: its leading number, read as Val reads
// it; NotANumber when the text holds no leading number, Overflow past the double range.
// An empty (or blank) text is 0.
ParsedNumber designFileNumber(QStringView text);

class DesignFileReader
{
public:
    // Reads a file opened line by line, or lines already split.
    explicit DesignFileReader(LineReader &in) : m_r(in) { }
    DesignFileReader(const QStringList &lines, const QString &fileName)
        : m_own(std::in_place, lines, fileName), m_r(*m_own)
    {
    }
    DesignFileReader(const DesignFileReader &) = delete;
    DesignFileReader &operator=(const DesignFileReader &) = delete;

    QString text() { return m_r.text(); }
    // A number line.
    double number();
    // A whole number line: the number rounded half to even into 16 bits.
    int whole() { return wholeOf(number()); }
    // A number read as a whole number: rounded half to even into 16 bits.
    int wholeOf(double value) const;
    // A whole number that picks one of `count` choices (0 to count - 1).
    int choice(int count, const char *what);
    // A whole number from `least` to `most`.
    int wholeIn(int least, int most, const char *what);
    // A write-style line of exactly `count` number items.
    std::vector<double> numbers(int count);
    // A date line, #2008-12-18# (a time after the date allowed).
    QDate date();
    [[noreturn]] void fail(const QString &why) const { m_r.fail(why); }

private:
    double checked(QStringView text);
    std::optional<LineReader> m_own; // only when built from lines
    LineReader &m_r;
};

} // namespace quenlo
