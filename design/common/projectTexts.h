#pragma once
// The texts of a project that reach its file, checked before a save: a text the code page
// of the files cannot hold would be written as another text, so the save is refused with
// a message that names the box holding it (or, for the zone file link, what to do).

#include "engine/ProjectInfo.h"

#include <QString>

namespace quenlo {

// The message for the first such text, in the order of the file; empty when the code page
// in use holds every one. The boxes are named by their captions on the Project
// Information page; the characters by visibleCharacters().
QString unwritableProjectText(const ProjectInfo &info, const QString &workingZoneDirectory,
                              const QString &workingZoneFile);

} // namespace quenlo
