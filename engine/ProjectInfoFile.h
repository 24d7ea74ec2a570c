#pragma once
// What every design kind's project file shares: the first line of a project or defaults
// file, and the project information block (lines 3 to 17 + n: project and designer names,
// the two dates, the client's address texts, the comment line count n and the comments).
//
// Texts are written on one line each, dates as #YYYY-MM-DD#, the count as a whole number.

#include "engine/ProjectInfo.h"

#include <QString>
#include <QStringList>

namespace quenlo {

// Line 1 of a project file and of a defaults file for a version text ("3.0").
QString projectFileHeader(const QString &versionText);
QString defaultsFileHeader(const QString &versionText);

// The lines a comment text spans: split at CR LF, LF or a lone CR. An empty text is one
// empty line. Written as the count and these lines, it reads back as the same lines.
QStringList commentLines(const QString &comments);

// A single-line field as it is written: each line break (CR LF, LF or CR) becomes one
// blank, so no field can move the ones after it.
QString oneLineText(const QString &text);

// The lines of the project information block, ready to be written as they are.
QStringList projectInfoLines(const ProjectInfo &info);

// Reads the block back through a design kind's own line reader, which reads a text line
// (text()), a date line (date()) and a whole number line (whole()), and throws naming the
// file and the line (fail()). The comments come back joined by CR LF; a count below 1 is
// refused.
template <class Reader>
ProjectInfo readProjectInfo(Reader &r)
{
    ProjectInfo info;
    info.projectName = r.text();
    info.designerName = r.text();
    info.currentDate = r.date();
    info.projectStartDate = r.date();
    for (QString *field : {&info.clientName, &info.addressLine1, &info.addressLine2, &info.city, &info.state, &info.zip,
                           &info.country, &info.phone, &info.fax, &info.email})
        *field = r.text();
    const int n = r.whole();
    if (n < 1)
        r.fail(QStringLiteral("the comment line count %1 is not a count of lines").arg(n));
    QStringList comments;
    for (int i = 0; i < n; ++i)
        comments << r.text();
    info.comments = comments.join(QStringLiteral("\r\n"));
    return info;
}

} // namespace quenlo
