#include "dot_glyph.h"

#include "helperlib/cp932.h"
#include "helperlib/japanese_fonts.h"

#include <QPainter>

#include <cmath>

namespace controls {

namespace {

// Lowest kanji code: codes from 0x8140 up to here are symbols, full-width
// digits and letters, kana, Greek and Cyrillic.
constexpr qint16 kFirstKanji = qint16(0x889F);
// Full-width ０ to ９ and Ａ to ｚ.
constexpr qint16 kFirstFullWidthAlnum = qint16(0x824F);
constexpr qint16 kLastFullWidthAlnum = qint16(0x829A);

// The Windows Japanese faces have their baseline at 1760/2048 of the em
// below the top of the line. Placing it there for every face keeps a glyph
// on the same dot rows whichever Japanese face is installed; the faces'
// own ascents differ by up to two pixels at this size.
constexpr double kBaselineRatio = 1760.0 / 2048.0;

} // namespace

QString substituteCellText(const QString &cellText)
{
    if (cellText == u"丨")
        return QStringLiteral("ー");
    if (cellText == u"｜")
        return QStringLiteral("－");
    if (cellText == u"↓")
        return QStringLiteral("→");
    if (cellText == u"↑")
        return QStringLiteral("←");
    return cellText;
}

qint16 signedCp932Code(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const qsizetype length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const QByteArray bytes = helperlib::toCp932(text.left(length));
    if (bytes.size() >= 2)
        return qint16(quint16((quint8(bytes[0]) << 8) | quint8(bytes[1])));
    return bytes.isEmpty() ? 0 : qint16(quint8(bytes[0]));
}

GlyphFace faceForCell(qint16 fontMode, const QString &cellText)
{
    const qint16 k = signedCp932Code(cellText);
    const bool symbolOrKana = k < kFirstKanji;
    switch (fontMode) {
    case 1:
        return GlyphFace::Mincho;
    case 2:
        return symbolOrKana ? GlyphFace::Mincho : GlyphFace::Gothic;
    case 3:
        return symbolOrKana ? GlyphFace::Gothic : GlyphFace::Mincho;
    case 4:
        return k >= kFirstFullWidthAlnum && k <= kLastFullWidthAlnum ? GlyphFace::Gothic
                                                                     : GlyphFace::Mincho;
    default:
        return GlyphFace::Gothic;
    }
}

std::optional<GlyphFace> prefixFace(qint16 tsugiwaFontMode, bool second)
{
    switch (tsugiwaFontMode) {
    case 0:
        return GlyphFace::Gothic;
    case 1:
        return second ? GlyphFace::Mincho : GlyphFace::Gothic;
    case 2:
        return GlyphFace::Mincho;
    case 3:
        return second ? GlyphFace::Gothic : GlyphFace::Mincho;
    default:
        return std::nullopt;
    }
}

QString familyFor(GlyphFace face)
{
    return helperlib::japaneseFamily(face == GlyphFace::Gothic ? helperlib::JapaneseFace::Gothic
                                                               : helperlib::JapaneseFace::Mincho);
}

DotGlyphRaster::DotGlyphRaster()
    : image_(kCellDots, kCellDots, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
}

void DotGlyphRaster::setFace(GlyphFace face)
{
    face_ = face;
}

void DotGlyphRaster::setPixelSize(int pixels)
{
    pixelSize_ = pixels;
}

void DotGlyphRaster::setBold(bool bold)
{
    bold_ = bold;
}

QFont DotGlyphRaster::currentFont() const
{
    QFont font(familyFor(face_));
    font.setPixelSize(pixelSize_);
    font.setBold(bold_);
    // Monochrome glyphs: every pixel is black or white, nothing in between.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

CellDots DotGlyphRaster::render(const QString &text, int top)
{
    image_.fill(Qt::white);
    CellDots dots;
    if (text.isEmpty())
        return dots;
    {
        QPainter painter(&image_);
        const QFont font = currentFont();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, top + std::lround(pixelSize_ * kBaselineRatio)), text);
    }
    const QRgb black = qRgb(0, 0, 0);
    for (int j = 0; j < kCellDots; ++j) {
        const auto *line = reinterpret_cast<const QRgb *>(image_.constScanLine(j));
        for (int i = 0; i < kCellDots; ++i) {
            if (line[i] == black)
                dots.set(std::size_t(j * kCellDots + i));
        }
    }
    return dots;
}

} // namespace controls
