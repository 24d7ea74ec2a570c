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

    // Writes the report to a PDF file; false with the message shown when it fails.
    bool savePdf(const QString &path);

public slots:
    void print();
    void saveAs();

private:
    void paintPages(QPrinter *printer);

    report::Document m_doc;
    QPrintPreviewWidget *m_view = nullptr;
};

// Opens a report in a new preview window (deleted when closed) and returns it.
ReportPreviewWindow *showReport(report::Document doc, QWidget *parent = nullptr);

} // namespace quenlo
