#include "board/window_shape.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace {

// Pixels to leave out at the start of row y (0 = the outermost row) of a
// corner whose ellipse has half-axes a and b. A pixel stays when the ellipse,
// taken at the middle of its row, has already reached the pixel's left edge,
// so a 3 x 3 ellipse takes exactly the corner pixel.
int rowInset(int y, double a, double b)
{
    const double dy = (b - (y + 0.5)) / b;
    const double dx = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    return static_cast<int>(std::ceil(a - dx - 1e-9));
}

} // namespace

QRegion roundRectRegion(QSize size, int ellipseWidth, int ellipseHeight)
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    const int ew = std::min(std::abs(ellipseWidth), w);
    const int eh = std::min(std::abs(ellipseHeight), h);
    QRegion region(0, 0, w, h);
    if (ew < 2 || eh < 2)
        return region;

    const double a = ew / 2.0;
    const double b = eh / 2.0;
    for (int y = 0; y < eh / 2; ++y) {
        const int inset = rowInset(y, a, b);
        if (inset <= 0)
            continue;
        for (int row : {y, h - 1 - y}) {
            region -= QRegion(0, row, inset, 1);
            region -= QRegion(w - inset, row, inset, 1);
        }
    }
    return region;
}

} // namespace board
