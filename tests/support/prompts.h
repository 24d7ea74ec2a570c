#pragma once
// Answers the program's questions and messages in a test without a screen.

#include "shell/prompts.h"

#include <QStringList>

#include <utility>

namespace quenlo::test {

// The prompt hook of answerPromptsByWindow: prompts of a Window go to it, any other to
// the hook that was set before.
template <class Window>
struct PromptsByWindow
{
    PromptHook previous;

    QMessageBox::StandardButton operator()(const QString &text, const QString &title,
                                           QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) const
    {
        auto *window = dynamic_cast<Window *>(promptingWindow());
        if (!window)
            return previous ? previous(text, title, buttons, icon) : QMessageBox::Cancel;
        if (buttons == QMessageBox::Ok) {
            window->onMessage(text, icon);
            return QMessageBox::Ok;
        }
        return window->onQuestion(text, title, buttons, icon);
    }
};

// Hands every prompt a Window asks to that window: a message (buttons Ok) to its
// onMessage(text, icon), a question to its onQuestion(text, title, buttons, icon). The
// prompts of other windows still reach the hook set before (or are answered Cancel).
template <class Window>
void answerPromptsByWindow()
{
    if (promptHook().template target<PromptsByWindow<Window>>())
        return; // already in place
    promptHook() = PromptsByWindow<Window>{std::move(promptHook())};
}

// Records the text of every prompt in messages and answers it No (a message's Ok is not
// looked at). messages must outlive the hook.
inline void recordPromptsAnsweringNo(QStringList &messages)
{
    promptHook() = [&messages](const QString &text, const QString &, QMessageBox::StandardButtons, QMessageBox::Icon) {
        messages << text;
        return QMessageBox::No;
    };
}

} // namespace quenlo::test
