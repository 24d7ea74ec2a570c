#include "design/common/resultsFrame.h"

#include "shell/localText.h"
#include "shell/widgetHelpers.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace quenlo {

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

ResultsFrame::ResultsFrame()
{
    setObjectName(QStringLiteral("CATitleFrame"));
    m_grid = new QGridLayout(this);
    m_grid->setVerticalSpacing(2);
    for (int m = 0; m < 2; ++m) {
        CATopLabel[m] = newLabel(controlName("CATopLabel", m), Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = CATopLabel[m]->font();
        bold.setBold(true);
        CATopLabel[m]->setFont(bold);
        m_grid->addWidget(CATopLabel[m], 0, m + 1);
    }
    // The spare width goes to the right of the values: the rows keep to the frame's left,
    // where a dialog centred over the main window leaves them in sight.
    m_grid->setColumnStretch(3, 1);
}

std::array<QLabel *, 3> ResultsFrame::addRow(const char *name, int valueWidth)
{
    std::array<QLabel *, 3> labels{};
    labels[2] = newLabel(controlName(name, 2), Qt::AlignRight | Qt::AlignVCenter);
    for (int m = 0; m < 2; ++m) {
        labels[m] = newLabel(controlName(name, m), Qt::AlignRight | Qt::AlignVCenter);
        labels[m]->setMinimumWidth(valueWidth);
        // A result read from a project file may be huge (1E+308 has 309 digits): it must
        // not widen the window past the screen.
        labels[m]->setMaximumWidth(
            std::max(valueWidth, labels[m]->fontMetrics().horizontalAdvance(QStringLiteral("-000000000000.0")) + 8));
    }
    const int r = m_grid->rowCount();
    m_grid->addWidget(labels[2], r, 0);
    m_grid->addWidget(labels[0], r, 1);
    m_grid->addWidget(labels[1], r, 2);
    m_rows.push_back({name, labels});
    return labels;
}

void ResultsFrame::addWidgetRow(QWidget *widget) { m_grid->addWidget(widget, m_grid->rowCount(), 0, 1, 3); }

void ResultsFrame::showCaptions()
{
    setTitle(localText(2101));
    CATopLabel[0]->setText(localText(2102));
    CATopLabel[1]->setText(localText(2103));
}

void ResultsFrame::showGoverning(int dimMode)
{
    const auto dim = static_cast<std::size_t>(dimMode);
    const auto governing = static_cast<std::size_t>(1 - dimMode);
    const QColor highlight = dimMode == 1 ? coolingColour() : heatingColour();
    setTextColour(CATopLabel[dim], greyColour());
    setTextColour(CATopLabel[governing], highlight);
    for (const Row &row : m_rows) {
        if (m_plain.count(row.name))
            continue;
        setTextColour(row.labels[dim], greyColour());
        setTextColour(row.labels[governing], row.name == m_highlighted ? highlight : QColor(Qt::black));
        setTextColour(row.labels[2], Qt::black);
    }
}

} // namespace quenlo
