// The reading rule every design project and defaults file shares: what a number line may
// hold, what is refused naming the file and the line, and the input checks of Calculate.

#include "design/common/designFileReader.h"
#include "design/common/inputChecks.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace quenlo;

TEST(DesignFileNumber, ReadsTheLeadingNumberAndRefusesWhatIsNone)
{
    struct Case
    {
        const char *text;
        ParseStatus status;
        double value;
    };
    const Case cases[] = {
        {"12.5", ParseStatus::Ok, 12.5},
        {"  -3", ParseStatus::Ok, -3.0},
        {"- 3", ParseStatus::Ok, -3.0},
        {"", ParseStatus::Ok, 0.0},
        {"   ", ParseStatus::Ok, 0.0},
        {".5", ParseStatus::Ok, 0.5},
        {"1.5E-05", ParseStatus::Ok, 1.5e-05},
        {"2D3", ParseStatus::Ok, 2000.0},
        {"12 ft", ParseStatus::Ok, 12.0},
        {"1E+308", ParseStatus::Ok, 1e308},
        {"-0", ParseStatus::Ok, 0.0},
        {"1e-400", ParseStatus::Ok, 0.0},
        {"nan", ParseStatus::NotANumber, 0.0},
        {"inf", ParseStatus::NotANumber, 0.0},
        {"-Infinity", ParseStatus::NotANumber, 0.0},
        {"clay", ParseStatus::NotANumber, 0.0},
        {"-", ParseStatus::NotANumber, 0.0},
        {".", ParseStatus::NotANumber, 0.0},
        {"1e999", ParseStatus::Overflow, 0.0},
        {"-1E+309", ParseStatus::Overflow, 0.0},
    };
    for (const Case &c : cases) {
        const ParsedNumber n = designFileNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(n.status, c.status) << c.text;
        EXPECT_EQ(n.value, c.value) << c.text;
        if (n.value == 0.0) {
            EXPECT_FALSE(std::signbit(n.value)) << c.text; // no negative zero in the records
        }
    }
}

TEST(DesignFileReader, RefusalsNameTheFileAndTheLine)
{
    struct Case
    {
        const char *line;
        int (*read)(DesignFileReader &);
        const char *says;
    };
    const Case cases[] = {
        {"nan", [](DesignFileReader &r) { return int(r.number()); }, "a number was expected, not \"nan\""},
        {"1e999", [](DesignFileReader &r) { return int(r.number()); }, "the number \"1e999\" is out of range"},
        {"32768", [](DesignFileReader &r) { return r.whole(); }, "the whole number 32768 is out of range"},
        {"3", [](DesignFileReader &r) { return r.choice(3, "flow type"); }, "the flow type 3 is not one of the 3"},
        {"101", [](DesignFileReader &r) { return r.wholeIn(0, 100, "share"); }, "the share 101 lies outside 0 to 100"},
        {"1,2,3", [](DesignFileReader &r) { return int(r.numbers(2)[0]); }, "2 numbers were expected"},
        {"1,\"a\"", [](DesignFileReader &r) { return int(r.numbers(2)[0]); }, "a number was expected, not \"a\""},
        {"1,inf", [](DesignFileReader &r) { return int(r.numbers(2)[0]); }, "a number was expected, not \"inf\""},
    };
    for (const Case &c : cases) {
        DesignFileReader r({QStringLiteral("first"), QString::fromLatin1(c.line)}, QStringLiteral("p.qnv"));
        r.text();
        try {
            c.read(r);
            ADD_FAILURE() << c.line << " was taken";
        } catch (const FileFormatError &e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("p.qnv, line 2: ") + QString::fromUtf8(c.says)))
                << e.what();
        }
    }
    // What every box would refuse is still read as written.
    DesignFileReader r({QStringLiteral("0"), QStringLiteral("-1E+308"), QStringLiteral("2.5"), QStringLiteral("0,-4")},
                       QStringLiteral("p.qnv"));
    EXPECT_EQ(r.number(), 0.0);
    EXPECT_EQ(r.number(), -1e308);
    EXPECT_EQ(r.whole(), 2); // half to even
    EXPECT_EQ(r.numbers(2), (std::vector<double>{0.0, -4.0}));
}

TEST(CalculateInputChecks, TheFirstFailingInputIsNamed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using enum InputNeed;
    EXPECT_EQ(impossibleInput({{1.0, "a"}, {0.0, "soil thermal conductivity"}, {-1.0, "b"}}),
              QStringLiteral("The soil thermal conductivity must be greater than zero."));
    EXPECT_EQ(impossibleInput({{nan, "flow rate"}}), QStringLiteral("The flow rate must be greater than zero."));
    EXPECT_EQ(impossibleInput({{0.0, "pipe resistance", NotNegative}, {-0.1, "additional power", NotNegative}}),
              QStringLiteral("The additional power must not be negative."));
    EXPECT_EQ(impossibleInput({{0.0, "number of bores", AtLeastOne}}),
              QStringLiteral("The number of bores must be at least 1."));
    EXPECT_TRUE(impossibleInput({{0.0, "loop diameter", Positive, false}, {1.0, "a", AtLeastOne}}).isEmpty());
}

} // namespace
