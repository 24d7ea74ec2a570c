/*
 * Builds the two report option dialogs from layout tables given in twips. buildFrame makes a group
 * box of radio options, button adds OK and Cancel, localFonts swaps the font family,
 * placeOverMainWindow sizes and positions the dialog, and keepColumns widens the zone dialog for
 * long captions. Each constructor runs these steps in that order, so keepColumns measures captions
 * in the final font and grows from the size already fixed. OK copies the checked option into
 * m_choice before accept(), the rejected signal overwrites it with the cancel value, and the
 * static ask() functions read it after exec().
 */
#include "reports/ReportOptions.h"

#include "reports/ReportEngine.h"
#include "reports/ZoneReports.h"
#include "shell/ShellState.h"
#include "shell/textFit.h"
#include "shell/windowFactory.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace quenlo {

namespace {

// Integer division truncates, so any remainder is dropped and a count below one pixel's worth
// becomes 0.
constexpr int px(int twips) { return twips / report::kTwipsPerPixel; }

QRect twipsRect(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// One radio option: its rectangle in twips and the resource id of its caption.
struct OptionSpec
{
    int left, top, width, height, text;
};

// Builds the frame, its options and OK / Cancel from the layout tables.
QGroupBox *buildFrame(QDialog *dialog, const char *frameName, int frameText, QRect frame, const char *optionName,
                      std::initializer_list<OptionSpec> options, QList<QRadioButton *> &out)
{
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    dialog->setFont(tahoma);
    auto *box = new QGroupBox(reportText(frameText), dialog);
    box->setObjectName(QString::fromLatin1(frameName));
    box->setGeometry(frame);
    int index = 0;
    for (const OptionSpec &o : options) {
        auto *option = new QRadioButton(reportText(o.text), box);
        // Names follow table order, so the zone frame gets LOPrintOption_0 to LOPrintOption_4. out
        // is filled in the same order, and the OK handlers turn that index into the returned
        // choice.
        option->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(optionName)).arg(index++));
        option->setGeometry(twipsRect(o.left, o.top, o.width, o.height));
        out.append(option);
    }
    return box;
}

// The zone report options stand in two columns, the complete reports on the left and the
// partial ones on the right, 45 twips apart. A caption wider than its place (a translation)
// moves the whole right column, never one option of it, and the frame and the dialog widen
// to hold it, so that each column stays one under the other.
void keepColumns(QDialog *dialog, QGroupBox *frame, const QList<QRadioButton *> &options, qsizetype leftCount)
{
    int leftEdge = 0;
    for (qsizetype i = 0; i < options.size(); ++i) {
        QRadioButton *o = options[i];
        const QSize need = captionNeed(o);
        o->resize(std::max(o->width(), need.width()), std::max(o->height(), need.height()));
        if (i < leftCount)
            leftEdge = std::max(leftEdge, o->geometry().right() + 1);
    }
    // Needs at least leftCount + 1 options. The right column keeps its table x unless the widest
    // left option plus the gap reaches past it.
    const int column = std::max(options[leftCount]->x(), leftEdge + px(45));
    int rightEdge = 0;
    for (qsizetype i = leftCount; i < options.size(); ++i) {
        options[i]->move(column, options[i]->y());
        rightEdge = std::max(rightEdge, options[i]->geometry().right() + 1);
    }
    // Keeps a margin of px(90) to the right of the widest right option. For example, a right edge
    // of 310 plus a 6 pixel margin in a 305 wide frame gives wider 11, and the frame and the
    // dialog both grow by 11.
    const int wider = rightEdge + px(90) - frame->width();
    if (wider > 0) {
        frame->resize(frame->width() + wider, frame->height());
        // setFixedSize rather than resize, because placeOverMainWindow already fixed this dialog's
        // size and resize could not go past it.
        dialog->setFixedSize(dialog->width() + wider, dialog->height());
    }
}

QPushButton *button(QDialog *dialog, const char *name, int text, QRect place)
{
    auto *b = new QPushButton(reportText(text), dialog);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    b->setAutoDefault(false);
    return b;
}

// Locales whose decimal sign is not "." show the dialog in the system GUI face.
void localFonts(QDialog *dialog)
{
    if (reportText(1101) == QLatin1String("."))
        return;
    const QString face = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont f = dialog->font();
    f.setFamily(face);
    dialog->setFont(f);
    // findChildren searches recursively, so the options inside the group box change too. Each
    // widget keeps its own point size; only the family changes.
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        QFont wf = w->font();
        wf.setFamily(face);
        w->setFont(wf);
    }
}

} // namespace

void placeOverMainWindow(QDialog &dialog, QWidget *parent, int widthTwips, int heightTwips, bool fixedSize)
{
    const int w = px(widthTwips);
    const int h = px(heightTwips);
    if (fixedSize)
        dialog.setFixedSize(w, h);
    else
        dialog.resize(w, h);
    if (!parent)
        return;
    // window() lets any widget inside the main window serve as parent. frameGeometry includes the
    // window frame.
    const QRect main = parent->window()->frameGeometry();
    // Centres the dialog, then lifts it by a tenth of the main window's height. With the main
    // frame at top 100 and height 600, and a dialog 178 high, y = 100 + 300 - 89 - 60 = 251.
    dialog.move(main.left() + main.width() / 2 - w / 2, main.top() + main.height() / 2 - h / 2 - main.height() / 10);
}

frmZNOptions::frmZNOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZNOptions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setWindowTitle(reportText(9301));
    buildFrame(this, "ZoneReportSelectionFrame", 9302, twipsRect(60, 60, 4575, 2115), "LOPrintOption",
               {{720, 420, 1575, 255, 9303},
                {720, 780, 1695, 255, 9304},
                {2460, 420, 1815, 255, 9215},
                {2460, 780, 1695, 255, 2009},
                {2460, 1140, 1695, 255, 9217}},
               m_options);
    // The first option is checked on every open, so OK finds one checked.
    m_options.first()->setChecked(true);
    QPushButton *ok = button(this, "cmdOK", 9310, twipsRect(840, 1680, 1095, 315));
    QPushButton *cancel = button(this, "cmdCancel", 2861, twipsRect(2580, 1680, 1095, 315));
    // Stacks the buttons above the group box, whose rectangle they overlap: the frame runs from 60
    // to 2175 twips down, and the buttons start at 1680.
    ok->raise();
    cancel->raise();
    connect(ok, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_options.size(); ++i)
            if (m_options[i]->isChecked())
                m_choice = i + 1;
        accept();
    });
    // Cancel, Esc and the close box all end in reject().
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { m_choice = 0; });
    localFonts(this);
    placeOverMainWindow(*this, parent, 4845, 2670, true);
    // Runs after the fonts and the fixed size are set. The first two options form the left column,
    // the other three the right.
    keepColumns(this, findChild<QGroupBox *>(QStringLiteral("ZoneReportSelectionFrame")), m_options, 2);
    fitCaptions(this);
}

int frmZNOptions::ask(QWidget *parent)
{
    frmZNOptions dialog(parent);
    dialog.exec();
    return dialog.LOPrintOption();
}

// m_choice starts at current, so OK with no option checked returns current unchanged.
frmPROptions::frmPROptions(int current, QWidget *parent) : QDialog(parent), m_choice(current)
{
    setObjectName(QStringLiteral("frmPROptions"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setWindowTitle(reportText(9315));
    buildFrame(this, "ProjectReportSelectionFrame", 9316, twipsRect(120, 60, 3315, 1695), "PrintOption",
               {{900, 360, 1935, 255, 9303}, {900, 720, 1815, 255, 9304}}, m_options);
    // With neither 0 nor 1 stored, no option is selected.
    for (QRadioButton *o : m_options)
        o->setAutoExclusive(false);
    // The test also keeps the index inside the two-option list.
    if (current == 0 || current == 1)
        m_options[current]->setChecked(true);
    for (QRadioButton *o : m_options)
        o->setAutoExclusive(true);
    QPushButton *ok = button(this, "cmdOK", 9310, twipsRect(540, 1260, 975, 315));
    QPushButton *cancel = button(this, "cmdCancel", 2861, twipsRect(2040, 1260, 975, 315));
    connect(ok, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_options.size(); ++i)
            if (m_options[i]->isChecked())
                m_choice = i;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { m_choice = kCancelled; });
    localFonts(this);
    placeOverMainWindow(*this, parent, 3675, 2265, false);
    fitCaptions(this);
}

int frmPROptions::ask(QWidget *parent, int current)
{
    frmPROptions dialog(current, parent);
    dialog.exec();
    return dialog.PrintOption();
}

void registerReportDialogs()
{
    // Fails to compile unless this dialog's cancel value equals kOptionCancelled.
    static_assert(frmPROptions::kCancelled == kOptionCancelled);
    registerReportOptionDialog([](QWidget *parent, int preselected) { return frmPROptions::ask(parent, preselected); });
}

} // namespace quenlo
