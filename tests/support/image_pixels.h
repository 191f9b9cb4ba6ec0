#pragma once
// Reading colours back from rendered windows and screenshots.

#include <QImage>
#include <QRect>

namespace testing_support {

// How many pixels of area show colour exactly (alpha ignored).
inline int pixelsOf(const QImage &image, const QRect &area, QRgb colour)
{
    const QRect inside = area & image.rect();
    int n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace testing_support
