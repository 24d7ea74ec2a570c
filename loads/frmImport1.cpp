#include "loads/frmImport1.h"

#include "engine/ModLoadsIO.h"
#include "platform/paths.h"
#include "shell/Quenlo.h"
#include "shell/localUi.h"
#include "shell/prompts.h"
#include "shell/widgetHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quenlo {

namespace {

const QColor kCoolingCell(224, 224, 255);
const QColor kHeatingCell(255, 208, 208);
const QColor kCoolingFactor(192, 192, 255);
const QColor kHeatingFactor(255, 160, 160);

// The window's size in twips, and its place inside the main window: near the right-hand
// side, a little above the middle.
constexpr int kWidthTwips = 4800;
constexpr int kHeightTwips = 7245;
constexpr double kTwips = 15.0; // per pixel

void setBold(QWidget *w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

// A cell's background: labels paint their window colour, the edit box its base.
void paintCell(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
}

QLabel *cell(const QString &name)
{
    QLabel *label = newLabel(name, QString(), Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setMinimumWidth(80);
    return label;
}

} // namespace

frmImport1::frmImport1(Quenlo *main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(formName());
    setWindowTitle(localText(1501));
    buildUi();
    applyLocalFonts(this);
    InitializeImportVariables();
    ShowImportCaptions();
    ShowImportTable();
    cmdCoolHeat_Click(0);
    // Sized with its captions in place, so the frame the main window gives it cuts nothing.
    ensurePolished();
    resize(sizeHint());
    placeWindow();
}

void frmImport1::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    fraImport = newFrame(QStringLiteral("fraImport"));
    outer->addWidget(fraImport);
    auto *grid = new QGridLayout(fraImport);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 11; ++i)
        lblTitle[size_t(i)] = newLabel(controlName("lblTitle", i));
    for (int i = 0; i < 15; ++i)
        lblEqvHours[size_t(i)] = newLabel(controlName("lblEqvHours", i));
    for (int i = 0; i < 5; ++i)
        cmdImport[size_t(i)] = named(new QPushButton, controlName("cmdImport", i));
    cmdImport[2]->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    cmdImport[3]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    for (int i = 0; i < 2; ++i)
        cmdCoolHeat[size_t(i)] = named(new QPushButton, controlName("cmdCoolHeat", i));
    m_metricCheck = named(new QCheckBox(QStringLiteral("Metric On/Off")), QStringLiteral("MetricCheck"));

    // A long file name or generator text is cut rather than widening the window.
    for (int i : {2, 3}) {
        lblTitle[size_t(i)]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lblTitle[size_t(i)]->setMinimumWidth(1);
    }
    grid->addWidget(lblTitle[0], 0, 0);
    grid->addWidget(lblTitle[2], 0, 1, 1, 2);
    grid->addWidget(cmdImport[2], 0, 3);
    grid->addWidget(lblTitle[1], 1, 0);
    grid->addWidget(lblTitle[3], 1, 1, 1, 2);
    grid->addWidget(cmdImport[3], 1, 3);
    grid->addWidget(lblTitle[4], 2, 1, Qt::AlignCenter);
    grid->addWidget(lblTitle[6], 2, 2, Qt::AlignCenter);
    grid->addWidget(lblTitle[9], 2, 3, Qt::AlignCenter);
    grid->addWidget(lblTitle[5], 3, 1, Qt::AlignCenter);
    grid->addWidget(lblTitle[7], 3, 2, Qt::AlignCenter);
    grid->addWidget(lblTitle[10], 3, 3, Qt::AlignCenter);
    for (int m = 0; m < 13; ++m) {
        lblTotal[size_t(m)] = cell(controlName("lblTotal", m));
        lblPeak[size_t(m)] = cell(controlName("lblPeak", m));
        lblTotal[size_t(m)]->installEventFilter(this);
        lblPeak[size_t(m)]->installEventFilter(this);
        grid->addWidget(lblEqvHours[size_t(m + 1)], 4 + m, 0);
        grid->addWidget(lblTotal[size_t(m)], 4 + m, 1);
        grid->addWidget(lblPeak[size_t(m)], 4 + m, 2);
        if (m < 12) {
            lblPLF[size_t(m)] = cell(controlName("lblPLF", m));
            grid->addWidget(lblPLF[size_t(m)], 4 + m, 3);
        }
    }
    lblHours = cell(QStringLiteral("lblHours"));
    grid->addWidget(lblEqvHours[14], 17, 0);
    grid->addWidget(lblHours, 17, 1);
    grid->addWidget(lblTitle[8], 17, 2);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{cmdImport[0], cmdImport[4], cmdCoolHeat[0], cmdCoolHeat[1],
                                                       m_metricCheck, cmdImport[1]})
        buttons->addWidget(w);
    grid->addLayout(buttons, 18, 0, 1, 4);
    // Never laid out nor shown, but owned by the frame like every other control.
    lblEqvHours[0]->setParent(fraImport);
    lblEqvHours[0]->setVisible(false);

    // The one edit box, placed over the cell being edited.
    txtImport1 = named(new QLineEdit(fraImport), QStringLiteral("txtImport1"));
    txtImport1->setAlignment(Qt::AlignRight);
    txtImport1->setVisible(false);
    txtImport1->installEventFilter(this);

    for (int i = 0; i < 5; ++i)
        connect(cmdImport[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdImport_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(cmdCoolHeat[size_t(i)], &QPushButton::clicked, this,
                [this, i] { runHandler([this, i] { cmdCoolHeat_Click(i); }); });
    connect(m_metricCheck, &QCheckBox::toggled, this, [this] { runHandler([this] { MetricCheck_Click(); }); });
    connect(txtImport1, &QLineEdit::textChanged, this, [this] { txtImport1_Change(); });
}

void frmImport1::placeWindow()
{
    if (!m_main || !m_main->mdiArea())
        return;
    const QSize area = m_main->mdiArea()->size();
    const double w = area.width() * kTwips;
    const double h = area.height() * kTwips;
    // Wholly inside the area where it fits (the table may need more than the design
    // size), and never left of or above it.
    const QSize needed = sizeHint() * kTwips;
    const double right = w - std::max(kWidthTwips, needed.width()) - 30.0 * kTwips;
    const double bottom = h - std::max(kHeightTwips, needed.height()) - 30.0 * kTwips;
    const int left = int(std::lround(std::max(0.0, std::min(0.9 * w - 4720.0, right))));
    const int top = int(std::lround(std::max(0.0, std::min(h / 2.0 - kHeightTwips / 2.0 - 0.05 * h, bottom))));
    setChildPlacementTwips(this, QRect(left, top, kWidthTwips, kHeightTwips));
}

bool frmImport1::MetricCheck() const { return m_metricCheck->isChecked(); }
void frmImport1::setMetricCheck(bool metricUnits) { m_metricCheck->setChecked(metricUnits); }

void frmImport1::MetricCheck_Click() { ShowImportTable(); }

void frmImport1::Form_Activate()
{
    runUnlessRunning(m_activating, [this] {
        if (!m_main)
            return;
        m_main->setProjectCommandsEnabled(false);
        for (const char *name : {"Metric", "English"}) {
            if (auto *units = m_main->findChild<QAction *>(QString::fromLatin1(name))) {
                units->setEnabled(true);
                units->setChecked((name[0] == 'M') == MetricCheck());
            }
        }
    });
}

int frmImport1::shownMode() const { return cmdCoolHeat[0]->font().bold() ? 0 : 1; }

void frmImport1::InitializeImportVariables()
{
    // The spare month (12) is kept: only a column paste writes it and nothing reads it.
    for (int mode = 0; mode <= 1; ++mode) {
        for (int m = 0; m < 12; ++m) {
            m_table.totalLoads(m, mode) = 0.0;
            m_table.peakLoads(m, mode) = 0.0;
        }
        m_table.eqvHours(mode) = 0.0;
        m_table.yearTotal(mode) = 0.0;
        m_table.peakMax(mode) = 0.0;
    }
    m_table.importfileName.clear();
    m_table.fileType = 0;
    setBold(cmdCoolHeat[0], true);
    setBold(cmdCoolHeat[1], false);
    keepEditBox = false;
    publish();
}

void frmImport1::publish()
{
    for (int mode = 0; mode <= 1; ++mode) {
        for (int m = 0; m < 12; ++m) {
            tables.totalLoads(m, mode) = m_table.totalLoads(m, mode);
            tables.peakLoads(m, mode) = m_table.peakLoads(m, mode);
        }
        tables.yearTotal(mode) = m_table.yearTotal(mode);
        tables.peakMax(mode) = m_table.peakMax(mode);
        tables.eqvHours(mode) = m_table.eqvHours(mode);
    }
}

void frmImport1::ShowImportCaptions()
{
    fraImport->setTitle(localText(1502));
    cmdCoolHeat[0]->setText(localText(2839));
    cmdCoolHeat[1]->setText(localText(2840));
    lblTitle[0]->setText(localText(1503) + u':');
    lblTitle[1]->setText(localText(1504) + u':');
    for (int k = 1; k <= 12; ++k)
        lblEqvHours[size_t(k)]->setText(localText(5112 + k));
    lblEqvHours[13]->setText(localText(1506) + u':');
    lblEqvHours[14]->setText(localText(5125) + u':');
    cmdImport[4]->setText(localText(1505));
    cmdImport[0]->setText(localText(2833));
    cmdImport[1]->setText(localText(5126));
    lblTitle[4]->setText(localText(1511));
    lblTitle[6]->setText(localText(1512));
    lblTitle[8]->setText(localText(5111));
    lblTitle[9]->setText(localText(1509));
    lblTitle[10]->setText(localText(1510));
    m_table.importfileName = importfileName;
    m_table.fileType = qint16(fileType);
    lblTitle[2]->setText(importfileName.isEmpty() ? QStringLiteral(" ") : importfileName);
    lblTitle[3]->setText(fileType == 1       ? localText(1530) + u' ' + localText(1532)
                             : fileType == 2 ? localText(1530) + u' ' + localText(1531)
                                             : QStringLiteral(" "));

    const int j = shownMode();
    lblHours->setText(fmt(m_table.eqvHours(j), u"###0"));
    // The annual figures of the shown mode always follow its months.
    recomputeImportYear(m_table, j);
    publish();
    const int design = importDesignMonth(m_table, j);
    // The design month's load factor is what a transfer into the zones takes.
    if (m_main)
        m_main->state().import1TransferPLFm[size_t(j)] = importDesignLoadFactor(m_table, j);
    for (int m = 0; m < 12; ++m) {
        setBold(lblPLF[size_t(m)], m == design);
        lblPLF[size_t(m)]->setText(importMonthLoadFactorText(m_table, m, j));
    }
}

void frmImport1::ShowImportTable()
{
    if (!keepEditBox)
        txtImport1->setVisible(false);
    const int j = shownMode();
    recomputeImportYear(m_table, j);
    publish();
    const int design = importDesignMonth(m_table, j);
    // The window's own unit system, the one typed values are read in (the main window's
    // Units menu sets it while the window is active).
    const bool isMetric = MetricCheck();
    lblTitle[5]->setText(u'(' + localText(isMetric ? 5105 : 5109) + u')');
    lblTitle[7]->setText(u'(' + localText(isMetric ? 5104 : 2822) + u')');
    for (int m = 0; m < 12; ++m) {
        setBold(lblPeak[size_t(m)], m == design);
        setBold(lblPLF[size_t(m)], m == design);
        lblTotal[size_t(m)]->setText(
            fmt(importShownValue(ImportColumn::Total, m_table.totalLoads(m, j), isMetric), u"###0.0"));
        lblPeak[size_t(m)]->setText(
            fmt(importShownValue(ImportColumn::Peak, m_table.peakLoads(m, j), isMetric), u"###0.0"));
    }
    lblTotal[12]->setText(fmt(importShownValue(ImportColumn::Total, m_table.yearTotal(j), isMetric), u"###0.0"));
    lblPeak[12]->setText(fmt(importShownValue(ImportColumn::Peak, m_table.peakMax(j), isMetric), u"###0.0"));
}

void frmImport1::importFileChanged()
{
    // The new name and type show at the next redisplay (a Trane import into a zone makes
    // one at once); the window stays where it lies among the others.
}

void frmImport1::cmdCoolHeat_Click(int index)
{
    // The shell may have written its tables (a Trane import into a zone).
    for (int mode = 0; mode <= 1; ++mode) {
        for (int m = 0; m < 12; ++m) {
            m_table.totalLoads(m, mode) = tables.totalLoads(m, mode);
            m_table.peakLoads(m, mode) = tables.peakLoads(m, mode);
        }
        m_table.yearTotal(mode) = tables.yearTotal(mode);
        m_table.peakMax(mode) = tables.peakMax(mode);
        m_table.eqvHours(mode) = tables.eqvHours(mode);
    }
    if (index == 0 || index == 1) {
        const QColor c = index == 0 ? kCoolingCell : kHeatingCell;
        for (QLabel *l : lblTotal)
            paintCell(l, c);
        for (QLabel *l : lblPeak)
            paintCell(l, c);
        for (QLabel *l : lblPLF)
            paintCell(l, index == 0 ? kCoolingFactor : kHeatingFactor);
        paintCell(lblHours, c);
        paintCell(txtImport1, c);
        setBold(cmdCoolHeat[0], index == 0);
        setBold(cmdCoolHeat[1], index == 1);
    }
    ShowImportCaptions();
    ShowImportTable();
    if (index == 0 || index == 1)
        cmdCoolHeat[size_t(index)]->setFocus();
}

void frmImport1::cmdImport_Click(int index)
{
    runHandler([this, index] {
        const int j = shownMode();
        switch (index) {
        case 0:
        case 3:
            InitializeImportVariables();
            importfileName.clear();
            fileType = 0;
            ShowImportCaptions();
            ShowImportTable();
            if (index == 3) {
                // A clipboard without a line leaves the window cleared.
                pasteImportTable(m_table, pastedText(), MetricCheck());
                publish();
                setEditText(QString());
            }
            break;
        case 1:
            closeWindow();
            return;
        case 2:
            ReadImportFile();
            break;
        case 4:
            // The calculator opens (or comes forward) before it is filled.
            if (m_main) {
                m_main->mnuEqvHours_Click();
                m_main->TransferValuesFromImport1ToCalc(j);
            }
            return;
        default:
            return;
        }
        ShowImportCaptions();
        ShowImportTable();
        cmdCoolHeat_Click(0);
    });
}

void frmImport1::closeWindow()
{
    // The main window clears its record of the importer when the frame closes.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void frmImport1::ReadImportFile()
{
    const QString path = chooseImportFile();
    if (path.isEmpty())
        return;
    const qint16 type = traneImportType(path);
    if (type == 0) {
        report(localText(1508));
        return;
    }
    // The whole file is read before anything changes: a bad file leaves the table.
    const ReadResult<TraneLoads> read = readTraneLoads(path);
    if (!read.ok()) {
        report(read.outcome.message);
        return;
    }
    importfileName = QFileInfo(path).fileName();
    fileType = type;
    takeTraneLoads(m_table, *read.value, importfileName, type);
    publish();
}

QString frmImport1::chooseImportFile()
{
    const QString filter = qtFileDialogFilter(QLatin1String(kTraneFileFilter));
    QString selected = qtSelectedFileDialogFilter(QLatin1String(kTraneFileFilter), kTraneFileFilterIndex);
    return QFileDialog::getOpenFileName(this, QString(), programPath(QStringLiteral("/zones")), filter, &selected,
                                        QFileDialog::ReadOnly);
}

QString frmImport1::pastedText() { return QGuiApplication::clipboard()->text(); }

void frmImport1::runHandler(const std::function<void()> &handler)
{
    runGuarded(handler, [this](const QString &text) { report(text); });
}

void frmImport1::report(const QString &text)
{
    prompt(text, applicationTitle(), QMessageBox::Ok, QMessageBox::Warning, this);
}

// ---- editing the table

QLabel *frmImport1::editedLabel() const
{
    if (m_editMonth < 0)
        return nullptr;
    return m_editColumn == ImportColumn::Total ? lblTotal[size_t(m_editMonth)] : lblPeak[size_t(m_editMonth)];
}

void frmImport1::setEditText(const QString &text)
{
    const SettingUnitsScope guard(m_settingText);
    txtImport1->setText(text);
}

void frmImport1::openCell(ImportColumn column, int month)
{
    if (month < 0 || month > 11)
        return; // the annual row is not typed
    QLabel *target = column == ImportColumn::Total ? lblTotal[size_t(month)] : lblPeak[size_t(month)];
    m_editColumn = column;
    m_editMonth = month;
    paintCell(txtImport1, target->palette().color(QPalette::Window));
    txtImport1->setGeometry(target->geometry());
    QFont f = txtImport1->font();
    f.setPointSizeF(target->font().pointSizeF());
    f.setBold(target->font().bold());
    txtImport1->setFont(f);
    // Not guarded: the cell takes the value it shows, rounded as shown.
    txtImport1->setText(target->text());
    txtImport1_LostFocus();
    txtImport1->setVisible(true);
    txtImport1->raise();
    txtImport1->setFocus();
    txtImport1->selectAll();
}

void frmImport1::txtImport1_Change()
{
    if (m_settingText || m_editMonth < 0)
        return;
    runHandler([this] {
        const int j = shownMode();
        const TypedCell typed =
            storeTypedCell(m_table, m_editColumn, m_editMonth, j, txtImport1->text(), MetricCheck());
        if (typed.rewrite)
            setEditText(*typed.rewrite);
        // The cell shows what was typed; the annual figures follow when the box is left.
        editedLabel()->setText(txtImport1->text());
        publish();
    });
}

void frmImport1::txtImport1_LostFocus()
{
    runHandler([this] {
        const int j = shownMode();
        if (m_editMonth >= 0) {
            const auto &values = m_editColumn == ImportColumn::Total ? m_table.totalLoads : m_table.peakLoads;
            if (values(m_editMonth, j) == 0.0) {
                // A text that was not a number shows as the 0 it stored.
                const QString zero = fmt(0.0, u"###0.0");
                setEditText(zero);
                editedLabel()->setText(zero);
            }
        }
        recomputeImportYear(m_table, j);
        recomputeImportEqvHours(m_table, j);
        publish();
        const SettingUnitsScope keep(keepEditBox);
        ShowImportCaptions();
        ShowImportTable();
    });
}

void frmImport1::txtImport1_Enter()
{
    if (m_editMonth < 0)
        return;
    // Down the column; from December back to January.
    openCell(m_editColumn, m_editMonth == 11 ? 0 : m_editMonth + 1);
}

bool frmImport1::PasteImportColumn()
{
    if (m_editMonth < 0)
        return false;
    const QString text = pastedText();
    // One value is typed into the box; more fill the column. Both read the units shown.
    const QStringList lines = pastedLines(text);
    if (lines.size() == 1 && !lines.first().contains(u'\t')) {
        txtImport1->insert(lines.first());
        return true;
    }
    const int j = shownMode();
    if (!pasteImportColumn(m_table, m_editColumn, m_editMonth, j, text, MetricCheck()))
        return false;
    publish();
    ShowImportCaptions();
    ShowImportTable();
    setEditText(QString());
    return true;
}

bool frmImport1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int m = 0; m < 12; ++m) {
            if (watched == lblTotal[size_t(m)])
                openCell(ImportColumn::Total, m);
            else if (watched == lblPeak[size_t(m)])
                openCell(ImportColumn::Peak, m);
        }
    }
    if (watched == txtImport1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtImport1_Enter();
            return true;
        }
        // The column paste takes the clipboard in place of the box's own paste, which
        // would store the whole text as one (not a number) value.
        if (key->matches(QKeySequence::Paste)) {
            bool pasted = false;
            runHandler([this, &pasted] { pasted = PasteImportColumn(); });
            if (pasted)
                return true;
        }
    }
    if (watched == txtImport1 && event->type() == QEvent::FocusOut && m_editMonth >= 0)
        txtImport1_LostFocus();
    return QWidget::eventFilter(watched, event);
}

} // namespace quenlo
