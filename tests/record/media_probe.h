#pragma once
// Reads a video file back with FFmpeg's own programs (ffprobe, ffmpeg), so
// the tests check what any player or editor sees, not what the encoder
// thinks it wrote.

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <vector>

namespace recordtest {

struct StreamFacts {
    QString codec;      // "h264", "aac", "vp9", "opus"
    QString pixelFormat;
    int width = 0;
    int height = 0;
    double frameRate = 0; // r_frame_rate
    int sampleRate = 0;
    int channels = 0;
};

struct MediaFacts {
    bool ok = false;
    QString formatName;   // "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm"
    double duration = 0;  // seconds, of the container
    StreamFacts video;
    StreamFacts audio;
    qint64 videoFrames = 0; // counted by decoding
};

MediaFacts probe(const QString &file);
// The frame shown at time seconds.
QImage frameAt(const QString &file, double seconds);
// The whole sound track as 48 kHz interleaved stereo float.
std::vector<float> decodeAudio(const QString &file);
// Root-mean-square level of the left channel over [from, to) seconds.
double level(const std::vector<float> &stereo, double from, double to);
// Strength of a frequency (Goertzel) over [from, to) seconds of the left
// channel, relative to the signal's level there: near 1 for a pure tone.
double toneShare(const std::vector<float> &stereo, double frequency, double from, double to);

} // namespace recordtest
