#pragma once
// Reads a rendered digit panel the way a viewer does: for every cell, which
// segments show the lit colour. Everything the reader knows is written out
// here and not taken from the control: the pixel in the middle of each
// segment for every design and cell size, and which segments each character
// lights. Swapping two digits' patterns in the control, or moving a segment,
// makes a panel read differently.

#include "controls/seven_segment.h"
#include "helperlib/colorref.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace controls::testing {

enum class Shade { Background, Unlit, Lit };

inline int colourDistance(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

// Which of the panel's three colours the device pixel under a logical point
// is closest to.
inline Shade shadeAt(const M_Degit &panel, QPointF logical)
{
    const QImage &image = panel.image();
    const qreal dpr = image.devicePixelRatio();
    const QPoint device(int(std::floor(logical.x() * dpr)), int(std::floor(logical.y() * dpr)));
    if (!image.rect().contains(device))
        return Shade::Background;
    const QRgb px = image.pixel(device);
    const int back = colourDistance(px, helperlib::fromColorRef(panel.BackColor()));
    const int unlit = colourDistance(px, helperlib::fromColorRef(panel.BaseForeColor()));
    const int lit = colourDistance(px, helperlib::fromColorRef(panel.DegitForeColor()));
    if (lit <= unlit && lit <= back)
        return Shade::Lit;
    return unlit <= back ? Shade::Unlit : Shade::Background;
}

// Cell width by DegitSize 0 to 3 (any other size draws as 0).
inline int cellWidth(int degitSize)
{
    static constexpr int widths[] = {13, 17, 19, 11};
    return widths[degitSize >= 1 && degitSize <= 3 ? degitSize : 0];
}

// The pixel (from the cell's top left) in the middle of the segments a, b,
// c, d, e, f and g, by design (DegitStyle 0 and any style but 1 and 2, then
// 1, then 2) and DegitSize. The pixel's centre is sampled.
//
//      -a-
//     f   b
//      -g-
//     e   c
//      -d-
using SamplePixels = std::array<QPoint, 7>;
inline const SamplePixels &samplePixels(int degitStyle, int degitSize)
{
    static const SamplePixels table[3][4] = {
        {   // upright, thin
            {{{6, 2}, {10, 6}, {10, 14}, {6, 17}, {3, 14}, {3, 6}, {6, 10}}},
            {{{8, 2}, {13, 7}, {13, 18}, {8, 24}, {4, 18}, {4, 7}, {8, 13}}},
            {{{9, 2}, {14, 8}, {14, 20}, {9, 26}, {4, 20}, {4, 8}, {9, 14}}},
            {{{5, 2}, {8, 5}, {8, 11}, {5, 14}, {3, 11}, {3, 5}, {5, 8}}},
        },
        {   // leaning, bold: the fare panels
            {{{7, 2}, {10, 6}, {10, 13}, {6, 16}, {3, 13}, {3, 6}, {7, 9}}},
            {{{10, 2}, {14, 7}, {12, 17}, {7, 22}, {3, 17}, {5, 7}, {9, 12}}},
            {{{11, 3}, {15, 8}, {14, 19}, {8, 25}, {4, 19}, {5, 8}, {10, 14}}},
            {{{6, 2}, {9, 5}, {8, 11}, {5, 13}, {2, 11}, {3, 5}, {6, 8}}},
        },
        {   // upright blocks
            {{{7, 2}, {11, 6}, {11, 14}, {7, 17}, {3, 14}, {3, 6}, {7, 10}}},
            {{{8, 2}, {13, 7}, {13, 17}, {8, 22}, {3, 17}, {3, 7}, {8, 12}}},
            {{{10, 2}, {15, 8}, {15, 20}, {10, 26}, {4, 20}, {4, 8}, {10, 14}}},
            {{{6, 2}, {9, 5}, {9, 11}, {6, 13}, {3, 11}, {3, 5}, {6, 8}}},
        },
    };
    const int design = degitStyle == 1 ? 1 : degitStyle == 2 ? 2 : 0;
    return table[design][degitSize >= 1 && degitSize <= 3 ? degitSize : 0];
}

// What each character lights, in the order the reader tries them (so a
// pattern two characters share reads as the first: 5 before S).
struct Pattern {
    char c;
    const char *segments;
};
inline constexpr Pattern kPatterns[] = {
    {' ', ""},        {'0', "abcdef"}, {'1', "bc"},      {'2', "abdeg"},  {'3', "abcdg"},
    {'4', "bcfg"},    {'5', "acdfg"},  {'6', "acdefg"},  {'7', "abc"},    {'8', "abcdefg"},
    {'9', "abcdfg"},  {'-', "g"},      {'_', "d"},       {'=', "dg"},     {'A', "abcefg"},
    {'b', "cdefg"},   {'C', "adef"},   {'c', "deg"},     {'d', "bcdeg"},  {'E', "adefg"},
    {'F', "aefg"},    {'G', "acdef"},  {'H', "bcefg"},   {'h', "cefg"},   {'I', "ef"},
    {'i', "e"},       {'J', "bcde"},   {'L', "def"},     {'n', "ceg"},    {'o', "cdeg"},
    {'P', "abefg"},   {'q', "abcfg"},  {'r', "eg"},      {'t', "defg"},   {'U', "bcdef"},
    {'u', "cde"},     {'y', "bcdfg"},
};

inline unsigned maskOf(const char *segments)
{
    unsigned m = 0;
    for (const char *s = segments; *s; ++s)
        m |= 1u << (*s - 'a');
    return m;
}

// The segments lit in cell i, as letters a to g; with *background set to how
// many of the seven sample pixels show the background.
inline QString litSegments(const M_Degit &panel, int i, int *background = nullptr)
{
    const SamplePixels &pixels = samplePixels(panel.DegitStyle(), panel.DegitSize());
    const int x0 = i * cellWidth(panel.DegitSize());
    QString lit;
    int back = 0;
    for (int s = 0; s < 7; ++s) {
        const QPointF centre = QPointF(pixels[size_t(s)]) + QPointF(x0 + 0.5, 0.5);
        const Shade shade = shadeAt(panel, centre);
        if (shade == Shade::Lit)
            lit.append(QLatin1Char(char('a' + s)));
        back += shade == Shade::Background;
    }
    if (background)
        *background = back;
    return lit;
}

// One character per cell, left to right: the character whose segments are
// lit (a space when every segment is unlit), '.' when the cell shows no
// segments at all (background only), '?' for anything else.
inline QString readCells(const M_Degit &panel)
{
    QString cells;
    for (int i = 0; i < panel.Keta(); ++i) {
        int background = 0;
        const unsigned lit = maskOf(litSegments(panel, i, &background).toLatin1().constData());
        QChar seen = QLatin1Char('?');
        if (background == 7)
            seen = QLatin1Char('.');
        else if (background == 0)
            for (const Pattern &p : kPatterns)
                if (maskOf(p.segments) == lit) {
                    seen = QLatin1Char(p.c);
                    break;
                }
        cells.append(seen);
    }
    return cells;
}

// Shows every character of kPatterns in turn in the first of three cells of
// a panel of this style and size, and checks that it lights exactly its
// segments and the others show the unlit colour; the cells after it, an "8"
// and a space, must stay all lit and all unlit.
inline void expectEveryPattern(qint16 style, qint16 size)
{
    M_Degit panel;
    panel.setKeta(3);
    panel.setDegitSize(size);
    panel.setDegitStyle(style);
    for (const Pattern &pattern : kPatterns) {
        // The "8" also keeps a lone "0" from reading as the number 0.
        panel.setValue(QString(QLatin1Char(pattern.c)) + QStringLiteral("8 "));
        int background = -1;
        EXPECT_EQ(litSegments(panel, 0, &background), QLatin1String(pattern.segments))
            << "'" << pattern.c << "' style " << style << " size " << size;
        EXPECT_EQ(background, 0) << "'" << pattern.c << "' style " << style << " size " << size;
        EXPECT_EQ(litSegments(panel, 1), QStringLiteral("abcdefg"));
        EXPECT_EQ(litSegments(panel, 2), QString());
    }
}

} // namespace controls::testing
