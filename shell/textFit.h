#pragma once
// Captions that fit their controls. The hand-placed layouts were drawn for English in one
// font; a translation or another font may need more room. fitCaptions() gives it: the
// control grows and what follows it in its row (or below a wrapped text) moves along, and
// the containers grow with it. captionFaults() names what still does not fit or overlaps.

#include <QSize>
#include <QStringList>

class QWidget;

namespace quenlo {

// The size a control needs to show its whole caption in its own font (a wrapped label:
// the height at its present width); an empty size for a control without a caption.
// Labels, buttons, check boxes, option buttons and frames have captions.
QSize captionNeed(const QWidget *control);

// Grows every hand-placed captioned control of window (one whose parent has no layout)
// to the room its caption needs, moving the controls that follow it and growing the
// containers, the window included, that no longer hold their controls. Controls that a
// layout places are left to it. Call it after the window's texts are set.
void fitCaptions(QWidget *window);

// Every tab bar of window shows all its tabs with their whole captions: no scroll
// arrows, no shortened captions; the window's minimum size then holds the whole bar.
void showWholeTabCaptions(QWidget *window);

// One line for each visible control of root whose caption does not fit (width or height),
// for each tab caption cut or pushed out of its bar, for each visible control cut by the
// edge of its container, and for each pair of visible controls of one container that
// overlap. Empty when all is well. checked, when given, counts the controls looked at.
QStringList captionFaults(const QWidget *root, int *checked = nullptr);

} // namespace quenlo
