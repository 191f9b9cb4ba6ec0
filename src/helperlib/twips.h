#pragma once
// Window and control geometry as the forms were drawn: in twips, 15 to the
// pixel at 96 dpi. Layout tables keep the drawings' figures so they can be
// checked against them; these functions give the pixels Qt lays out in.

#include <QRect>
#include <QtGlobal>

namespace twips {

inline constexpr int TwipsPerPixel = 15;

struct Rect {
    int left, top, width, height;
};

// Rounded to the nearest pixel, halves away from zero; any 32-bit value.
constexpr int toPixels(qint32 twips)
{
    const qint64 t = twips;
    return int((t >= 0 ? t + TwipsPerPixel / 2 : t - TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr QRect toPixels(const Rect &r)
{
    return {toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height)};
}

constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }

} // namespace twips
