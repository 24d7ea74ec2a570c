#pragma once
// The program's help: HTML pages in the OnlineHelp folder of the program folder, shown in
// the main window's help window. index.html is the contents; each window has a topic
// page named after its form name ("frmDiffusivityCalc.html").

#include <QString>

class QWidget;

namespace quenlo {

class Quenlo;

// The help page for a topic ("" for the contents): OnlineHelp/<topic>.html, or
// OnlineHelp/index.html for the contents. Empty when the page is not there.
QString helpPagePath(const QString &topic = QString());

// Opens the help page of the topic in the help window (the contents when the topic has no
// page); without the contents page the help class names the missing file.
void showHelp(const QString &topic = QString());

// Drives the help window for one help file (a contents page). The caller sets CHMFile and
// calls a display command; a file that is not a help file or cannot be found is reported
// with a warning and nothing is shown.
class HTMLHelp
{
public:
    QString CHMFile;    // the help file: a path, or a bare name looked up in the list
    QString HHTopicURL; // a page beside the help file, for HHDisplayTopicURL
    QString HHWindow;   // kept for callers; the help window has one style only
    bool HHShowOnTop = false;

    // The help file's contents page; Index and Search show the contents too (the pages
    // have no index or search of their own).
    void HHDisplayContents(QWidget *callingForm);
    void HHDisplayIndex(QWidget *callingForm) { HHDisplayContents(callingForm); }
    void HHDisplaySearch(QWidget *callingForm) { HHDisplayContents(callingForm); }
    // The page HHTopicURL names, in the help file's folder.
    void HHDisplayTopicURL(QWidget *callingForm);
    // Closes the help window.
    void HHClose();
    // The help window the last display command opened; null (with a warning) when none.
    QWidget *HHWndHandle() const;

    // A bare name becomes the registered folder's file, else the program folder's; true
    // when the file is there (otherwise a warning says so).
    bool EnsureFileExists(QString &fileToFind);
    // Looks a help file up in the list of registered help files.
    void HHCheckRegistry(const QString &fileToCheck);
    QString HHRegFileName() const { return m_regFileName; }
    QString HHRegFilePath() const { return m_regFilePath; }
    bool HHRegFileExists() const { return m_regFileExists; }
    // Records a help file's folder under its bare name in the list, or removes it.
    void HHRegister(const QString &fileToRegister);
    void HHUnRegister(const QString &fileToUnRegister);
    // The help viewer is part of the program.
    bool HHInstalled() const { return true; }
    // The library help file: 1 its path in the program folder, 2 "Library.txt", else "".
    static QString HHSetHelpFile(int intSelHelpFile);

    // The settings file that holds the list of registered help files.
    static QString registrySettingsPath();

private:
    bool checkHelpFile();
    void display(const QString &page);

    QString m_regFileName;
    QString m_regFilePath;
    bool m_regFileExists = false;
    QWidget *m_window = nullptr;
};

} // namespace quenlo
