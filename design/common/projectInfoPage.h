#pragma once
// The Project Information page of a design window (objectName INPage): the project's name,
// designer, dates, client, address and contacts, and the comments. It owns its controls
// and writes what is typed into the window's plain record, except while the window's
// settingUnits is set (the page is then showing the record).

#include "engine/ProjectInfo.h"

#include <QWidget>

#include <array>
#include <vector>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quenlo {

class ProjectInfoPage : public QWidget
{
public:
    // info and comments are the window's record; settingUnits its guard flag. All three
    // must outlive the page.
    ProjectInfoPage(ProjectInfo &info, QString &comments, bool &settingUnits, QWidget *parent = nullptr);

    // The captions and the record's values (line breaks of the comments shown as such).
    void showInformation();

protected:
    // Enter moves on to the next field; the comments box takes Enter as a new line.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ProjectInfo &m_info;
    QString &m_comments;
    bool &m_settingUnits;

    QGroupBox *m_frame = nullptr;            // INTitleFrame
    std::array<QLabel *, 14> m_labels{};     // texts 2902 to 2915
    std::array<QLineEdit *, 11> m_texts{};   // INProjectNameText ... INEmailText
    QDateEdit *m_date = nullptr;             // INDateDTPicker
    QDateEdit *m_startDate = nullptr;        // INStartDateDTPicker
    QPlainTextEdit *m_commentsBox = nullptr; // INCommentsRichTextBox
    std::vector<QWidget *> m_order;          // the fields in the order Enter walks them
};

} // namespace quenlo
