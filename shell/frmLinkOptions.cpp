#include "shell/frmLinkOptions.h"

#include "shell/ShellState.h"
#include "shell/localUi.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quenlo {

namespace {

constexpr int kTwipsPerPixel = 15;

int pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

} // namespace

OptionDialog::OptionDialog(int &result, QWidget *mainWindow, const QString &formName, const QString &frameName,
                           const QString &promptName, const QString &optionName, const Texts &texts, QSize twips)
    : QDialog(mainWindow), m_result(result), m_main(mainWindow), m_texts(texts), m_size(twips)
{
    setObjectName(formName);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(frameName);
    m_optionRows = new QVBoxLayout(m_frame);
    m_prompt = new QLabel(m_frame);
    m_prompt->setObjectName(promptName);
    m_prompt->setWordWrap(true);
    m_optionRows->addWidget(m_prompt);
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(m_frame);
        option->setObjectName(optionName + u'_' + QString::number(i));
        m_optionRows->addWidget(option);
        m_options[std::size_t(i)] = option;
    }
    // The design state: the upper option selected.
    m_options[0]->setChecked(true);
    layout->addWidget(m_frame, 1);

    auto *buttons = new QHBoxLayout;
    m_select = new QPushButton(this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_select->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_select, &QPushButton::clicked, this, &OptionDialog::cmdSelect_Click);
    connect(m_cancel, &QPushButton::clicked, this, &OptionDialog::cmdCancel_Click);
}

void OptionDialog::load()
{
    applyLocalFonts(this);

    setWindowTitle(localText(m_texts.caption));
    m_frame->setTitle(localText(m_texts.frame));
    m_prompt->setText(localText(m_texts.prompt));
    m_options[0]->setText(localText(m_texts.option0));
    m_options[1]->setText(localText(m_texts.option1));
    m_select->setText(localText(2835));
    m_cancel->setText(localText(2861));

    if (m_result == 0 || m_result == 1)
        m_options[std::size_t(m_result)]->setChecked(true);

    const QSize size(pixels(m_size.width()), pixels(m_size.height()));
    resize(size);
    if (m_main) {
        // Centred across the main window, a tenth of its height above its middle.
        const QRect area = m_main->frameGeometry();
        const double left = area.x() + area.width() / 2.0 - size.width() / 2.0;
        const double top = area.y() + area.height() / 2.0 - size.height() / 2.0 - 0.1 * area.height();
        move(qRound(left), qRound(top));
    }
}

void OptionDialog::moveOptions(int twipsRight, int widthTwips)
{
    QMargins margins = m_optionRows->contentsMargins();
    margins.setLeft(margins.left() + pixels(twipsRight));
    m_optionRows->setContentsMargins(margins);
    for (QRadioButton *option : m_options)
        option->setFixedWidth(pixels(widthTwips));
}

void OptionDialog::cmdSelect_Click()
{
    for (int i = 0; i < 2; ++i)
        if (m_options[std::size_t(i)]->isChecked())
            m_result = i;
    accept();
}

void OptionDialog::cmdCancel_Click() { reject(); }

void OptionDialog::reject()
{
    // Cancel, Escape and the close box all mean the same: no choice made.
    m_result = kOptionCancelled;
    QDialog::reject();
}

void OptionDialog::setCommands(std::initializer_list<const char *> names, bool enabled)
{
    if (!m_main)
        return;
    for (const char *name : names)
        if (auto *action = m_main->findChild<QAction *>(QString::fromLatin1(name)))
            action->setEnabled(enabled);
}

OptionDialog::~OptionDialog()
{
    // A dialog that goes away without being closed gives the commands back all the same.
    if (m_shown && !m_unloaded)
        setCommands({"mnuFileSaveAs", "mnuFileSave", "tbrMain_7", "tbrMain_8"}, true);
}

void OptionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_shown = true;
    // Toolbar buttons 7 and 8 are Save Project and Print Project.
    setCommands({"tbrMain_7", "tbrMain_8", "mnuFilePrint", "mnuFilePrintSetup", "mnuFileSaveAs", "mnuFileSave"}, false);
}

void OptionDialog::done(int r)
{
    if (!m_unloaded) {
        m_unloaded = true;
        setCommands({"mnuFileSaveAs", "mnuFileSave", "tbrMain_7", "tbrMain_8"}, true);
    }
    QDialog::done(r);
}

// ---------------------------------------------------------------------------------------

frmLinkOptions::frmLinkOptions(int &LinkOption, QWidget *mainWindow)
    : OptionDialog(LinkOption, mainWindow, QStringLiteral("frmLinkOptions"), QStringLiteral("fraLinkOption"),
                   QStringLiteral("lblLinkSelect"), QStringLiteral("optLink"), {5145, 5147, 5146, 1030, 1031},
                   QSize(4035, 2925))
{
    load();
}

} // namespace quenlo
