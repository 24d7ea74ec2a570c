#pragma once
// What the linked design windows hold and do alike, written once over the records each
// kind names: the design inputs and results, their accessors, the design conditions that
// cross the loads link, and the project and defaults file steps. A window derives from
// DesignWindowOf<Traits> (keeping its own Q_OBJECT) and says through the hooks below what
// it does with the values a file holds.
//
// Traits names:
//   Inputs, Results, Project, Defaults  the records (Inputs with inletTemp, flowRate and
//                                       groundTemp)
//   Tower                               the supplemental tower state, NoTower without one
//   kPenalty, kLength                   (optional) the results' temperature penalty and
//                                       length by mode, for GetTemperaturePenalty / GetL
//   defaultsPath()                      the program folder's defaults file
//   loadProject(path), saveProject(path, project), loadDefaults(path, base),
//   saveDefaults(path, defaults)        the file module's functions (ReadResult / FileOutcome)
//   kDefaultsNotSaved                   a line added below the reason a defaults save
//                                       failed (empty: none)
//   kCheckTakenInletTemps               the inlet temperatures taken from the loads window
//                                       go through the Fluid page's focus-loss check

#include "design/common/fluidPage.h"
#include "design/common/linkedDesignWindow.h"
#include "design/common/projectTexts.h"
#include "engine/DataFile.h"
#include "platform/fileStamps.h"
#include "platform/textfile.h"
#include "shell/prompts.h"

#include <QFileInfo>
#include <QLatin1StringView>
#include <QMessageBox>
#include <QString>

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace quenlo {

class Quenlo;

// The Tower of a window without a supplemental tower.
struct NoTower
{ };

// The project file File > Open chose in the main window.
QString openedProjectPath(const Quenlo *main);

template <class Traits>
class DesignWindowOf : public LinkedDesignWindow
{
public:
    using Inputs = typename Traits::Inputs;
    using Results = typename Traits::Results;
    using Tower = typename Traits::Tower;
    using Project = typename Traits::Project;
    using Defaults = typename Traits::Defaults;

    // ---- DesignForm
    // Writes the project file (atomically); false, with the reason shown, when it failed.
    // A file changed on disk since this window read or wrote it is replaced only when the
    // user says so; Cancel leaves it and returns false (a cancelled save).
    bool saveQNVFile(const QString &path) override
    {
        const Project project = projectValues();
        // A text the files' code page cannot hold is named by its box, before the file's lines.
        if (const QString why
            = unwritableProjectText(project.info, project.workingZoneDirectory, project.workingZoneFile);
            !why.isEmpty())
            return reportFileStep(false, why);
        if (!mayReplaceFile(m_projectStamps, path, this))
            return false;
        const FileOutcome outcome = Traits::saveProject(path, project);
        if (outcome.ok())
            m_projectStamps.remember(path);
        return reportFileStep(outcome.ok(), outcome.message);
    }
    void replaceChosenFile(const QString &path) override { m_projectStamps.forget(path); }
    // Writes the program folder's defaults file from the design inputs; false, with the
    // reason shown, when it failed.
    bool saveINIFile() override
    {
        const FileOutcome outcome = Traits::saveDefaults(Traits::defaultsPath(), defaultsValues());
        if (outcome.ok())
            return true;
        // The project itself is saved; only new windows miss these inputs.
        QString text = outcome.message;
        if (const QLatin1StringView note(Traits::kDefaultsNotSaved); !note.isEmpty())
            text += QStringLiteral("\n\n") + note;
        return reportFileStep(false, text);
    }

    // ---- files
    // Reads a project file into the window and links it again to the loads window the
    // project names (re-opening its zone file there). A file that cannot be read whole
    // changes nothing: the error is shown and false returned.
    bool readProjectFile(const QString &path)
    {
        const ReadResult<Project> read = Traits::loadProject(path);
        if (!read.ok()) {
            message(read.outcome.message, QMessageBox::Warning);
            return false;
        }
        m_projectStamps.remember(path);
        applyProject(*read.value, path);
        return true;
    }
    // Reads the program folder's defaults file over the design inputs; false, with the
    // error shown and nothing changed, when it cannot be read whole.
    bool readINIFile()
    {
        const ReadResult<Defaults> read = Traits::loadDefaults(Traits::defaultsPath(), defaultsValues());
        if (!read.ok()) {
            message(read.outcome.message, QMessageBox::Warning);
            return false;
        }
        applyDefaults(*read.value);
        return true;
    }
    // The project and defaults files' values for the window's present state.
    virtual Project projectValues() const = 0;
    virtual Defaults defaultsValues() const = 0;

    // Every input and result of a new design; then the defaults file's design inputs when
    // the program folder holds one. True when no defaults file was read: the window's own
    // defaults stand, and the new window reads its boxes back (readBackShownInputs).
    bool setDesignDefaults()
    {
        resetToDefaults();
        return !QFileInfo(Traits::defaultsPath()).isFile() || !readINIFile();
    }

    // ---- design values
    const Inputs &inputs() const { return m_in; }
    // Takes a whole set of inputs (a file reader, a test), shows them on every page and
    // marks the results stale.
    void setInputs(const Inputs &inputs)
    {
        m_in = inputs;
        showAllPages();
        markResultsStale();
    }
    const Results &results() const { return m_results; }
    const Tower &tower() const requires(!std::is_same_v<Tower, NoTower>) { return m_tower; }

    double inletTemp(int mode) const { return m_in.inletTemp.at(std::size_t(mode)); }
    double flowRate() const { return m_in.flowRate; }
    double GetGroundTemp() const { return m_in.groundTemp; }
    double GetTemperaturePenalty(int i) const requires requires { Traits::kPenalty; }
    {
        return (m_results.*Traits::kPenalty).at(std::size_t(i));
    }
    double GetL(int i) const requires requires { Traits::kLength; }
    {
        return (m_results.*Traits::kLength).at(std::size_t(i));
    }

protected:
    DesignWindowOf(Quenlo *main, QWidget *parent, LinkStyle style = {}) : LinkedDesignWindow(main, parent, style) { }

    // The project File > Open chose, read whole before the window is built, so a file that
    // cannot be read opens no window (the error, thrown, reaches File > Open). Empty, path
    // untouched, for a window not opened so.
    std::optional<Project> readOpenedProject(QString &path)
    {
        if (!openCall())
            return std::nullopt;
        path = openedProjectPath(m_main);
        ReadResult<Project> read = Traits::loadProject(path);
        if (!read.ok())
            throw FileFormatError(read.outcome.message.toStdString());
        m_projectStamps.remember(path);
        return std::move(read.value);
    }

    LinkedConditions designConditions() const override { return {m_in.inletTemp, m_in.flowRate}; }
    void takeDesignConditions(const LinkedConditions &conditions) override
    {
        m_in.flowRate = conditions.flowRate;
        m_in.inletTemp = conditions.inletTemp;
        FluidPage &page = fluidPage();
        if constexpr (Traits::kCheckTakenInletTemps) {
            page.inletTempLostFocus(0);
            page.inletTempLostFocus(1);
        }
        page.showValues();
    }

    // ---- hooks
    // The inputs and results of a new window without the defaults file.
    virtual void resetToDefaults() = 0;
    // Takes a project read from path: names the window after the file, shows every page
    // and links the window again to the project's loads window.
    virtual void applyProject(const Project &project, const QString &path) = 0;
    // Takes the values a defaults file held (read over defaultsValues()).
    virtual void applyDefaults(const Defaults &defaults) = 0;
    // Every page's captions and values, under the guard.
    virtual void showAllPages() = 0;
    // A new window showing its built-in defaults: every input box, page by page in the
    // order the window shows them, takes the value read back from its shown text (a
    // metric window stores its defaults as rounded in metric, a pipe resistance as
    // computed from the shown diameters).
    virtual void readBackShownInputs() = 0;
    // The page that shows the design conditions.
    virtual FluidPage &fluidPage() const = 0;

    Inputs m_in;
    Results m_results;
    [[no_unique_address]] Tower m_tower{};

private:
    // What this window last read from or wrote to its project files.
    FileStamps m_projectStamps;
};

} // namespace quenlo
