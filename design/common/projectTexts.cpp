#include "design/common/projectTexts.h"

#include "engine/modResource.h"
#include "engine/ownTexts.h"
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
    QString text = localStringOrEmpty(caption == 0 ? ownText::kCountryBox : caption).trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

} // namespace

QString unwritableProjectText(const ProjectInfo &info, const QString &workingZoneDirectory,
                              const QString &workingZoneFile)
{
    const QString codePage = codePageDisplayName(textCodePage());
    // The texts are written as the code page writes them (ş for ș in Windows-1250).
    for (const InformationText &t : kTexts) {
        const QString outside = charactersNotWritten(info.*(t.field));
        if (!outside.isEmpty())
            return localStringOrEmpty(ownText::kProjectBoxOutsideCodePage)
                .arg(boxName(t.caption), visibleCharacters(outside), codePage);
    }
    // The zone file's name must read back as itself, or the project would look for another file.
    const QString outside = charactersOutsideCodePage(workingZoneDirectory + workingZoneFile);
    if (!outside.isEmpty()) {
        const QString zoneFile = QDir::toNativeSeparators(
            workingZoneDirectory.isEmpty() ? workingZoneFile : workingZoneDirectory + u'/' + workingZoneFile);
        return localStringOrEmpty(ownText::kProjectZoneFileOutsideCodePage)
            .arg(zoneFile, visibleCharacters(outside), codePage);
    }
    return {};
}

} // namespace quenlo
