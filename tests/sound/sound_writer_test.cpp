// The writers behind the demo sounds and the test fixtures, byte for byte.
#include "midi_writer.h"
#include "wave_writer.h"

#include <gtest/gtest.h>

using namespace soundgen;

TEST(EncodeWave, WritesACanonicalPcmFile)
{
    const QByteArray expected = QByteArray::fromHex("52494646" "28000000" "57415645" "666d7420" "10000000"
                                                    "0100" "0100" "401f0000" "803e0000" "0200" "1000"
                                                    "64617461" "04000000" "0100" "ffff");
    EXPECT_EQ(encodeWave({1, -1}, 8000, 1).toHex(), expected.toHex());
}

TEST(EncodeMidi, OrdersEventsAndEncodesDeltaTimes)
{
    MidiSong song;
    song.ticksPerQuarter = 96;
    song.programs = {{0, 11}};
    // The same key struck again as the first note ends, then held 200 ticks.
    song.notes = {{96, 200, 0, 60, 90}, {0, 96, 0, 60, 100}};
    const QByteArray track = QByteArray::fromHex("00ff510307a120" "00c00b" "00903c64" "60803c00" "00903c5a"
                                                 "8148803c00" "00ff2f00");
    const QByteArray expected = QByteArray::fromHex("4d546864" "00000006" "0000" "0001" "0060" "4d54726b")
        + QByteArray::fromHex("0000001f") + track;
    ASSERT_EQ(track.size(), 0x1f);
    EXPECT_EQ(encodeMidi(song).toHex(), expected.toHex());
}
