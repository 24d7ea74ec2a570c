// The data file writer's numbers: each line must hold the shortest form that reads back
// as the value, exactly as std::to_chars writes it, whichever way the writer finds it.

#include "engine/DataFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace quenlo;

namespace {

std::string expectedLine(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr) + "\r\n";
}

void expectWrittenAsToChars(const std::vector<double> &values)
{
    DataFileWriter w;
    std::string expected;
    for (double v : values) {
        w.number(v);
        expected += expectedLine(v);
    }
    const QByteArrayView bytes = w.bytes();
    ASSERT_EQ(std::string(bytes.data(), std::size_t(bytes.size())), expected);
}

} // namespace

TEST(DataFileWriter, NumbersAreWrittenInTheirShortestForm)
{
    // Around the edges of the short decimal form: its range, six decimals, halves that
    // round either way, values one step off a short decimal, and large and tiny numbers.
    const std::vector<double> edges{0.01,
                                    0.0099999999999999985,
                                    -0.01,
                                    0.001,
                                    0.000123,
                                    0.1,
                                    0.3,
                                    0.1 + 0.2,
                                    1.5,
                                    -2.75,
                                    12.345,
                                    16.342000000000002,
                                    0.000001,
                                    1.000001,
                                    1.0000005,
                                    123456.789012,
                                    999999999.999999,
                                    999999999.5,
                                    1e9 + 0.5,
                                    123456789.123456,
                                    1e5,
                                    123456,
                                    -100000,
                                    3.0000000000000004,
                                    std::nextafter(12.5, 13.0),
                                    std::nextafter(12.5, 12.0),
                                    1e300,
                                    -4.9e-324,
                                    2.2250738585072014e-308};
    expectWrittenAsToChars(edges);
}

TEST(DataFileWriter, RandomNumbersAreWrittenAsToCharsWritesThem)
{
    std::mt19937_64 gen(7);
    std::vector<double> values;
    for (int i = 0; i < 200000; ++i) {
        const double whole = double(gen() % 2000000) - 1000000;
        const int decimals = int(gen() % 8);
        const double typed = (whole + double(gen() % 1000000) / 1e6) / std::pow(10.0, decimals);
        values.push_back(whole * 7.0);
        values.push_back(typed);                                                // typed decimals
        values.push_back(12.345 + 0.1 * (i % 2) + 1e-3 * i);                    // computed sums
        values.push_back(std::bit_cast<double>(gen() & 0x41cfffffffffffffull)); // any bits below 1e9
        values.push_back(std::nextafter(typed, gen() % 2 ? 1e9 : -1e9));        // one step off
    }
    expectWrittenAsToChars(values);
}

// A text the file cannot hold marks the writer as failed: save() names the line and the
// characters and writes nothing.
TEST(DataFileWriter, TextsOutsideCp1252AreNotSaved)
{
    QTemporaryDir dir;
    DataFileWriter w;
    w.text(QString::fromUtf8("Caf\u00e9"));
    w.number(1.5);
    w.text(QString::fromUtf8("Zone \u05d0"));
    const FileOutcome outcome = w.save(dir.filePath("job.zon"));
    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.message.contains(QString::fromUtf8("line 3 would hold the characters \u05d0")))
        << qPrintable(outcome.message);
    EXPECT_FALSE(QFile::exists(dir.filePath("job.zon")));

    DataFileWriter fine;
    fine.text(QString::fromUtf8("Caf\u00e9 \u00b0F"));
    EXPECT_TRUE(fine.save(dir.filePath("fine.zon")).ok());
}

// In Windows-1250 a value's ș and ț are written as ş and ţ; a file's name is written only
// as it is, since ş would name another file when read back.
TEST(DataFileWriter, Windows1250WritesCommaLettersInValuesButNotInNames)
{
    const ScopedTextCodePage romanian(1250);
    QTemporaryDir dir;
    DataFileWriter values;
    values.text(QStringLiteral(u"Bra\u0219ov"));
    values.name(QStringLiteral(u"Bra\u015Fov")); // a name the code page holds
    ASSERT_TRUE(values.save(dir.filePath("values.zon")).ok());
    EXPECT_EQ(values.bytes(), QByteArray("Bra\xBAov\r\nBra\xBAov\r\n"));

    DataFileWriter names;
    names.text(QStringLiteral("Acme"));
    names.name(QStringLiteral(u"Bra\u0219ov"));
    const FileOutcome outcome = names.save(dir.filePath("names.qnv"));
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.message, QStringLiteral(u"names.qnv was not written: line 2 would hold the characters "
                                              u"\u0219 (U+0219), which Windows-1250 cannot hold."));
    EXPECT_FALSE(QFile::exists(dir.filePath("names.qnv")));
}
