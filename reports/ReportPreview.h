#pragma once
// The modeless window that shows a report: pages on screen, Print and Save as PDF. It
// holds its own copy of the report, so later prints never change a window already open.

#include "reports/ReportEngine.h"

#include <QWidget>

class QPrintPreviewWidget;
class QPrinter;

namespace quenlo {

class ReportPreviewWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPreviewWindow(report::Document doc, QWidget *parent = nullptr);

    const report::Document &document() const { return m_doc; }
    int pageCount() const;

    // Writes the report to a PDF file; false with the message shown when it fails, or
    // when the user cancelled it (no file left, an older one as it was).
    bool savePdf(const QString &path);

    // Draws the preview's pages now (the window not shown yet); false when progress was
    // stopped on the way.
    bool preparePages(const report::Progress &progress);

public slots:
    void print();
    void saveAs();

private:
    void paintPages(QPrinter *printer);

    report::Document m_doc;
    QPrintPreviewWidget *m_view = nullptr;
    const report::Progress *m_progress = nullptr; // while preparePages draws
};

// A new preview window (deleted when closed) with its pages drawn, not shown yet; nullptr
// when progress was stopped.
ReportPreviewWindow *prepareReport(report::Document doc, QWidget *parent, const report::Progress &progress);

// Opens a report in a new preview window (deleted when closed) and returns it; a busy
// cursor and the progress dialog while its pages are drawn, nullptr when cancelled.
ReportPreviewWindow *showReport(report::Document doc, QWidget *parent = nullptr);

} // namespace quenlo
