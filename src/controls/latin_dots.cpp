#include "controls/latin_dots.h"

#include <QFontDatabase>
#include <QHash>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace controls {

namespace {

// Capitals and descenders: the letters that reach highest and lowest.
const QString TallestLetters = QStringLiteral("HÅbdgjpqy|");

// The largest pixel size whose capitals and descenders fit the rows. The
// face's own line height includes room for Japanese glyphs that Latin text
// never uses, so the ink decides, not the metrics.
int fittingPixelSize(QFont font)
{
    for (int pixels = 2 * kCellDots; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).tightBoundingRect(TallestLetters).height() <= kCellDots)
            return pixels;
    }
    return 7;
}

// The face and its fitting size are found once per face and weight: the
// search measures a dozen sizes, far more than drawing a name costs.
QFont latinFont(GlyphFace face, bool bold)
{
    static QHash<int, QFont> fonts;
    const int key = int(face) * 2 + int(bold);
    if (const auto it = fonts.constFind(key); it != fonts.constEnd())
        return *it;
    QFont font(latinFamilyFor(face));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setBold(bold);
    font.setPixelSize(fittingPixelSize(font));
    return *fonts.insert(key, font);
}

} // namespace

QString latinFamilyFor(GlyphFace face)
{
    const QStringList installed = QFontDatabase::families();
    const QString preferred = face == GlyphFace::Mincho ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAPGothic");
    if (installed.contains(preferred))
        return preferred;
    QFont fallback;
    fallback.setStyleHint(face == GlyphFace::Mincho ? QFont::Serif : QFont::SansSerif);
    return fallback.defaultFamily();
}

LatinDots renderLatinDots(const QString &text, GlyphFace face, bool bold)
{
    LatinDots dots;
    if (text.isEmpty())
        return dots;
    const QFont font = latinFont(face, bold);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    if (width <= 0)
        return dots;
    QImage image(width, kCellDots, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The tallest letters' ink from the first row to the last.
        const QRect ink = metrics.tightBoundingRect(TallestLetters);
        painter.drawText(0, -ink.top() + (kCellDots - ink.height()) / 2, text);
    }
    dots.columns.resize(std::size_t(width));
    for (int y = 0; y < kCellDots; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qGray(line[x]) == 0)
                dots.columns[std::size_t(x)].set(std::size_t(y));
    }
    return dots;
}

} // namespace controls
