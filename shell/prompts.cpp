#include "shell/prompts.h"

#include "platform/fileStamps.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace quenlo {

namespace {

QPointer<QWidget> &asking()
{
    static QPointer<QWidget> window;
    return window;
}

QMessageBox::StandardButton &askedDefault()
{
    static QMessageBox::StandardButton button = QMessageBox::NoButton;
    return button;
}

} // namespace

PromptHook &promptHook()
{
    static PromptHook hook;
    return hook;
}

QWidget *promptingWindow() { return asking(); }

QMessageBox::StandardButton promptDefaultButton() { return askedDefault(); }

QMessageBox::StandardButton prompt(const QString &text, const QString &title, QMessageBox::StandardButtons buttons,
                                   QMessageBox::Icon icon, QWidget *parent, QMessageBox::StandardButton defaultButton)
{
    const QString caption = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
    if (const PromptHook &hook = promptHook()) {
        const QPointer<QWidget> outer = asking();
        const QMessageBox::StandardButton outerDefault = askedDefault();
        asking() = parent;
        askedDefault() = defaultButton;
        const QMessageBox::StandardButton chosen = hook(text, caption, buttons, icon);
        asking() = outer;
        askedDefault() = outerDefault;
        return chosen;
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    box.exec();
    const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
    return chosen == QMessageBox::NoButton ? QMessageBox::Cancel : chosen;
}

bool mayReplaceFile(const FileStamps &stamps, const QString &path, QWidget *parent)
{
    if (!stamps.changedOnDisk(path))
        return true;
    return prompt(changedOnDiskQuestion(path), QString(), QMessageBox::Yes | QMessageBox::Cancel,
                  QMessageBox::Warning, parent)
        == QMessageBox::Yes;
}

} // namespace quenlo
