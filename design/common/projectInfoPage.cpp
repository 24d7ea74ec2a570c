#include "design/common/projectInfoPage.h"

#include "shell/localText.h"
#include "shell/widgetHelpers.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quenlo {

namespace {

// The text fields in the order of the page, with the record's member each one shows.
struct InformationField
{
    const char *box;
    QString ProjectInfo::*field;
};
const InformationField kInformationTexts[] = {
    {"INProjectNameText", &ProjectInfo::projectName},
    {"INDesignerNameText", &ProjectInfo::designerName},
    {"INClientNameText", &ProjectInfo::clientName},
    {"INAddressLine1Text", &ProjectInfo::addressLine1},
    {"INAddressLine2Text", &ProjectInfo::addressLine2},
    {"INCityText", &ProjectInfo::city},
    {"INStateText", &ProjectInfo::state},
    {"INZipText", &ProjectInfo::zip},
    {"INPhoneText", &ProjectInfo::phone},
    {"INFaxText", &ProjectInfo::fax},
    {"INEmailText", &ProjectInfo::email},
};
// The labels in caption order (texts 2902 to 2915).
const char *const kInformationLabels[] = {
    "INProjectNameLabel", "INDesignerNameLabel", "INDateLabel",         "INProjectStartDateLabel",
    "INClientNameLabel",  "INAddressLine1Label", "INAddressLine2Label", "INCityLabel",
    "INStateLabel",       "INZipLabel",          "INPhoneLabel",        "INFaxLabel",
    "INEmailLabel",       "INCommentsLabel",
};
constexpr int kFrameCaption = 2901;
constexpr int kFirstLabelCaption = 2902;

QDateEdit *newDatePicker(const QString &name)
{
    auto *picker = named(new QDateEdit, name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    picker->setMinimumDate(QDate(100, 1, 1));
    return picker;
}

} // namespace

ProjectInfoPage::ProjectInfoPage(ProjectInfo &info, QString &comments, bool &settingUnits, QWidget *parent)
    : QWidget(parent), m_info(info), m_comments(comments), m_settingUnits(settingUnits)
{
    setObjectName(QStringLiteral("INPage"));
    auto *v = new QVBoxLayout(this);
    m_frame = named(new QGroupBox, QStringLiteral("INTitleFrame"));
    v->addWidget(m_frame);
    auto *grid = new QGridLayout(m_frame);
    grid->setVerticalSpacing(3);

    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i] = newLabel(QString::fromLatin1(kInformationLabels[i]), Qt::AlignRight | Qt::AlignVCenter);
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        m_texts[i] = named(new QLineEdit, QString::fromLatin1(kInformationTexts[i].box));
        connect(m_texts[i], &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (!m_settingUnits)
                m_info.*(kInformationTexts[i].field) = text;
        });
    }
    m_date = newDatePicker(QStringLiteral("INDateDTPicker"));
    m_startDate = newDatePicker(QStringLiteral("INStartDateDTPicker"));
    m_commentsBox = named(new QPlainTextEdit, QStringLiteral("INCommentsRichTextBox"));
    m_commentsBox->setTabChangesFocus(true);

    // Page order: name, designer, the two dates, client, address, city, state, zip,
    // phone, fax, e-mail, comments.
    m_order = {m_texts[0], m_texts[1], m_date, m_startDate};
    for (std::size_t i = 2; i < m_texts.size(); ++i)
        m_order.push_back(m_texts[i]);
    m_order.push_back(m_commentsBox);
    for (std::size_t i = 0; i + 1 < m_order.size(); ++i) {
        QWidget *field = m_order[i];
        grid->addWidget(m_labels[i], static_cast<int>(i), 0);
        grid->addWidget(field, static_cast<int>(i), 1);
        field->installEventFilter(this);
        // A date picker's own text box receives the keys.
        if (auto *picker = qobject_cast<QDateEdit *>(field))
            for (QLineEdit *edit : picker->findChildren<QLineEdit *>())
                edit->installEventFilter(this);
    }
    const int last = static_cast<int>(m_order.size()) - 1;
    grid->addWidget(m_labels[static_cast<std::size_t>(last)], last, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_commentsBox, last, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(last, 1);

    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        if (!m_settingUnits)
            m_info.currentDate = date;
    });
    connect(m_startDate, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        if (!m_settingUnits)
            m_info.projectStartDate = date;
    });
    connect(m_commentsBox, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingUnits)
            m_comments = m_commentsBox->toPlainText();
    });
}

void ProjectInfoPage::showInformation()
{
    m_frame->setTitle(localText(kFrameCaption));
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(localText(kFirstLabelCaption + static_cast<int>(i)));
    const SettingUnitsScope guard(m_settingUnits);
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        m_texts[i]->setText(m_info.*(kInformationTexts[i].field));
    m_date->setDate(m_info.currentDate);
    m_startDate->setDate(m_info.projectStartDate);
    QString shown = m_comments;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    m_commentsBox->setPlainText(shown);
}

bool ProjectInfoPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (std::size_t i = 0; i + 1 < m_order.size(); ++i) {
                QWidget *field = m_order[i];
                if (watched == field || (watched->parent() == field && watched->isWidgetType())) {
                    m_order[i + 1]->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quenlo
