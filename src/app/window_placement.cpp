/*
 * Decides where a restored window goes on the screens there are now, working in pixels, with twips
 * variants that convert on the way in and out. A position that leaves the window within reach is
 * kept; otherwise the best-ranked screen is chosen and each axis is clamped to it. A separate
 * timer step repeats the move once the window manager's frame is known.
 */
#include "app/window_placement.h"

#include "helperlib/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace app {
namespace {

constexpr int Grip = 48;

// A window whose top lies one pixel above the screen fails here even when nearly all of it shows.
// Taking the smaller of Grip and the window's own size lets a window 30 pixels high pass once its
// full height is visible.
bool reachableOn(const QRect &window, const QRect &screen)
{
    const QRect shared = window.intersected(screen);
    return window.top() >= screen.top() && shared.width() >= std::min(Grip, window.width())
           && shared.height() >= std::min(Grip, window.height());
}

// How far the window is from the screen: 0 when they overlap.
qint64 distance(const QRect &window, const QRect &screen)
{
    // QRect::right() is left + width - 1, so a window that ends just beside a screen scores 1, not
    // 0: right 99 against left 100 gives dx = 1.
    const qint64 dx = std::max<qint64>({0, qint64(screen.left()) - window.right(), qint64(window.left()) - screen.right()});
    const qint64 dy = std::max<qint64>({0, qint64(screen.top()) - window.bottom(), qint64(window.top()) - screen.bottom()});
    return dx * dx + dy * dy;
}

// Twips to pixels for any stored 32-bit value, kept within a range that
// window arithmetic cannot overflow.
int pixelsOf(qint32 stored)
{
    return std::clamp(twips::toPixels(stored), -(1 << 24), 1 << 24);
}

int clampInto(int position, int length, int screenStart, int screenLength)
{
    // Returning early also keeps std::clamp's bounds in order. Past it, position 1900 with length
    // 400 on a screen 1920 wide starting at 0 becomes 1520.
    if (length >= screenLength)
        return screenStart;
    return std::clamp(position, screenStart, screenStart + screenLength - length);
}

} // namespace

QPoint insideTopLeft(QPoint topLeft, QSize size, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return topLeft;
    const QRect window(topLeft, size);
    const QRect *nearest = &screens.front();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        // Overlapping screens rank by how much of the window they hold.
        const QRect shared = window.intersected(screen);
        // An overlap ranks as its negated area, below any distance: 70 x 100 shared pixels give
        // -7000 and beat 30 x 100 at -3000. Equal ranks keep the earlier screen.
        const qint64 rank = shared.isEmpty() ? distance(window, screen) : -qint64(shared.width()) * shared.height();
        if (rank < best) {
            best = rank;
            nearest = &screen;
        }
    }
    return {clampInto(topLeft.x(), size.width(), nearest->left(), nearest->width()),
            clampInto(topLeft.y(), size.height(), nearest->top(), nearest->height())};
}

QPoint reachableTopLeft(QPoint topLeft, QSize size, const QList<QRect> &screens)
{
    const QRect window(topLeft, size);
    if (std::any_of(screens.begin(), screens.end(), [&](const QRect &s) { return reachableOn(window, s); }))
        return topLeft;
    return insideTopLeft(topLeft, size, screens);
}

namespace {

QList<QRect> availableScreens()
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    return screens;
}

// A position that needs no move keeps its twips as stored.
QPoint inTwips(QPoint storedTwips, QPoint storedPixels, QPoint placed)
{
    // applyStored takes any difference from the stored twips as a panel brought back, so an
    // unmoved window must return the very same value, not one rounded through pixels.
    if (placed == storedPixels)
        return storedTwips;
    return {twips::toTwips(placed.x()), twips::toTwips(placed.y())};
}

} // namespace

QPoint reachableTopLeftTwips(QPoint topLeftTwips, QSize sizePixels)
{
    const QPoint pixels(pixelsOf(topLeftTwips.x()), pixelsOf(topLeftTwips.y()));
    return inTwips(topLeftTwips, pixels, reachableTopLeft(pixels, sizePixels, availableScreens()));
}

QPoint insideTopLeftTwips(QPoint topLeftTwips, QSize sizePixels)
{
    const QPoint pixels(pixelsOf(topLeftTwips.x()), pixelsOf(topLeftTwips.y()));
    return inTwips(topLeftTwips, pixels, insideTopLeft(pixels, sizePixels, availableScreens()));
}

} // namespace app

#include <QPointer>
#include <memory>
#include <QTimer>
#include <QWidget>

namespace app {

void moveAgainWhenFramed(QWidget &window, QPoint topLeft, bool fitInside, std::function<void(QPoint)> place)
{
    if (!place)
        place = [&window](QPoint to) { window.move(to); };
    // The frame comes with the window manager's answer, which a loaded
    // machine may take seconds to give; checked every 50 ms for 10 s.
    auto *timer = new QTimer(&window);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, &window, [timer, tries, target = QPointer<QWidget>(&window), topLeft,
                                                        fitInside, place] {
        // The two corners coincide until a frame is known. A window that never gets one is not
        // moved here, and the timer ends on its 201st tick.
        const bool framed = target && target->frameGeometry().topLeft() != target->geometry().topLeft();
        const QPoint wanted =
            framed && fitInside ? insideTopLeft(topLeft, target->frameGeometry().size(), availableScreens()) : topLeft;
        if (framed && target->pos() != wanted)
            place(wanted);
        if (framed || ++*tries > 200)
            timer->deleteLater();
    });
    timer->start(50);
}

} // namespace app
