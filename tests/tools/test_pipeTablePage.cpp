// The pipe tables show the borehole window's pipe diameters, in inches and in the
// millimetres the window shows in metric.

#include "design/borehole/bhInputs.h"
#include "platform/numbers.h"
#include "tests/support/programFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

using namespace quenlo;

namespace {

// The cells of the first table's data rows.
std::vector<QStringList> firstTableRows(const QString &page)
{
    // An unreadable page gives no rows, and the size check in the test then fails.
    QFile f(test::shippedProgramFolder() + QStringLiteral("/HelpFiles/") + page);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    const qsizetype start = html.indexOf(QStringLiteral("<table"));
    // Only the first table on the page is searched.
    const QString table = html.mid(start, html.indexOf(QStringLiteral("</table>"), start) - start);
    // Without the dot-matches-newline option each row and each cell must lie on one line to match;
    // the lazy .*? stops at the first closing tag.
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    std::vector<QStringList> rows;
    for (auto r = row.globalMatch(table); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();)
            cells << c.next().captured(1);
        // Rows with no td cells, such as a header of th cells, are dropped, so row i belongs to
        // pipe size i.
        if (!cells.isEmpty())
            rows.push_back(cells);
    }
    return rows;
}

} // namespace

TEST(PipeTablePage, AgreesWithTheBoreholePipeTable)
{
    const PipeSizeTable table = fillPipeSizeTable();
    for (bool metric : {false, true}) {
        const auto rows
            = firstTableRows(metric ? QStringLiteral("PipeTablesMetric.html") : QStringLiteral("PipeTables.html"));
        // Each row is a leading cell, the outer diameter, then one inner diameter per pipe type,
        // so value column sits in cell column + 1.
        ASSERT_EQ(rows.size(), std::size_t(kPipeSizeCount));
        for (int size = 0; size < kPipeSizeCount; ++size) {
            const QStringList &cells = rows[std::size_t(size)];
            ASSERT_EQ(cells.size(), 2 + kPipeTypeCount);
            for (int column = 0; column <= kPipeTypeCount; ++column) {
                // Column 0 the outer diameter, then the inner diameter of each type.
                const double inches = column == 0 ? table[0][size][0] : table[1][size][column - 1];
                const QString &text = cells[column + 1];
                // Metric cells must equal the inches times 25.4, formatted with one decimal in the
                // C locale, so 2.0 in must read 50.8; English cells are compared as numbers, so
                // 2.000 and 2 both match 2.0.
                if (metric)
                    EXPECT_EQ(text, formatNumber(inches * 25.4, u"###0.0", QLocale::c())) << size << "," << column;
                else
                    EXPECT_DOUBLE_EQ(text.toDouble(), inches) << size << "," << column;
            }
        }
    }
}
