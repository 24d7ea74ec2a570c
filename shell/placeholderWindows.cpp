#include "shell/placeholderWindows.h"

#include "shell/localUi.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace quenlo {

PlaceholderPanel::PlaceholderPanel(const QString &formName, int titleResource, QWidget *parent) : QWidget(parent)
{
    setObjectName(formName);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(localText(titleResource), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    // The calculators and the importer keep this caption; the main window gives the
    // others theirs.
    setWindowTitle(title->text());
    auto *note = new QLabel(QStringLiteral("This window is not available in this version of the program."), this);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setWordWrap(true);
    m_metricCheck = new QCheckBox(localText(1015), this);
    m_metricCheck->setObjectName(QStringLiteral("MetricCheck"));
    m_units = new QLabel(this);
    m_units->setObjectName(QStringLiteral("unitsLabel"));
    layout->addWidget(title);
    layout->addWidget(note);
    layout->addSpacing(12);
    layout->addWidget(m_metricCheck);
    layout->addWidget(m_units);
    layout->addStretch(1);
    showUnits(false);
    applyLocalFonts(this);
    resize(420, 260);
}

void PlaceholderPanel::showUnits(bool metric)
{
    m_units->setText(metric ? QStringLiteral("kW, °C, m, L/s") : QStringLiteral("kBtu/h, °F, ft, gpm"));
}

template <class Form>
bool PlaceholderWindow<Form>::MetricCheck() const
{
    return metricCheck()->isChecked();
}

template <class Form>
void PlaceholderWindow<Form>::setMetricCheck(bool metric)
{
    // A change of the check runs MetricCheck_Click through the toggled connection.
    metricCheck()->setChecked(metric);
}

template <class Form>
void PlaceholderWindow<Form>::connectMetricCheck(const std::function<void()> &onClick)
{
    QObject::connect(metricCheck(), &QCheckBox::toggled, this, [onClick](bool) { onClick(); });
}

template class PlaceholderWindow<DesignForm>;
template class PlaceholderWindow<LoadsForm>;
template class PlaceholderWindow<Import1Form>;
template class PlaceholderWindow<MetricForm>;

PlaceholderDesignWindow::PlaceholderDesignWindow(DesignKind kind, QWidget *parent)
    : PlaceholderWindow<DesignForm>(QLatin1String(designKindInfo(kind).formName), designKindInfo(kind).captionResource,
                                    parent),
      m_kind(kind)
{ }

PlaceholderLoadsWindow::PlaceholderLoadsWindow(const QString &formName, QWidget *parent)
    : PlaceholderWindow<LoadsForm>(formName, formName == QLatin1String("frmZoneManage") ? 1031 : 1030, parent),
      m_titleResource(formName == QLatin1String("frmZoneManage") ? 1031 : 1030)
{ }

} // namespace quenlo
