#pragma once
// The one way every window asks a question or shows a message. Tests replace the hook to
// answer without a screen; an empty hook shows the real box.

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace quenlo {

class FileStamps;

// A message has the buttons QMessageBox::Ok; a question any others. Returns the button
// chosen (Cancel when the box was closed otherwise).
using PromptHook = std::function<QMessageBox::StandardButton(
    const QString &text, const QString &title, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon)>;
PromptHook &promptHook();
// While the hook answers: the window that asked (the parent given to prompt()); a test
// double tells its own questions from another window's by it.
QWidget *promptingWindow();
// While the hook answers: the button Enter chooses, as given to prompt() (NoButton: the
// box's own choice, its first accepting button).
QMessageBox::StandardButton promptDefaultButton();

// Asks through the hook, or a real box over parent. Empty title: the program's title.
QMessageBox::StandardButton prompt(const QString &text, const QString &title, QMessageBox::StandardButtons buttons,
                                   QMessageBox::Icon icon, QWidget *parent = nullptr,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Before a save replaces a file the window read or wrote: when the file changed on disk
// since, asks whether to replace it. False (Cancel): the file stays as it is and the save
// counts as cancelled. True when nothing changed or the user chose to replace it.
bool mayReplaceFile(const FileStamps &stamps, const QString &path, QWidget *parent);

} // namespace quenlo
