#pragma once
// What the user sees while a report is made, printed or saved: a busy cursor at once and,
// when the work has gone on for about a second, a progress dialog naming the step and how
// far it got, with Cancel. The windows keep painting meanwhile; no other input reaches
// them until the work ends.

#include "reports/ReportProgress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>

class QProgressDialog;
class QWidget;

namespace quenlo {

// Tests replace the dialog: every progress report of a print goes to the hook instead, and
// false from it cancels the work as Cancel would. Empty: the dialog.
using PrintProgressHook = std::function<bool(report::Step step, int done, int total)>;
PrintProgressHook &printProgressHook();

class PrintProgress
{
public:
    // title: the dialog's caption (the report's).
    PrintProgress(QWidget *parent, const QString &title);
    ~PrintProgress();
    PrintProgress(const PrintProgress &) = delete;
    PrintProgress &operator=(const PrintProgress &) = delete;

    // What the report code is handed; stopped once the user cancelled.
    const report::Progress &progress() const { return m_progress; }
    bool cancelled() const { return m_progress.stopped(); }

    // Called as well when the user cancels (a printer to abort, for one).
    void onCancel(std::function<void()> cancel) { m_onCancel = std::move(cancel); }

private:
    bool report(report::Step step, int done, int total);
    void showDialog();

    QPointer<QWidget> m_parent;
    QString m_title;
    QElapsedTimer m_started;
    QElapsedTimer m_sincePaint;
    QPointer<QProgressDialog> m_dialog;
    std::function<void()> m_onCancel;
    report::Progress m_progress;
};

// The text the progress dialog shows for a step ("Laying out the report: 12 of 2000 zones"),
// in the build's language.
QString printProgressText(report::Step step, int done, int total);

// The progress dialog, not shown yet: its caption, its Cancel in the build's language.
QProgressDialog *newPrintProgressDialog(QWidget *parent, const QString &title);

} // namespace quenlo
