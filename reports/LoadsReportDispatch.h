#pragma once
// Printing a loads window: ask which zone report, rewrite the report database from the
// window's zones, and open the chosen report in its own preview window.

#include "reports/ReportDatabase.h"
#include "reports/ZoneReports.h"

class QWidget;

namespace quenlo {

class ReportPreviewWindow;

// The loads window's Print: shows frmZNOptions over parent, stores its answer in
// printOption (the window's LOPrintOption; 0 after Cancel or the close box) and, for
// 1..5, fills the database and shows that report. Returns the report window, or nullptr
// when nothing was printed (cancelled, or a database failure, which is shown).
ReportPreviewWindow *LoadsReportDispatch(QWidget *parent, const ZoneReportInput &input, int &printOption);

// Fills the database from input and builds the report from the rows read back.
// False with a message when the database fails, or with none when progress stopped it; the
// report is then not built. notice gets what the user is told once when a damaged
// database was replaced or the rows went into a database of the print's own. end: whether the fill is committed or held (ReportDatabase.h).
bool makeZoneReport(ZoneReportKind kind, const ZoneReportInput &input, report::Document &doc, QString *message,
                    QString *notice = nullptr, const report::Progress &progress = {},
                    FillEnd end = FillEnd::Commit);

// makeZoneReport and a preview window, with a busy cursor and the progress dialog while
// they are made; a failure is shown in a message box over parent. nullptr when nothing is
// shown (a failure, or the user cancelled: the database then holds the last print's rows).
ReportPreviewWindow *showZoneReport(QWidget *parent, ZoneReportKind kind, const ZoneReportInput &input);

} // namespace quenlo
