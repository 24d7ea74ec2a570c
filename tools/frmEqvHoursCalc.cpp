#include "tools/frmEqvHoursCalc.h"

#include "shell/Quenlo.h"
#include "shell/localUi.h"
#include "shell/widgetHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quenlo {

namespace {

constexpr int kPeakBox = 0;
constexpr int kHoursBox = 13;
constexpr int kFirstMonthText = 5113; // "January" .. "December" follow

} // namespace

frmEqvHoursCalc::frmEqvHoursCalc(Quenlo &main, QWidget *parent)
    : CalculatorWindow(main, QStringLiteral("frmEqvHoursCalc"), 1038, QSize(248, 436), {0.05, 0.05})
{
    setParent(parent);
    frame()->setObjectName(QStringLiteral("fraEqvHours"));
    for (int i = 0; i < int(m_labels.size()); ++i)
        m_labels[std::size_t(i)] = newLabel(controlName("lblEqvHours", i));
    for (int i = 0; i < int(m_units.size()); ++i)
        m_units[std::size_t(i)] = newLabel(controlName("lblEqvHoursUnits", i));
    for (int i = 0; i < kEqvHoursBoxCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(controlName("txtEqvHours", i));
        m_boxes[std::size_t(i)] = box;
        connect(box, &QLineEdit::textChanged, this, [this, i] { runHandler([this, i] { txtEqvHours_Change(i); }); });
        connect(box, &QLineEdit::returnPressed, this, [this, i] { txtEqvHours_Enter(i); });
        onFocusOut(box, [this, i] { txtEqvHours_LostFocus(i); });
    }

    // Peak, the month column under its caption and unit, then the hours.
    int r = 0;
    addRow(r++, m_labels[0], m_boxes[kPeakBox], m_units[0]);
    m_labels[13]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows()->addWidget(m_labels[13], r, 0);
    rows()->addWidget(m_units[1], r++, 1, Qt::AlignCenter);
    rows()->setVerticalSpacing(4);
    for (int month = 1; month <= 12; ++month) {
        addRow(r++, m_labels[std::size_t(month)], m_boxes[std::size_t(month)], new QLabel(this));
        m_boxes[std::size_t(month)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    addRow(r++, m_labels[14], m_boxes[kHoursBox], m_units[2]);
    for (int box : {kPeakBox, kHoursBox}) {
        QFont bold = m_boxes[std::size_t(box)]->font();
        bold.setBold(true);
        m_boxes[std::size_t(box)]->setFont(bold);
    }
    m_boxes[kHoursBox]->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));

    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_buttons[std::size_t(i)] = new QPushButton(this);
        m_buttons[std::size_t(i)]->setObjectName(controlName("cmdEqvHours", i));
        m_buttons[std::size_t(i)]->setAutoDefault(true); // Enter on a button clicks it
        connect(m_buttons[std::size_t(i)], &QPushButton::clicked, this,
                [this, i] { runHandler([this, i] { cmdEqvHours_Click(i); }); });
    }
    // Close, Calculate, Clear from left to right.
    buttons->addWidget(m_buttons[1]);
    buttons->addWidget(m_buttons[0]);
    buttons->addWidget(m_buttons[2]);
    rows()->addLayout(buttons, r, 0, 1, 3);
    for (int i = 1; i < kEqvHoursBoxCount; ++i)
        setTabOrder(m_boxes[std::size_t(i - 1)], m_boxes[std::size_t(i)]);
    setTabOrder(m_boxes[kHoursBox], m_buttons[0]);
    setTabOrder(m_buttons[0], m_buttons[2]);
    setTabOrder(m_buttons[2], m_buttons[1]);
    applyLocalFonts(this);

    SettingUnitsScope guard(m_settingValues);
    ResetEqvHours();
    SetEqvHoursCaptions();
    ShowEqvHoursUnits();
}

double &frmEqvHoursCalc::held(int box)
{
    if (box == kPeakBox)
        return values.fullLoad;
    if (box == kHoursBox)
        return values.eqvHours;
    return values.monthlyLoads.at(std::size_t(box));
}

// A zero in the user's decimal sign, as the boxes' other values.
QString frmEqvHoursCalc::zeroText() { return fmt(0.0, u"###0.0"); }

QString frmEqvHoursCalc::hoursText() const
{
    // No hours read as the other zeros do.
    return values.eqvHours == 0.0 ? zeroText() : fmt(values.eqvHours, u"###0");
}

void frmEqvHoursCalc::ResetEqvHours() { values = EqvHoursCalcValues{}; }

void frmEqvHoursCalc::SetEqvHoursCaptions()
{
    frame()->setTitle(localText(2828));
    m_labels[0]->setText(localText(5103) + u':');
    for (int month = 1; month <= 12; ++month)
        m_labels[std::size_t(month)]->setText(localText(kFirstMonthText + month - 1));
    m_labels[13]->setText(localText(5112) + u':');
    m_labels[14]->setText(localText(5125) + u':');
    m_units[2]->setText(localText(5111));
    m_buttons[0]->setText(localText(2002));
    m_buttons[1]->setText(localText(5126));
    m_buttons[2]->setText(localText(2833));
    writeBox(m_boxes[kHoursBox], hoursText());
}

void frmEqvHoursCalc::ShowEqvHoursUnits()
{
    // The boxes are written under the guard: the values keep their full precision in
    // either unit system, whoever set them.
    const bool m = metric();
    const double factor = m ? kKiloBtuToKiloWatt : 1.0;
    m_units[0]->setText(localText(m ? 5104 : 2822));
    m_units[1]->setText(localText(m ? 5105 : 5109));
    for (int box = kPeakBox; box < kHoursBox; ++box)
        writeBox(m_boxes[std::size_t(box)], fmt(held(box) * factor, u"###0.0"));
}

void frmEqvHoursCalc::CalculateEqvHours()
{
    values.eqvHours = 0.0;
    const auto result = calculateEqvHours(values.monthlyLoads, values.fullLoad);
    if (result) {
        values.eqvHours = result->eqvHours;
        mainWindow().state().transferPLFm[0] = result->partLoadFactor;
    }
    writeBox(m_boxes[kHoursBox], hoursText());
}

void frmEqvHoursCalc::cmdEqvHours_Click(int index)
{
    SettingUnitsScope guard(m_settingValues);
    switch (index) {
    case 0:
        CalculateEqvHours();
        SetEqvHoursCaptions();
        ShowEqvHoursUnits();
        break;
    case 1:
        closeWindow();
        break;
    case 2:
        ResetEqvHours();
        SetEqvHoursCaptions();
        ShowEqvHoursUnits();
        break;
    default:
        break;
    }
}

bool frmEqvHoursCalc::PasteMonthlyLoads(int month, const QString &text)
{
    const std::vector<double> pasted = parsePastedMonthlyLoads(text, metric());
    if (pasted.empty())
        return false;
    applyPastedMonthlyLoads(values.monthlyLoads, month, pasted);
    SettingUnitsScope guard(m_settingValues);
    CalculateEqvHours();
    ShowEqvHoursUnits();
    return true;
}

void frmEqvHoursCalc::txtEqvHours_Change(int index)
{
    if (m_settingValues)
        return;
    const EqvBoxEntry entry = eqvHoursBoxEntry(index, m_boxes[std::size_t(index)]->text(), metric());
    if (entry.value)
        held(index) = *entry.value;
    if (entry.showZero)
        writeBox(m_boxes[std::size_t(index)], zeroText());
}

void frmEqvHoursCalc::txtEqvHours_LostFocus(int index)
{
    if (held(index) == 0.0)
        writeBox(m_boxes[std::size_t(index)], zeroText());
}

void frmEqvHoursCalc::txtEqvHours_Enter(int index)
{
    if (index == kHoursBox)
        m_boxes[kPeakBox]->setFocus();
    else if (index == 12)
        m_buttons[0]->setFocus();
    else
        m_boxes[std::size_t(index + 1)]->setFocus();
}

bool frmEqvHoursCalc::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        for (int month = 1; month <= 12; ++month) {
            if (watched != m_boxes[std::size_t(month)])
                continue;
            const QString text = QApplication::clipboard()->text();
            // One line is typed into the box as it stands, its line end left out.
            if (const std::optional<QString> line = onePastedLine(text)) {
                m_boxes[std::size_t(month)]->insert(*line);
                return true;
            }
            bool pasted = false;
            runHandler([&] { pasted = PasteMonthlyLoads(month, text); });
            if (pasted)
                return true;
            break;
        }
    }
    return CalculatorWindow::eventFilter(watched, event);
}

} // namespace quenlo
