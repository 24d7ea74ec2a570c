#pragma once
// The two small modal choices of the main window: which loads window a design window is
// linked to (frmLinkOptions, answer in LinkOption) and, for a loads window's Transfer
// button, which of two alternatives is meant (frmTransferOptions, answer in
// TransferOption). They are twins: a frame with a prompt and two options, Select and
// Cancel.
//
// The answer goes into the result member the dialog was given: the index of the option
// selected at Select (left alone when none is), kOptionCancelled at Cancel, at Escape and
// when the dialog is closed by its close box. On entry the member presets the options
// (0 or 1; any other value keeps option 0). While the dialog is up the main window's
// Save, Save As, Print and Print Setup and the Save and Print toolbar buttons are off;
// when it closes Save, Save As and the two buttons come back, while Print and Print Setup
// wait for the next design window to become active.

#include <QDialog>
#include <QPointer>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace quenlo {

class OptionDialog : public QDialog
{
    Q_OBJECT
public:
    // The frame, the prompt and the two options, for a caller that words them its own way.
    QGroupBox *frame() const { return m_frame; }
    QLabel *prompt() const { return m_prompt; }
    QRadioButton *option(int i) const { return m_options.at(std::size_t(i)); }
    QPushButton *cmdSelect() const { return m_select; }
    QPushButton *cmdCancel() const { return m_cancel; }

    void cmdSelect_Click();
    void cmdCancel_Click();
    // Moves both options `twipsRight` to the right and makes them `widthTwips` wide.
    void moveOptions(int twipsRight, int widthTwips);

    void reject() override;
    ~OptionDialog() override;

protected:
    struct Texts
    {
        int caption;
        int frame;
        int prompt;
        int option0;
        int option1;
    };
    // result: the main window's member; mainWindow: the main window whose commands the
    // dialog turns off while it is up and that it is centred on (null: none).
    OptionDialog(int &result, QWidget *mainWindow, const QString &formName, const QString &frameName,
                 const QString &promptName, const QString &optionName, const Texts &texts, QSize twips);

    // The rest of the load, after the subclass set its design fonts: the locale's font,
    // the captions, the preset, the size and the place.
    void load();

    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void setCommands(std::initializer_list<const char *> names, bool enabled);

    int &m_result;
    QPointer<QWidget> m_main;
    Texts m_texts;
    QSize m_size;
    bool m_shown = false;
    bool m_unloaded = false;
    QGroupBox *m_frame = nullptr;
    QVBoxLayout *m_optionRows = nullptr;
    QLabel *m_prompt = nullptr;
    std::array<QRadioButton *, 2> m_options{};
    QPushButton *m_select = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Which loads window to link to: option 0 "Average Block Loads", option 1 "Zone Manager".
class frmLinkOptions : public OptionDialog
{
    Q_OBJECT
public:
    frmLinkOptions(int &LinkOption, QWidget *mainWindow);
};

} // namespace quenlo
