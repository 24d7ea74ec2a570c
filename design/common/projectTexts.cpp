#include "design/common/projectTexts.h"

#include "engine/modResource.h"
#include "platform/codepage.h"

#include <QDir>

namespace quenlo {

namespace {

// The project information texts in the order of the file, with the caption of each box.
struct InformationText
{
    QString ProjectInfo::*field;
    int caption; // 0: no box shows it
};
const InformationText kTexts[] = {
    {&ProjectInfo::projectName, 2902}, {&ProjectInfo::designerName, 2903}, {&ProjectInfo::clientName, 2906},
    {&ProjectInfo::addressLine1, 2907}, {&ProjectInfo::addressLine2, 2908}, {&ProjectInfo::city, 2909},
    {&ProjectInfo::state, 2910},        {&ProjectInfo::zip, 2911},          {&ProjectInfo::country, 0},
    {&ProjectInfo::phone, 2912},        {&ProjectInfo::fax, 2913},          {&ProjectInfo::email, 2914},
    {&ProjectInfo::comments, 2915},
};

QString boxName(int caption)
{
    if (caption == 0)
        return QStringLiteral("Country");
    QString text = GetLocalString(caption).trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

} // namespace

QString unwritableProjectText(const ProjectInfo &info, const QString &workingZoneDirectory,
                              const QString &workingZoneFile)
{
    const QString codePage = codePageDisplayName(textCodePage());
    for (const InformationText &t : kTexts) {
        const QString outside = charactersOutsideCodePage(info.*(t.field));
        if (!outside.isEmpty())
            return QStringLiteral("The project was not saved: the %1 box holds %2, which %3 cannot hold. Replace "
                                  "or remove these characters and save again.")
                .arg(boxName(t.caption), visibleCharacters(outside), codePage);
    }
    const QString outside = charactersOutsideCodePage(workingZoneDirectory + workingZoneFile);
    if (!outside.isEmpty()) {
        const QString zoneFile = QDir::toNativeSeparators(
            workingZoneDirectory.isEmpty() ? workingZoneFile : workingZoneDirectory + u'/' + workingZoneFile);
        return QStringLiteral("The project was not saved: the name of its zone file, %1, holds %2, which %3 cannot "
                              "hold, so the project could not find the zones again. Save the zones under another "
                              "name (Save in the loads window, in a folder whose name holds none of these "
                              "characters), then save the project again.")
            .arg(zoneFile, visibleCharacters(outside), codePage);
    }
    return {};
}

} // namespace quenlo
