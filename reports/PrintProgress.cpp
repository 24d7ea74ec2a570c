#include "reports/PrintProgress.h"

#include "engine/ownTexts.h"
#include "shell/localText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>

namespace quenlo {

namespace {

// Work shorter than this never shows the dialog; the busy cursor says enough.
constexpr int kDialogAfterMs = 1000;
// How often the windows get to paint while the work goes on.
constexpr int kPaintEveryMs = 50;

} // namespace

PrintProgressHook &printProgressHook()
{
    static PrintProgressHook hook;
    return hook;
}

QString printProgressText(report::Step step, int done, int total)
{
    switch (step) {
    case report::Step::DatabaseFill:
        return localText(ownText::kProgressDatabaseFill).arg(done).arg(total);
    case report::Step::DatabaseRead:
        return localText(9667).arg(done).arg(total);
    case report::Step::Layout:
        return total > 0 ? localText(ownText::kProgressLayout).arg(done).arg(total)
                         : localText(ownText::kProgressLayoutUncounted);
    case report::Step::Pages:
        return localText(ownText::kProgressPages).arg(done).arg(total);
    }
    return QString();
}

PrintProgress::PrintProgress(QWidget *parent, const QString &title)
    : m_parent(parent), m_title(title),
      m_progress([this](report::Step step, int done, int total) { return report(step, done, total); })
{
    m_started.start();
    m_sincePaint.start();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

PrintProgress::~PrintProgress()
{
    delete m_dialog.data();
    QGuiApplication::restoreOverrideCursor();
}

QProgressDialog *newPrintProgressDialog(QWidget *parent, const QString &title)
{
    auto *dialog = new QProgressDialog(parent);
    dialog->setObjectName(QStringLiteral("PrintProgressDialog"));
    dialog->setWindowTitle(title);
    // The build's own word: Qt has no Romanian one, and the dialog speaks the build's language.
    dialog->setCancelButtonText(localText(ownText::kProgressCancel));
    return dialog;
}

void PrintProgress::showDialog()
{
    auto *dialog = newPrintProgressDialog(m_parent, m_title);
    // The work runs inside the command that started it: nothing else may be clicked meanwhile.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumDuration(0);
    dialog->show();
    m_dialog = dialog;
    // The dialog takes clicks: the cursor says busy, not blocked.
    QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
}

bool PrintProgress::report(report::Step step, int done, int total)
{
    bool goOn = true;
    if (const PrintProgressHook &hook = printProgressHook()) {
        goOn = hook(step, done, total);
    } else if (m_sincePaint.elapsed() >= kPaintEveryMs) {
        if (!m_dialog && m_started.elapsed() >= kDialogAfterMs)
            showDialog();
        if (m_dialog) {
            m_dialog->setLabelText(printProgressText(step, done, total));
            m_dialog->setRange(0, std::max(total, 0)); // 0 of 0: a busy bar
            m_dialog->setValue(std::clamp(done, 0, std::max(total, 0)));
        }
        // Once the dialog is up its Cancel must reach us; it is modal, so nothing else can.
        QCoreApplication::processEvents(m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        m_sincePaint.restart();
        goOn = !(m_dialog && m_dialog->wasCanceled());
    }
    if (!goOn && m_onCancel)
        m_onCancel();
    return goOn;
}

} // namespace quenlo
