#include "loads/frmImport1.h"

#include "engine/ModLoadsIO.h"
#include "shell/Quenlo.h"
#include "shell/localText.h"
#include "shell/prompts.h"
#include "shell/widgetHelpers.h"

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
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quenlo {

namespace {

const QColor kCoolingCell(224, 224, 255);
const QColor kHeatingCell(255, 208, 208);
const QColor kCoolingFactor(192, 192, 255);
const QColor kHeatingFactor(255, 160, 160);

void setBold(QWidget *w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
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
    InitializeImportVariables();
    ShowImportCaptions();
    cmdCoolHeat_Click(0);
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
    lblEqvHours[0]->setVisible(false);

    // The one edit box, placed over the cell being edited.
    txtImport1 = named(new QLineEdit(fraImport), QStringLiteral("txtImport1"));
    txtImport1->setAlignment(Qt::AlignRight);
    txtImport1->setVisible(false);
    txtImport1->installEventFilter(this);

    for (int i = 0; i < 5; ++i)
        connect(cmdImport[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdImport_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(cmdCoolHeat[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdCoolHeat_Click(i); });
    connect(m_metricCheck, &QCheckBox::toggled, this, [this] { MetricCheck_Click(); });
    connect(txtImport1, &QLineEdit::textChanged, this, [this] { editChanged(); });
}

bool frmImport1::MetricCheck() const { return m_metricCheck->isChecked(); }
void frmImport1::setMetricCheck(bool metricUnits) { m_metricCheck->setChecked(metricUnits); }

void frmImport1::MetricCheck_Click() { ShowImportTable(); }

int frmImport1::shownMode() const { return cmdCoolHeat[0]->font().bold() ? 0 : 1; }

void frmImport1::InitializeImportVariables()
{
    m_table = MonthlyLoadsTable{};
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
    lblTitle[2]->setText(importfileName);
    lblTitle[3]->setText(fileType == 1       ? localText(1530) + u' ' + localText(1532)
                             : fileType == 2 ? localText(1530) + u' ' + localText(1531)
                                             : QStringLiteral(" "));
}

void frmImport1::ShowImportTable()
{
    if (m_editMonth < 0)
        txtImport1->setVisible(false);
    const int j = shownMode();
    const bool isMetric = MetricCheck();
    lblTitle[5]->setText(isMetric ? QStringLiteral("(kWh)") : QStringLiteral("(MBtu)"));
    lblTitle[7]->setText(isMetric ? QStringLiteral("(kW)") : QStringLiteral("(MBtu/Hr)"));
    const int design = importDesignMonth(m_table, j);
    // The design month's load factor is what a transfer into the zones takes.
    if (m_main)
        m_main->state().import1TransferPLFm[size_t(j)] = importDesignLoadFactor(m_table, j);
    for (int m = 0; m < 12; ++m) {
        setBold(lblPeak[size_t(m)], m == design);
        setBold(lblPLF[size_t(m)], m == design);
        lblTotal[size_t(m)]->setText(
            fmt(importShownValue(ImportColumn::Total, m_table.totalLoads(m, j), isMetric), u"###0.0"));
        lblPeak[size_t(m)]->setText(
            fmt(importShownValue(ImportColumn::Peak, m_table.peakLoads(m, j), isMetric), u"###0.0"));
        lblPLF[size_t(m)]->setText(importMonthLoadFactorText(m_table, m, j));
    }
    lblTotal[12]->setText(fmt(importShownValue(ImportColumn::Total, m_table.yearTotal(j), isMetric), u"###0.0"));
    lblPeak[12]->setText(fmt(importShownValue(ImportColumn::Peak, m_table.peakMax(j), isMetric), u"###0.0"));
    lblHours->setText(fmt(m_table.eqvHours(j), u"###0"));
}

void frmImport1::importFileChanged()
{
    m_table.importfileName = importfileName;
    m_table.fileType = qint16(fileType);
    ShowImportCaptions();
}

void frmImport1::cmdCoolHeat_Click(int index)
{
    // The shell may have written its tables (a transfer into the importer).
    for (int mode = 0; mode <= 1; ++mode) {
        for (int m = 0; m < 12; ++m) {
            m_table.totalLoads(m, mode) = tables.totalLoads(m, mode);
            m_table.peakLoads(m, mode) = tables.peakLoads(m, mode);
        }
        m_table.yearTotal(mode) = tables.yearTotal(mode);
        m_table.peakMax(mode) = tables.peakMax(mode);
        m_table.eqvHours(mode) = tables.eqvHours(mode);
    }
    const QColor c = index == 0 ? kCoolingCell : kHeatingCell;
    for (QLabel *l : lblTotal)
        tint(l, c);
    for (QLabel *l : lblPeak)
        tint(l, c);
    for (QLabel *l : lblPLF)
        tint(l, index == 0 ? kCoolingFactor : kHeatingFactor);
    tint(lblHours, c);
    tint(txtImport1, c);
    setBold(cmdCoolHeat[0], index == 0);
    setBold(cmdCoolHeat[1], index == 1);
    ShowImportCaptions();
    ShowImportTable();
    cmdCoolHeat[size_t(index)]->setFocus();
}

void frmImport1::cmdImport_Click(int index)
{
    switch (index) {
    case 0:
    case 3:
        InitializeImportVariables();
        importfileName.clear();
        fileType = 0;
        if (index == 3 && !pasteImportTable(m_table, pastedText()))
            report(QStringLiteral("The clipboard holds no table to paste."));
        publish();
        break;
    case 1:
        close();
        return;
    case 2:
        ReadImportFile();
        break;
    default:
        return;
    }
    cmdCoolHeat_Click(0);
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
    return QFileDialog::getOpenFileName(this, QString(), QString(), filter, &selected);
}

QString frmImport1::pastedText() { return QGuiApplication::clipboard()->text(); }

void frmImport1::report(const QString &text)
{
    prompt(text, applicationTitle(), QMessageBox::Ok, QMessageBox::Warning, this);
}

// ---- editing the table

void frmImport1::startEdit(ImportColumn column, int month)
{
    if (m_editMonth >= 0)
        finishEdit();
    QLabel *target = column == ImportColumn::Total ? lblTotal[size_t(month)] : lblPeak[size_t(month)];
    m_editColumn = column;
    m_editMonth = month;
    m_settingText = true;
    txtImport1->setText(target->text());
    m_settingText = false;
    txtImport1->setGeometry(target->geometry());
    txtImport1->setVisible(true);
    txtImport1->raise();
    txtImport1->setFocus();
    txtImport1->selectAll();
}

void frmImport1::editChanged()
{
    if (m_settingText || m_editMonth < 0)
        return;
    const int j = shownMode();
    const TypedCell typed = storeTypedCell(m_table, m_editColumn, m_editMonth, j, txtImport1->text(), MetricCheck());
    if (typed.rewrite) {
        m_settingText = true;
        txtImport1->setText(*typed.rewrite);
        m_settingText = false;
    }
    recomputeImportYear(m_table, j);
    recomputeImportEqvHours(m_table, j);
    publish();
}

void frmImport1::finishEdit()
{
    m_editMonth = -1;
    txtImport1->setVisible(false);
    ShowImportTable();
}

bool frmImport1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int m = 0; m < 12; ++m) {
            if (watched == lblTotal[size_t(m)])
                startEdit(ImportColumn::Total, m);
            else if (watched == lblPeak[size_t(m)])
                startEdit(ImportColumn::Peak, m);
        }
    }
    if (watched == txtImport1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            finishEdit();
            return true;
        }
        if (key->matches(QKeySequence::Paste) && m_editMonth >= 0) {
            // A column of values from the clipboard, from this month down.
            const int month = m_editMonth;
            if (pasteImportColumn(m_table, m_editColumn, month, shownMode(), pastedText()))
                publish();
            finishEdit();
            return true;
        }
    }
    if (watched == txtImport1 && event->type() == QEvent::FocusOut && m_editMonth >= 0)
        finishEdit();
    return QWidget::eventFilter(watched, event);
}

} // namespace quenlo
