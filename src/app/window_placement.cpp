#include "app/window_placement.h"

#include "board/board_layout.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace app {
namespace {

constexpr int Grip = 48;

bool reachableOn(const QRect &window, const QRect &screen)
{
    const QRect shared = window.intersected(screen);
    return window.top() >= screen.top() && shared.width() >= std::min(Grip, window.width())
           && shared.height() >= std::min(Grip, window.height());
}

// How far the window is from the screen: 0 when they overlap.
qint64 distance(const QRect &window, const QRect &screen)
{
    const qint64 dx = std::max<qint64>({0, qint64(screen.left()) - window.right(), qint64(window.left()) - screen.right()});
    const qint64 dy = std::max<qint64>({0, qint64(screen.top()) - window.bottom(), qint64(window.top()) - screen.bottom()});
    return dx * dx + dy * dy;
}

// Twips to pixels, rounded to the nearest pixel; any stored 32-bit value,
// kept within a range that window arithmetic cannot overflow.
int pixelsOf(qint32 twips)
{
    const qint64 t = twips;
    const qint64 half = board::layout::TwipsPerPixel / 2;
    const qint64 pixels = (t >= 0 ? t + half : t - half) / board::layout::TwipsPerPixel;
    return int(std::clamp<qint64>(pixels, -(1 << 24), 1 << 24));
}

int clampInto(int position, int length, int screenStart, int screenLength)
{
    if (length >= screenLength)
        return screenStart;
    return std::clamp(position, screenStart, screenStart + screenLength - length);
}

} // namespace

QPoint reachableTopLeft(QPoint topLeft, QSize size, const QList<QRect> &screens)
{
    const QRect window(topLeft, size);
    if (screens.isEmpty() || std::any_of(screens.begin(), screens.end(), [&](const QRect &s) { return reachableOn(window, s); }))
        return topLeft;
    const QRect *nearest = &screens.front();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens)
        if (const qint64 d = distance(window, screen); d < best) {
            best = d;
            nearest = &screen;
        }
    return {clampInto(topLeft.x(), size.width(), nearest->left(), nearest->width()),
            clampInto(topLeft.y(), size.height(), nearest->top(), nearest->height())};
}

QPoint reachableTopLeftTwips(QPoint topLeftTwips, QSize sizePixels)
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QPoint pixels(pixelsOf(topLeftTwips.x()), pixelsOf(topLeftTwips.y()));
    const QPoint placed = reachableTopLeft(pixels, sizePixels, screens);
    // A position that needs no move keeps its twips as stored.
    if (placed == pixels)
        return topLeftTwips;
    return {board::layout::toTwips(placed.x()), board::layout::toTwips(placed.y())};
}

} // namespace app
