#pragma once
// The pictures drawn into the main window's toolbar, the splash screen and the about box.

#include <QPixmap>

namespace quenlo {

// The twelve 16 x 16 pictures of the toolbar, index 0 to 11 in button order
// (New Borehole ... Metric-English Conversion). A null pixmap outside that range.
inline constexpr int kToolbarPictureCount = 12;
QPixmap toolbarPicture(int index);

// The product picture of the splash screen: a house over a vertical ground loop.
QPixmap productPicture(const QSize &size);

} // namespace quenlo
