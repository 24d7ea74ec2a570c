/*
 * A report window built around QPrintPreviewWidget. The widget asks for pages through
 * paintRequested, and paintPages draws the held Document with report::printDocument. It passes the
 * progress set by preparePages, or outside that call a Progress without callback that never stops.
 * prepareReport and showReport create the window, draw its pages once under progress, and delete
 * it when stopped. Print and Save as PDF each run under their own PrintProgress and show a warning
 * only for failures that were not cancelled.
 */
#include "reports/ReportPreview.h"

#include "engine/ownTexts.h"
#include "reports/PrintProgress.h"
#include "shell/localText.h"
#include "shell/prompts.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace quenlo {

ReportPreviewWindow::ReportPreviewWindow(report::Document doc, QWidget *parent)
    : QWidget(parent, Qt::Window), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_doc.layout.caption);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ReportToolBar"));
    auto add = [&](const char *name, const QString &text, auto slot) {
        QAction *a = bar->addAction(text, this, slot);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    add("PrintAction", localText(ownText::kPreviewPrint), &ReportPreviewWindow::print);
    add("SavePdfAction", localText(ownText::kPreviewSavePdf), &ReportPreviewWindow::saveAs);
    bar->addSeparator();

    m_view = new QPrintPreviewWidget(this);
    m_view->setObjectName(QStringLiteral("ReportPages"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewWindow::paintPages);
    add("ZoomInAction", localText(ownText::kPreviewZoomIn), [this] { m_view->zoomIn(); });
    add("ZoomOutAction", localText(ownText::kPreviewZoomOut), [this] { m_view->zoomOut(); });
    add("FitWidthAction", localText(ownText::kPreviewFitWidth), [this] { m_view->fitToWidth(); });
    bar->addSeparator();
    add("CloseAction", localText(ownText::kPreviewClose), &QWidget::close);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(m_view);
    resize(700, 800);
}

int ReportPreviewWindow::pageCount() const { return int(report::paginate(m_doc).size()); }

void ReportPreviewWindow::paintPages(QPrinter *printer)
{
    // Full page: drawing coordinates start at the paper edge, not at the printable margin.
    printer->setFullPage(true);
    // No callback, so this progress never stops and drawing always runs to the end.
    static const report::Progress untold;
    report::printDocument(m_doc, *printer, m_progress ? *m_progress : untold);
}

bool ReportPreviewWindow::preparePages(const report::Progress &progress)
{
    m_progress = &progress;
    m_view->updatePreview(); // drawn now, so showing the window draws nothing again
    // Cleared at once, so later repaints of the preview draw with untold and never touch the
    // caller's progress, which may no longer exist.
    m_progress = nullptr;
    return !progress.stopped();
}

void ReportPreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Set on this printer too, since paintPages only sets it on printers the preview hands over.
    printer.setFullPage(true);
    bool ok = false;
    {
        PrintProgress progress(this, windowTitle());
        // Cancelling also aborts the print job.
        progress.onCancel([&printer] { printer.abort(); });
        ok = report::printDocument(m_doc, printer, progress.progress());
        // A cancelled print returns without a message. The braces close the progress dialog before
        // any warning appears.
        if (progress.cancelled())
            return;
    }
    if (!ok)
        prompt(localText(ownText::kReportNotPrinted), windowTitle(), QMessageBox::Ok, QMessageBox::Warning, this);
}

bool ReportPreviewWindow::savePdf(const QString &path)
{
    QString error;
    {
        PrintProgress progress(this, windowTitle());
        if (report::writePdf(m_doc, path, &error, progress.progress()))
            return true;
        // A cancel leaves no message. Any other failure shows the error text that writePdf filled
        // in, after the progress dialog has closed.
        if (progress.cancelled())
            return false;
    }
    prompt(error, windowTitle(), QMessageBox::Ok, QMessageBox::Warning, this);
    return false;
}

void ReportPreviewWindow::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, localText(ownText::kPdfDialogTitle), QString(),
                                                      localText(ownText::kPdfFilter));
    if (!path.isEmpty())
        savePdf(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + ".pdf");
}

ReportPreviewWindow *prepareReport(report::Document doc, QWidget *parent, const report::Progress &progress)
{
    auto *window = new ReportPreviewWindow(std::move(doc), parent);
    if (window->preparePages(progress))
        return window;
    // The window was never shown, so it is deleted directly; WA_DeleteOnClose only acts when a
    // window closes.
    delete window;
    return nullptr;
}

ReportPreviewWindow *showReport(report::Document doc, QWidget *parent)
{
    ReportPreviewWindow *window = nullptr;
    {
        // The caption is copied here because doc is moved into prepareReport on the next lines.
        const QString title = doc.layout.caption;
        PrintProgress progress(parent, title);
        window = prepareReport(std::move(doc), parent, progress.progress());
    }
    // Shown only after the progress dialog's scope has closed.
    if (window)
        window->show();
    return window;
}

} // namespace quenlo
