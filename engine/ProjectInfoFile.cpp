#include "engine/ProjectInfoFile.h"

#include "platform/textfile.h"

#include <QRegularExpression>

namespace quenlo {

namespace {

const QRegularExpression &lineBreak()
{
    static const QRegularExpression re(QStringLiteral("\r\n|\n|\r"));
    return re;
}

} // namespace

QString projectFileHeader(const QString &versionText)
{
    return QStringLiteral("Quenlo Data File Version ") + versionText;
}

QString defaultsFileHeader(const QString &versionText)
{
    return QStringLiteral("Quenlo Initialization File Version ") + versionText;
}

QStringList commentLines(const QString &comments) { return comments.split(lineBreak()); }

QString oneLineText(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString single = text;
    single.replace(lineBreak(), QStringLiteral(" "));
    return single;
}

QStringList projectInfoLines(const ProjectInfo &info)
{
    QStringList lines;
    lines << oneLineText(info.projectName) << oneLineText(info.designerName) << writeItemDate(info.currentDate)
          << writeItemDate(info.projectStartDate);
    for (const QString *field : {&info.clientName, &info.addressLine1, &info.addressLine2, &info.city, &info.state,
                                 &info.zip, &info.country, &info.phone, &info.fax, &info.email})
        lines << oneLineText(*field);
    const QStringList comments = commentLines(info.comments);
    lines << QString::number(comments.size());
    lines << comments;
    return lines;
}

} // namespace quenlo
