#pragma once
// The project information a design window keeps on its information page and hands to its
// loads window (and both hand to the reports).

#include <QDate>
#include <QString>

namespace quenlo {

struct ProjectInfo
{
    QString projectName;
    QString designerName;
    QDate currentDate;
    QDate projectStartDate;
    QString clientName;
    QString addressLine1;
    QString addressLine2;
    QString city;
    QString state;
    QString zip;
    QString country; // kept in the project file; no page shows it
    QString phone;
    QString fax;
    QString email;
    QString comments; // lines joined by CR LF once read from a file

    // Empties every text; both dates become today.
    void clear()
    {
        *this = ProjectInfo{};
        currentDate = projectStartDate = QDate::currentDate();
    }

    friend bool operator==(const ProjectInfo &, const ProjectInfo &) = default;
};

} // namespace quenlo
