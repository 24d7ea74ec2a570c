#include "reports/LoadsReportDispatch.h"

#include "reports/ReportDatabase.h"
#include "reports/ReportOptions.h"
#include "reports/ReportPreview.h"

#include "shell/prompts.h"

#include <QMessageBox>

namespace quenlo {

bool makeZoneReport(ZoneReportKind kind, const ZoneReportInput &input, report::Document &doc, QString *message,
                    QString *notice)
{
    ReportDbResult result = FillReportDatabase(input.zones, input.zoneListLines, input.metric);
    if (notice)
        *notice = result.notice;
    report::Data data;
    if (result)
        result = readReportData(data);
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
    report::Document doc;
    QString message;
    QString notice;
    const bool made = makeZoneReport(kind, input, doc, &message, &notice);
    const QString title = reportText(2815) + QLatin1Char(' ') + reportText(9101);
    // A damaged database was replaced: said once, and the print goes on.
    if (!notice.isEmpty())
        prompt(notice, title, QMessageBox::Ok, QMessageBox::Information, parent);
    if (!made) {
        prompt(message, title, QMessageBox::Ok, QMessageBox::Warning, parent);
        return nullptr;
    }
    return showReport(std::move(doc), parent);
}

ReportPreviewWindow *LoadsReportDispatch(QWidget *parent, const ZoneReportInput &input, int &printOption)
{
    printOption = frmZNOptions::ask(parent);
    if (printOption < 1 || printOption > 5)
        return nullptr;
    return showZoneReport(parent, static_cast<ZoneReportKind>(printOption), input);
}

} // namespace quenlo
