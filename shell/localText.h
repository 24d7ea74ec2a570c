#pragma once
// The localised texts every window and the widget-free code take: a text that may be
// missing from a build, and whether the bound build's locale keeps the design fonts.

#include <QString>

namespace quenlo {

// GetLocalString(id), or an empty text when the bound build lacks the id, so that a
// window still opens with that one caption blank.
QString localText(int id);

// True when the bound build's locale marker (text 1101) is not ".": such locales show
// every window in the system GUI font. Also true with no build bound.
bool localeUsesSystemFont();

// The name of zone n in a zone list: text 2815 ("Zone"), a blank and n.
QString zoneListName(int n);

} // namespace quenlo
