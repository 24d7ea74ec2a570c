#include "shell/help.h"

#include "platform/paths.h"
#include "shell/Quenlo.h"
#include "shell/frmBrowser.h"
#include "shell/prompts.h"
#include "tools_core/helpRegistry.h"

#include <QFileInfo>
#include <QMessageBox>

namespace quenlo {

namespace {

const QString kCaption = QStringLiteral("HTML Help Class");

void showWarning(const QString &text) { prompt(text, kCaption, QMessageBox::Ok, QMessageBox::Warning); }
void showInfo(const QString &text) { prompt(text, kCaption, QMessageBox::Ok, QMessageBox::Information); }

bool hasFolder(const QString &name) { return name.contains(u'/') || name.contains(u'\\'); }

QString bareName(const QString &path)
{
    return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

bool isValidHelpFile(const QString &name)
{
    if (isHelpFileName(name))
        return true;
    showWarning(name + QStringLiteral(" is not a valid HTML Help file."));
    return false;
}

} // namespace

QString helpPagePath(const QString &topic)
{
    const QString name = (topic.isEmpty() ? QStringLiteral("index") : topic) + QStringLiteral(".html");
    if (!isPlainBaseName(name))
        return QString();
    return findFileNoCase(programPath(QStringLiteral("/OnlineHelp")), name);
}

void showHelp(const QString &topic)
{
    HTMLHelp help;
    // Without the help pages the class's own check says which file is missing.
    const QString contents = helpPagePath();
    help.CHMFile = contents.isEmpty() ? programPath(QStringLiteral("/OnlineHelp/index.html")) : contents;
    if (contents.isEmpty()) {
        help.HHDisplayContents(nullptr);
        return;
    }
    const QString page = topic.isEmpty() ? QString() : helpPagePath(topic);
    if (page.isEmpty()) {
        help.HHDisplayContents(nullptr);
        return;
    }
    help.HHTopicURL = QFileInfo(page).fileName();
    help.HHDisplayTopicURL(nullptr);
}

// ---------------------------------------------------------------------------------------
// HTMLHelp

QString HTMLHelp::registrySettingsPath() { return programPath(QStringLiteral("/OnlineHelp/HTMLHelp.ini")); }

QString HTMLHelp::HHSetHelpFile(int intSelHelpFile)
{
    switch (intSelHelpFile) {
    case 1:
        return programPath(QStringLiteral("/Library.chm"));
    case 2:
        return QStringLiteral("Library.txt");
    default:
        return QString();
    }
}

bool HTMLHelp::checkHelpFile() { return isValidHelpFile(CHMFile) && EnsureFileExists(CHMFile); }

void HTMLHelp::display(const QString &page)
{
    Quenlo *main = Quenlo::instance();
    if (!main)
        return;
    m_window = main->openHelpWindow(page, CHMFile);
}

void HTMLHelp::HHDisplayContents(QWidget *)
{
    if (!checkHelpFile())
        return;
    display(CHMFile);
}

void HTMLHelp::HHDisplayTopicURL(QWidget *)
{
    if (!checkHelpFile())
        return;
    // The topic is a page beside the help file; nothing outside its folder is opened.
    const QString topic = HHTopicURL.section(u'#', 0, 0);
    if (!isPlainBaseName(topic)) {
        display(CHMFile);
        return;
    }
    const QString page = findFileNoCase(QFileInfo(CHMFile).absolutePath(), topic);
    display(page.isEmpty() ? CHMFile : page);
}

void HTMLHelp::HHClose()
{
    if (Quenlo *main = Quenlo::instance())
        main->closeHelpWindow();
    m_window = nullptr;
}

QWidget *HTMLHelp::HHWndHandle() const
{
    if (!m_window)
        showWarning(QStringLiteral("No HTML Help window handle to retrieve."));
    return m_window;
}

bool HTMLHelp::EnsureFileExists(QString &fileToFind)
{
    if (!hasFolder(fileToFind)) {
        HHCheckRegistry(fileToFind);
        fileToFind
            = m_regFileName.isEmpty() ? programPath(QStringLiteral("/") + fileToFind) : m_regFilePath + m_regFileName;
    }
    if (QFileInfo(fileToFind).isFile())
        return true;
    showWarning(QStringLiteral("The file ") + fileToFind + QStringLiteral(" does not exist.") + u'\n'
                + QStringLiteral("Please make sure the correct path and file name have been specified."));
    return false;
}

void HTMLHelp::HHCheckRegistry(const QString &fileToCheck)
{
    if (fileToCheck.isEmpty())
        return;
    m_regFileExists = false;
    if (!isValidHelpFile(fileToCheck))
        return;
    const HelpFileRegistry::Entry entry = HelpFileRegistry(registrySettingsPath()).check(fileToCheck);
    m_regFileName = entry.fileName;
    m_regFilePath = entry.folder;
    m_regFileExists = entry.exists;
}

void HTMLHelp::HHRegister(const QString &fileToRegister)
{
    if (fileToRegister.isEmpty() || !isValidHelpFile(fileToRegister))
        return;
    HHCheckRegistry(fileToRegister);
    if (!m_regFileName.isEmpty()) {
        showInfo(QStringLiteral("The file ") + fileToRegister + QStringLiteral(" is already registered.  ")
                 + QStringLiteral("HHRegister will not be run as no action need be taken."));
        return;
    }
    QString file = fileToRegister;
    if (!EnsureFileExists(file))
        return;
    HelpFileRegistry registry(registrySettingsPath());
    if (registry.registerFile(file, programFolder()) != HelpFileRegistry::Outcome::Done)
        showWarning(QStringLiteral("HTML Help Class: HHRegister Error"));
    HHCheckRegistry(bareName(file));
}

void HTMLHelp::HHUnRegister(const QString &fileToUnRegister)
{
    if (fileToUnRegister.isEmpty() || !isValidHelpFile(fileToUnRegister))
        return;
    HHCheckRegistry(fileToUnRegister);
    if (m_regFileName.isEmpty()) {
        showInfo(QStringLiteral("The file ") + fileToUnRegister + QStringLiteral(" is not registered.  ")
                 + QStringLiteral("HHUnRegister will not be run as no action need be taken."));
        return;
    }
    HelpFileRegistry(registrySettingsPath()).unregisterFile(fileToUnRegister);
    HHCheckRegistry(bareName(fileToUnRegister));
}

} // namespace quenlo
