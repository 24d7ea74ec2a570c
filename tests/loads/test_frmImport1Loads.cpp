// The monthly loads importer's data without a window: annual figures, equivalent hours,
// the design month with its ties, load factors, typed cells and both pastes.
#include "loads/frmImport1Loads.h"

#include <gtest/gtest.h>

using namespace quenlo;

namespace {

MonthlyLoadsTable tableOf(std::array<double, 12> totals, std::array<double, 12> peaks, int mode = 0)
{
    MonthlyLoadsTable t;
    for (int m = 0; m < 12; ++m) {
        t.totalLoads(m, mode) = totals[size_t(m)];
        t.peakLoads(m, mode) = peaks[size_t(m)];
    }
    recomputeImportYear(t, mode);
    recomputeImportEqvHours(t, mode);
    return t;
}

} // namespace

TEST(ImportLoads, AnnualFiguresAndEquivalentHours)
{
    // Year total 100+200+300+400 = 1000 kBtu. The peak of 50000 is stored in Btu/h and counts as
    // 50 kBtu/h, so equivalent hours are 1000 / 50 = 20.
    const MonthlyLoadsTable t
        = tableOf({100, 200, 300, 0, 0, 0, 0, 0, 0, 0, 0, 400}, {10000, 20000, 50000, 0, 0, 0, 0, 0, 0, 0, 0, 40000});
    EXPECT_DOUBLE_EQ(t.yearTotal(0), 1000.0);
    EXPECT_DOUBLE_EQ(t.peakMax(0), 50000.0);
    EXPECT_DOUBLE_EQ(t.eqvHours(0), 1000.0 / 50.0);
    // An empty mode: no peak, no hours, no load factor.
    EXPECT_EQ(t.peakMax(1), 0.0);
    EXPECT_EQ(t.eqvHours(1), 0.0);
    // Mode 1 was never filled by tableOf, so it serves as the empty mode here.
    EXPECT_EQ(importDesignLoadFactor(t, 1), 0.0);
    EXPECT_EQ(importMonthLoadFactorText(t, 4, 0, QLocale::c()), QStringLiteral("0"));
    // January: 100 kBtu over 10 kBtu/h for 744 hours.
    EXPECT_EQ(importMonthLoadFactorText(t, 0, 0, QLocale::c()), QStringLiteral("0.01"));
    EXPECT_DOUBLE_EQ(importMonthLoadFactor(t, 0, 0), 100.0 / (10.0 * 744.0));
    // The design load factor is taken from March, the month of the highest peak: 300 kBtu over 50
    // kBtu/h for 31 × 24 = 744 hours.
    EXPECT_DOUBLE_EQ(importDesignLoadFactor(t, 0), 300.0 / (50.0 * 744.0));
}

TEST(ImportLoads, DesignMonthTies)
{
    struct Case
    {
        const char *what;
        std::array<double, 12> totals;
        std::array<double, 12> peaks;
        int month;
    };
    const Case cases[] = {
        {"the one peak", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0}, 5},
        {"equal peaks, larger total", {0, 0, 50, 0, 0, 0, 0, 40, 0, 0, 0, 0}, {0, 0, 9, 0, 0, 0, 0, 9, 0, 0, 0, 0}, 2},
        {"equal peaks and totals: the later",
         {0, 0, 50, 0, 0, 0, 0, 50, 0, 0, 0, 0},
         {0, 0, 9, 0, 0, 0, 0, 9, 0, 0, 0, 0},
         7},
        {"empty table: December", {}, {}, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds a fresh table, so no earlier case's figures leak into the design month.
        EXPECT_EQ(importDesignMonth(tableOf(c.totals, c.peaks), 0), c.month);
    }
}

TEST(ImportLoads, TypedCellsStoreInTheStoredUnit)
{
    MonthlyLoadsTable t;
    // With metric on, "12" is read as kWh and divided by 0.2931, giving about 40.94 kBtu. No
    // rewrite is asked for, so the box keeps showing "12".
    TypedCell c = storeTypedCell(t, ImportColumn::Total, 0, 0, QStringLiteral("12"), true, QLocale::c());
    EXPECT_NEAR(t.totalLoads(0, 0), 40.94, 0.005);
    EXPECT_FALSE(c.rewrite);
    // A peak of zero or below is stored as 0, and the cell is told to show "0.0" at once.
    c = storeTypedCell(t, ImportColumn::Peak, 1, 1, QStringLiteral("-5"), false, QLocale::c());
    EXPECT_EQ(t.peakLoads(1, 1), 0.0);
    EXPECT_EQ(c.rewrite, QStringLiteral("0.0"));
    t.totalLoads(2, 0) = 7.0;
    // Text that is not a number replaces the earlier 7 with 0. The typed text is left alone until
    // the box is left.
    c = storeTypedCell(t, ImportColumn::Total, 2, 0, QStringLiteral("abc"), false, QLocale::c());
    EXPECT_EQ(t.totalLoads(2, 0), 0.0);
    EXPECT_FALSE(c.rewrite);
    // A fraction is stored as typed, also where the locale writes a decimal comma.
    storeTypedCell(t, ImportColumn::Total, 3, 0, QStringLiteral("0.5"), false, QLocale::c());
    EXPECT_EQ(t.totalLoads(3, 0), 0.5);
    // Under the German locale, "0.5" is still read as a half, so the peak becomes 0.5 × 1000 =
    // 500. "0,25" gives 250.
    storeTypedCell(t, ImportColumn::Peak, 3, 0, QStringLiteral("0.5"), false, QLocale(QLocale::German));
    EXPECT_EQ(t.peakLoads(3, 0), 500.0);
    storeTypedCell(t, ImportColumn::Peak, 4, 0, QStringLiteral("0,25"), false, QLocale(QLocale::German));
    EXPECT_EQ(t.peakLoads(4, 0), 250.0);
    // Shown values: 1234.56 kBtu in either unit.
    EXPECT_DOUBLE_EQ(importShownValue(ImportColumn::Total, 1234.56, false), 1234.56);
    // A stored peak of 4000 shows as 4 kBtu/h, and in metric as 4 × 0.2931 kW.
    EXPECT_DOUBLE_EQ(importShownValue(ImportColumn::Peak, 4000.0, true), 4.0 * 0.2931);
}

TEST(ImportLoads, PastedLinesAcceptEveryLineEnd)
{
    const QStringList expected{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // Each of these texts yields the same three lines: LF, CRLF, CR, mixed ends, and a last line
    // with no end.
    for (const char *text : {"1\n2\n3\n", "1\r\n2\r\n3\r\n", "1\r2\r3\r", "1\n2\r\n3", "1\r2\r3"})
        EXPECT_EQ(pastedLines(QString::fromLatin1(text)), expected) << text;
    EXPECT_TRUE(pastedLines(QString()).isEmpty());
    // The empty middle line is kept as its own entry, so the count is 3.
    EXPECT_EQ(pastedLines(QStringLiteral("1\n\n3")).size(), 3);
}

TEST(ImportLoads, ColumnPasteFillsDownToTheSpareSlot)
{
    MonthlyLoadsTable t;
    t.totalLoads(0, 0) = 9.0;
    // Starting at November (10), the three lines fill November, December and slot 12.
    ASSERT_TRUE(pasteImportColumn(t, ImportColumn::Total, 10, 0, QStringLiteral("5\r\n6\r\n7"), false));
    EXPECT_EQ(t.totalLoads(10, 0), 5.0);
    EXPECT_EQ(t.totalLoads(11, 0), 6.0);
    EXPECT_EQ(t.totalLoads(12, 0), 7.0); // the spare slot, read by nothing
    EXPECT_EQ(t.totalLoads(0, 0), 9.0);
    // Slot 12 is left out of the year, so the total is 9 + 5 + 6 = 20.
    EXPECT_EQ(t.yearTotal(0), 20.0);
    // Peaks are kBtu/h; a thousands comma ends the number.
    ASSERT_TRUE(pasteImportColumn(t, ImportColumn::Peak, 0, 1, QStringLiteral("1,234\n\t2.5"), false));
    EXPECT_EQ(t.peakLoads(0, 1), 1000.0);
    EXPECT_EQ(t.peakLoads(1, 1), 2500.0);
    EXPECT_EQ(t.peakMax(1), 2500.0);
    // An empty paste is refused, returning false.
    EXPECT_FALSE(pasteImportColumn(t, ImportColumn::Peak, 0, 1, QString(), false));
}

TEST(ImportLoads, TablePasteTakesTheFourColumns)
{
    MonthlyLoadsTable t;
    // One line holds the heating total, cooling total, heating peak and cooling peak. Peaks are
    // multiplied by 1000 when stored.
    ASSERT_TRUE(pasteImportTable(t, QStringLiteral("1\t2\t3\t4\r\n"), false));
    EXPECT_EQ(t.totalLoads(0, 1), 1.0);
    EXPECT_EQ(t.totalLoads(0, 0), 2.0);
    EXPECT_EQ(t.peakLoads(0, 1), 3000.0);
    EXPECT_EQ(t.peakLoads(0, 0), 4000.0);
    EXPECT_EQ(t.totalLoads(1, 0), 0.0);
    EXPECT_DOUBLE_EQ(t.eqvHours(0), 2.0 / 4.0);

    // A last line without its end, CR line ends, short lines and a fifth field.
    MonthlyLoadsTable u;
    QString text;
    for (int i = 0; i < 14; ++i)
        text += QStringLiteral("%1\t%2\t\t%3\t99\r").arg(i + 1).arg(10 * (i + 1)).arg(i + 1);
    text.chop(1);
    ASSERT_TRUE(pasteImportTable(u, text, false));
    EXPECT_EQ(u.totalLoads(11, 1), 12.0);
    EXPECT_EQ(u.totalLoads(11, 0), 120.0);
    EXPECT_EQ(u.peakLoads(11, 1), 0.0);
    EXPECT_EQ(u.peakLoads(11, 0), 12000.0);
    EXPECT_EQ(u.totalLoads(12, 0), 0.0); // more than 12 lines are cut to 12
    // Only the heating total is given. The cooling total that row 0 held before (10) becomes 0, so
    // the fields a line leaves out are cleared.
    ASSERT_TRUE(pasteImportTable(u, QStringLiteral("7"), false));
    EXPECT_EQ(u.totalLoads(0, 1), 7.0);
    EXPECT_EQ(u.totalLoads(0, 0), 0.0);
}

TEST(ImportLoads, TraneLoadsPairTheMonthsWithTheFilesPeak)
{
    TraneLoads loads;
    loads.total[0].fill(10.0);
    loads.yearTotal[0] = 999.0; // differs from the months' sum
    loads.peak[0].fill(2000.0);
    loads.peakMax[0] = 4000.0;
    MonthlyLoadsTable t;
    // Hours use the months' sum 12 × 10 = 120 over the file's peak 4000 (4 kBtu/h), giving 30.
    // Neither the file's 999 nor the monthly peaks of 2000 are used.
    takeTraneLoads(t, loads, QStringLiteral("LOADS.GTH"), 1);
    EXPECT_DOUBLE_EQ(t.eqvHours(0), 120.0 / 4.0);
    EXPECT_EQ(t.eqvHours(1), 0.0);
    // The year total stays at the file's figure until recomputeImportYear replaces it with the
    // months' sum.
    EXPECT_EQ(t.yearTotal(0), 999.0);
    recomputeImportYear(t, 0);
    EXPECT_EQ(t.yearTotal(0), 120.0);
    EXPECT_EQ(t.fileType, 1);
}
