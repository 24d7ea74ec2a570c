#pragma once
// The link lights: the row of small indicators a design window and its loads window show
// (imgLinkLight_0, imgLinkLight_1, ...), and the short runs of those lights while loads
// cross between the two windows.
//
// Light 0 is lit while a window is linked (a design window linked to the average block
// window lights 8 instead), light 6 while a loads window or a design window has no link;
// lights 2 and 4 flash while loads are pulled or pushed. The odd lights are never lit.
//
// The waits keep the program painting but take no clicks or keys, so nothing the user
// does can run in the middle of a transfer.

#include <QPixmap>

#include <span>

class QLabel;
class QWidget;

namespace quenlo {

// How long the lights stay lit, in seconds. Tests set them to 0.
struct LinkLightTiming
{
    double transferSeconds = 0.25;     // the pull or push of loads between the two windows
    double forwardStepSeconds = 0.03;  // one light of a run from light 0 to light 6
    double backwardStepSeconds = 0.05; // one light of a run from light 6 to light 0
};
LinkLightTiming &linkLightTiming();

// Waits `seconds` while the program keeps painting; no user input is handled meanwhile.
// A wait of 0 or less only lets the pending painting happen.
void linkLightWait(double seconds);

// The picture of light `index`.
QPixmap linkLightPicture(int index);

// A row holding lights.size() new lights named imgLinkLight_i, all hidden. The even lights
// take one place each from left to right; light 8 and the odd lights share the place of
// the even light before them, so the row keeps its width whatever is lit.
QWidget *newLinkLightRow(std::span<QLabel *> lights);

// Light `index` of `window` (its child named imgLinkLight_<index>), or null.
QWidget *linkLight(const QWidget *window, int index);
// Shows or hides a light; a window without that light is left alone.
void showLinkLight(const QWidget *window, int index, bool on);
// True when the light exists and is shown (in its window, whether or not that is on screen).
bool linkLightShown(const QWidget *window, int index);

// One run of the lights on one window: direction 0 lights 0, 2, 4 and 6 in turn for a
// forward step each, direction 1 lights 6, 4, 2 and 0 for a backward step each; any other
// direction does nothing. Afterwards the four lights are as they were. A window that
// lacks one of the four lights is left alone.
void AnimateLinkLights(QWidget *window, int direction);

} // namespace quenlo
