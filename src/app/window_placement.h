#pragma once
// Keeping a restored window within reach: a position saved on a larger or
// another arrangement of screens may lie off every screen there is now.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace app {

// Where a window of size with its top-left corner at topLeft goes, in pixels.
// It stays where it is while at least a grip of it (48 x 48 pixels, or the
// whole of a smaller window) lies on one of the screens with its top edge
// on that screen, so that it can be grabbed and moved; otherwise it moves
// onto the screen nearest to it, as far as needed to lie wholly on it (or at
// the screen's top left when it is larger than the screen).
QPoint reachableTopLeft(QPoint topLeft, QSize size, const QList<QRect> &screens);

// Where the window goes to lie wholly on the screen nearest to it (the one
// it overlaps most), moving as little as it can.
QPoint insideTopLeft(QPoint topLeft, QSize size, const QList<QRect> &screens);

// The two with the available areas of the screens there are now; the
// positions in twips, as the settings keep them.
QPoint reachableTopLeftTwips(QPoint topLeftTwips, QSize sizePixels);
QPoint insideTopLeftTwips(QPoint topLeftTwips, QSize sizePixels);

} // namespace app

#include <functional>

class QWidget;

namespace app {

// Moves a decorated window to topLeft (its frame's corner) once more when the
// window manager has put its frame around it: a move made before the frame
// is known places the window's inside there instead, off by the frame.
// fitInside: the position was fitted onto a screen without the frame, so the
// framed window is fitted again, lest its title bar push it off the bottom.
// place moves the window (QWidget::move unless given).
void moveAgainWhenFramed(QWidget &window, QPoint topLeft, bool fitInside, std::function<void(QPoint)> place = {});

} // namespace app
