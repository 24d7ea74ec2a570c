#pragma once
// The report database: a SQLite file Data/qnv.db under the program folder holding the
// zones of the last loads window printed, in three tables ("Project Table", "Zone Table",
// "Pump Table"). Every print rewrites it in one transaction; a failure leaves the rows of
// the previous print whole and comes back as a message, never as an exit.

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
    // Set (with ok) when a damaged database file was moved aside and a new one made: the
    // caller tells the user once, then goes on.
    QString notice;
    // Set (without ok) when the work was stopped through its progress: nothing to tell.
    bool cancelled = false;
    explicit operator bool() const { return ok; }
};

// The database file: programPath("Data/qnv.db").
QString reportDatabasePath();

// Opens the connection when it is not open, creating the folder, the file and the three
// tables (with the project row) when missing. A file that is not a sound database (cut
// short, overwritten) is kept beside it under a name saying it is damaged and a new one is
// made (the result's notice says so). A file that cannot be written (read only, full disk)
// is left alone: the message says so in plain words, with the driver's text as detail.
ReportDbResult OpenReportDatabase();

// Closes and reopens the connection, so that the next fill starts on the file as it is
// now (and on the current program folder).
ReportDbResult ResetReportRecordset();

// Rewrites the database from a loads window's zones: zoneListLines[i] is the text of
// zone i's line in the window's zone list. A database found damaged on the way is replaced
// as OpenReportDatabase does, and the fill made on the new one (notice set). Values go in English units, or converted to
// metric when metric is true, as text formatted with the user's decimal sign.
// progress is told each zone written; stopped, the fill is rolled back (the rows of the
// previous print stay) and the result is cancelled. With FillEnd::Hold the rows are not
// committed yet: they read back through this connection (readReportData) and become the
// last print only with commitReportFill; rollBackReportFill (or a reset) drops them.
enum class FillEnd { Commit, Hold };
ReportDbResult FillReportDatabase(const QList<Zone> &zones, const QStringList &zoneListLines, bool metric,
                                  const report::Progress &progress = {}, FillEnd end = FillEnd::Commit);
ReportDbResult commitReportFill();
void rollBackReportFill();

// Reads the project's zones (by Zone ID) with their pump rows, as the reports print them:
// each pump row goes to every zone row of its Zone ID, in the order the pumps are read.
ReportDbResult readReportData(report::Data &data);

// Runs the project command the design reports are bound to: how many rows "Project Table"
// holds (each prints the report's group band once). The notice is set when a damaged
// database was replaced on the way.
ReportDbResult readProjectRows(int &count);

// Closes the connection (tests, program end).
void closeReportDatabase();

// The name a damaged database file is kept under, beside it: qnv-damaged-<when>.db (a
// number added when that name is taken).
QString damagedDatabaseName(const QString &path, const QDateTime &when);

} // namespace quenlo
