// The panel on a screen with twice as many device pixels.
#include "seven_segment_reader.h"

#include "controls/seven_segment.h"

#include <gtest/gtest.h>

using controls::M_Degit;
using controls::testing::readCells;

namespace {

// Set before main() creates the application, which reads it once.
const bool doubleScale = qputenv("QT_SCALE_FACTOR", "2");

TEST(SevenSegmentHighDpi, RendersAtTheDevicePixelRatio)
{
    for (qint16 style : {0, 1, 2}) {
        M_Degit panel;
        panel.setDegitStyle(style);
        panel.setValue(-47);
        ASSERT_TRUE(doubleScale);
        ASSERT_EQ(panel.devicePixelRatioF(), 2.0);
        EXPECT_EQ(panel.image().size(), QSize(104, 40)) << style;
        EXPECT_EQ(panel.image().devicePixelRatio(), 2.0) << style;
        EXPECT_EQ(readCells(panel), QStringLiteral(" -47")) << style;
    }
}

// The smooth shapes of a dense screen light the same segments as the
// pixel-grid ones.
TEST(SevenSegmentHighDpi, EveryDesignAndSizeLightsEachCharactersSegments)
{
    ASSERT_EQ(M_Degit().devicePixelRatioF(), 2.0);
    for (qint16 style : {0, 1, 2})
        for (qint16 size : {0, 1, 2, 3})
            controls::testing::expectEveryPattern(style, size);
}

} // namespace
