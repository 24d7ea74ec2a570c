#include "reports/LoadsReportDispatch.h"

#include "reports/PrintProgress.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportOptions.h"
#include "reports/ReportPreview.h"

#include "shell/prompts.h"

#include <QMessageBox>

namespace quenlo {

bool makeZoneReport(ZoneReportKind kind, const ZoneReportInput &input, report::Document &doc, QString *message,
                    QString *notice, const report::Progress &progress, FillEnd end)
{
    ReportDbResult result = FillReportDatabase(input.zones, input.zoneListLines, input.metric, progress, end);
    if (notice)
        *notice = result.notice;
    report::Data data;
    if (result)
        result = readReportData(data, progress);
    if (!result) {
        if (message)
            *message = result.message;
        return false;
    }
    doc = buildZoneReport(kind, input, data);
    return true;
}

ReportPreviewWindow *showZoneReport(QWidget *parent, ZoneReportKind kind, const ZoneReportInput &input)
{
    const QString title = reportText(2815) + QLatin1Char(' ') + reportText(9101);
    QString message;
    QString notice;
    ReportPreviewWindow *window = nullptr;
    {
        PrintProgress progress(parent, title);
        // The rows count as the last print only once the report is made: a print cancelled
        // while its pages are laid out leaves the database as it was.
        report::Document doc;
        if (makeZoneReport(kind, input, doc, &message, &notice, progress.progress(), FillEnd::Hold)) {
            window = prepareReport(std::move(doc), parent, progress.progress());
            // A file that refuses the commit keeps the last print's rows; the report, made
            // from the rows read back, shows all the same and the notice says so.
            if (const ReportDbResult committed = window ? commitReportFill() : ReportDbResult{};
                !committed.notice.isEmpty())
                notice += (notice.isEmpty() ? QString() : QStringLiteral("\n\n")) + committed.notice;
        }
        rollBackReportFill();
    }
    // A damaged database was replaced, or the rows went into the print's own database:
    // said once, and the print goes on.
    if (!notice.isEmpty())
        prompt(notice, title, QMessageBox::Ok, QMessageBox::Information, parent);
    if (!message.isEmpty())
        prompt(message, title, QMessageBox::Ok, QMessageBox::Warning, parent);
    if (window)
        window->show();
    return window;
}

ReportPreviewWindow *LoadsReportDispatch(QWidget *parent, const ZoneReportInput &input, int &printOption)
{
    printOption = frmZNOptions::ask(parent);
    if (printOption < 1 || printOption > 5)
        return nullptr;
    return showZoneReport(parent, static_cast<ZoneReportKind>(printOption), input);
}

} // namespace quenlo
