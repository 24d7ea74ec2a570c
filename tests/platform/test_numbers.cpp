#include "platform/numbers.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace quenlo;

TEST(Val, LeadingNumberOfText)
{
    const struct
    {
        const char *text;
        double expected;
    } cases[] = {
        {"  12.5abc", 12.5}, {".5", 0.5},  {"1.5E-05", 1.5e-5}, {"x1", 0.0},       {"", 0.0},
        {"-3", -3.0},        {"+ 4", 4.0}, {"3.0", 3.0},        {"1.2.3", 1.2},    {"7e", 7.0},
        {"2e+3x", 2000.0},   {"-", 0.0},   {"1e999", 0.0},      {"\t 42\r", 42.0}, {"1,5", 1.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// Files always write "." whatever the user's locale, and the process runs in that locale
// (Qt sets it at start): a comma-decimal locale must not cut "1.5" to 1 or let "1.5e400" in.
TEST(LeadingNumber, StatusAndDecimalPointWhateverTheProcessLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    bool comma = false;
    for (const char *name : {"de_DE.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = true;
            break;
        }
    const struct
    {
        const char *text;
        ParseStatus status;
        double value;
    } cases[] = {
        {" -1.5E+02x", ParseStatus::Ok, -150.0}, {"2.25", ParseStatus::Ok, 2.25},
        {"1.5e400", ParseStatus::Overflow, 0.0}, {"1e-400", ParseStatus::Ok, 0.0},
        {"nan", ParseStatus::NotANumber, 0.0},   {"", ParseStatus::NotANumber, 0.0},
    };
    for (const auto &c : cases) {
        const ParsedNumber n = leadingNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(n.status, c.status) << c.text;
        EXPECT_EQ(n.value, c.value) << c.text;
    }
    EXPECT_EQ(Val(u"1.5e400"), 0.0);
    std::setlocale(LC_NUMERIC, before.c_str());
    if (!comma)
        GTEST_SKIP() << "no comma-decimal locale is installed: read in the C locale only";
}

TEST(ParseNumber, StrictInTheUsersLocale)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const struct
    {
        const char *text;
        const QLocale *locale;
        ParseStatus status;
        double value;
    } cases[] = {
        {"12.5", &us, ParseStatus::Ok, 12.5},     {" 12.5 ", &us, ParseStatus::Ok, 12.5},
        {"12,5", &de, ParseStatus::Ok, 12.5},     {"-0.25", &us, ParseStatus::Ok, -0.25},
        {"1.5e3", &us, ParseStatus::Ok, 1500.0},  {"12.5abc", &us, ParseStatus::NotANumber, 0},
        {"", &us, ParseStatus::NotANumber, 0},    {"inf", &us, ParseStatus::NotANumber, 0},
        {"nan", &us, ParseStatus::NotANumber, 0}, {"Infinity", &us, ParseStatus::NotANumber, 0},
        {"1e400", &us, ParseStatus::Overflow, 0}, {"-1e400", &us, ParseStatus::Overflow, 0},
    };
    for (const auto &c : cases) {
        const ParsedNumber p = parseNumber(QString::fromLatin1(c.text), *c.locale);
        EXPECT_EQ(p.status, c.status) << c.text;
        if (c.status == ParseStatus::Ok) {
            EXPECT_DOUBLE_EQ(p.value, c.value) << c.text;
        }
    }
}

TEST(RoundHalfEvenInt16, HalvesGoToEvenAndRangeIsChecked)
{
    const struct
    {
        double in;
        int out;
    } ok[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4},       {0.5, 0},
        {1.5, 2}, {2.4, 2}, {2.6, 3},   {32767.4, 32767}, {-32768.0, -32768},
    };
    for (const auto &c : ok) {
        const auto r = roundHalfEvenInt16(c.in);
        ASSERT_TRUE(r.has_value()) << c.in;
        EXPECT_EQ(*r, c.out) << c.in;
    }
    for (double bad :
         {32767.6, -32768.6, 1e9, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(roundHalfEvenInt16(bad).has_value()) << bad;
}

TEST(FormatNumber, PatternsOfTheWindowsAndReports)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const struct
    {
        double value;
        const char *pattern;
        const QLocale *locale;
        const char *expected;
    } cases[] = {
        {0.85, "#.00", &us, ".85"},
        {1.234, "#.00", &us, "1.23"},
        {0.0, "#.00", &us, ".00"},
        {12.25, "###0.0", &us, "12.3"}, // exact half goes away from zero
        {-12.25, "###0.0", &us, "-12.3"},
        {0.04, "###0.0", &us, "0.0"},
        {-0.04, "###0.0", &us, "0.0"}, // no "-0.0"
        {1279.5, "####0.0", &us, "1279.5"},
        {99.96, "##0.0", &us, "100.0"},
        {3.14159, "###0.00", &us, "3.14"},
        {2.5, "###0", &us, "3"},
        {1234.5, "#0", &us, "1235"},
        {0.3, "#0", &us, "0"},
        {12.25, "###0.0", &de, "12,3"},
        {0.125, "#.00", &us, ".13"},
        {1e-7, "###0.0", &us, "0.0"},
        {123456789.0, "#0", &us, "123456789"},
        {std::numeric_limits<double>::quiet_NaN(), "###0.0", &us, "0.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern), *c.locale), QString::fromLatin1(c.expected))
            << c.value << " " << c.pattern;
}

TEST(FormatText, WidthAndFillDirection)
{
    EXPECT_EQ(formatText("7", u"!@@@").toStdString(), std::string("7  "));
    EXPECT_EQ(formatText("7", u"@@@@").toStdString(), std::string("   7"));
    EXPECT_EQ(formatText("12.5", u"@@@@@@").toStdString(), std::string("  12.5"));
    EXPECT_EQ(formatText("longer", u"@@@").toStdString(), std::string("longer"));
}

TEST(InvariantNumber, ReadsBackExactly)
{
    for (double v : {0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 1.5e-5, 123456.789, 1e300})
        EXPECT_EQ(Val(invariantNumber(v)), v) << v;
    EXPECT_EQ(invariantNumber(85.0), "85");
    EXPECT_EQ(invariantNumber(std::numeric_limits<double>::infinity()), "0");
}
