#pragma once
// The report database: a SQLite file Data/qnv.db under the program folder holding the
// zones of the last loads window printed, in three tables ("Project Table", "Zone Table",
// "Pump Table"). Every print rewrites it in one transaction; a failure leaves the rows of
// the previous print whole and never stops the print: a damaged or foreign file is kept
// aside and a new one made, and a file that takes no rows (read only, in use by another
// program, a folder in its place, a full disk) is left as it is while the print goes on
// with a database of its own in memory. Either way the result's notice says so, once.

#include "engine/Zone.h"
#include "reports/ReportEngine.h"
#include "reports/ReportProgress.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace quenlo {

struct ReportDbResult
{
    bool ok = true;
    QString message; // what went wrong, for the message box
    // Set (with ok) when a damaged or foreign database file was moved aside and a new one
    // made, or when the rows went into a database of the print's own: the caller tells the
    // user once, then goes on.
    QString notice;
    // Set (without ok) when the work was stopped through its progress: nothing to tell.
    bool cancelled = false;
    explicit operator bool() const { return ok; }
};

// The database file: programPath("Data/qnv.db").
QString reportDatabasePath();

// Opens the connection when it is not open, creating the folder, the file and the three
// tables (with the project row) when missing; a file that has them is only read. A file
// that is not a sound database (cut short, overwritten) or not the report database (a
// table without one of the report's columns, another program's tables) is kept beside it
// under a name saying it is damaged and a new one is made. A file that cannot be opened or
// written is left alone and the connection opens a database in memory instead. The
// result's notice tells which, in the build's language, with the driver's text as detail.
ReportDbResult OpenReportDatabase();

// Closes and reopens the connection, so that the next fill starts on the file as it is
// now (and on the current program folder).
ReportDbResult ResetReportRecordset();

// Rewrites the database from a loads window's zones: zoneListLines[i] is the text of
// zone i's line in the window's zone list. A database found damaged on the way is replaced
// as OpenReportDatabase does, and the fill made on the new one; a file that refuses the
// rows (read only, locked by another program's print, a full disk) is left with the last
// print's rows and the fill made in a database of its own (notice set either way). Values
// go in English units, or converted to metric when metric is true, as text formatted with
// the user's decimal sign.
// progress is told each zone written; stopped, the fill is rolled back (the rows of the
// previous print stay) and the result is cancelled. With FillEnd::Hold the rows are not
// committed yet: they read back through this connection (readReportData) and become the
// last print only with commitReportFill; rollBackReportFill (or a reset) drops them.
enum class FillEnd { Commit, Hold };
ReportDbResult FillReportDatabase(const QList<Zone> &zones, const QStringList &zoneListLines, bool metric,
                                  const report::Progress &progress = {}, FillEnd end = FillEnd::Commit);
// A commit the file refuses keeps the last print's rows in it: the result is ok (the report
// was made from the rows read back) with the notice that its rows were not kept.
ReportDbResult commitReportFill();
void rollBackReportFill();

// Reads the project's zones (by Zone ID) with their pump rows, as the reports print them:
// each pump row goes to every zone row of its Zone ID, in the order the pumps are read.
// progress is told each row read (report::Step::DatabaseRead); stopped, data is left as it
// was and the result is cancelled.
ReportDbResult readReportData(report::Data &data, const report::Progress &progress = {});

// Runs the project command the design reports are bound to: how many rows "Project Table"
// holds (each prints the report's group band once). The connection is reopened first, so
// that a file damaged since the last print is found. The notice is set when a damaged
// database was replaced on the way or the report's own database stood in for the file.
ReportDbResult readProjectRows(int &count);

// Closes the connection (tests, program end).
void closeReportDatabase();

// How long a statement waits for the file while another program writes it (another
// Quenlo's print holds it until its pages are drawn) before the print goes on without it.
inline constexpr int kReportDatabaseWait = 2000; // milliseconds
void setReportDatabaseWait(int milliseconds);
int reportDatabaseWait();

// Whether the connection is on a database of the print's own instead of the file.
bool reportDatabaseIsOwn();

// The name a damaged database file is kept under, beside it: qnv-damaged-<when>.db (a
// number added when that name is taken).
QString damagedDatabaseName(const QString &path, const QDateTime &when);

} // namespace quenlo
