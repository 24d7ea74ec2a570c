#pragma once
// Stand-ins for the child windows that are not part of this build yet. Each implements
// the interface the shell reaches (DesignForm, LoadsForm, Import1Form or MetricForm) and
// switches units on its MetricCheck, so the main window works the same with them as with
// the real windows that replace them (see windowFactory.h).

#include "shell/DesignForm.h"
#include "shell/Import1Form.h"
#include "shell/LoadsForm.h"
#include "shell/MetricForm.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace quenlo {

// The widgets every stand-in shows: its title, a note, MetricCheck and the units in use.
class PlaceholderPanel : public QWidget
{
public:
    PlaceholderPanel(const QString &formName, int titleResource, QWidget *parent = nullptr);
    QCheckBox *metricCheck() const { return m_metricCheck; }
    void showUnits(bool metric);

private:
    QCheckBox *m_metricCheck;
    QLabel *m_units;
};

template <class Form>
class PlaceholderWindow : public PlaceholderPanel, public Form
{
public:
    PlaceholderWindow(const QString &formName, int titleResource, QWidget *parent = nullptr)
        : PlaceholderPanel(formName, titleResource, parent), m_formName(formName)
    {
        this->connectMetricCheck([this] { MetricCheck_Click(); });
    }
    QString formName() const override { return m_formName; }
    bool MetricCheck() const override;
    void setMetricCheck(bool metric) override;
    void MetricCheck_Click() override { showUnits(MetricCheck()); }

private:
    void connectMetricCheck(const std::function<void()> &onClick);
    QString m_formName;
};

class PlaceholderDesignWindow final : public PlaceholderWindow<DesignForm>
{
public:
    explicit PlaceholderDesignWindow(DesignKind kind, QWidget *parent = nullptr);
    DesignKind designKind() const override { return m_kind; }
    bool saveQNVFile(const QString &) override { return false; }
    bool saveINIFile() override { return false; }
    void Print_Click() override { }

private:
    DesignKind m_kind;
};

class PlaceholderLoadsWindow final : public PlaceholderWindow<LoadsForm>
{
public:
    // formName "frmZoneManage" (title 1031) or "frmAvgBlock" (title 1030).
    explicit PlaceholderLoadsWindow(const QString &formName, QWidget *parent = nullptr);
    int titleResource() const override { return m_titleResource; }

private:
    int m_titleResource;
};

using PlaceholderImport1Window = PlaceholderWindow<Import1Form>;
using PlaceholderToolWindow = PlaceholderWindow<MetricForm>;

} // namespace quenlo
