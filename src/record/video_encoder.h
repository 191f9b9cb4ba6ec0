#pragma once
// Writes a video file with its sound: the board's frames and the mixer's
// samples. MP4 (H.264 yuv420p and AAC), or WebM (VP9 and Opus) when the
// name ends in ".webm". The file is written under a temporary name next to
// the final one and renamed only once it is complete, so a failure never
// leaves a half-written video under the name the user asked for.
//
// The same frames and samples give the same bytes: the encoders run on one
// thread and the container holds no wall-clock time or version strings.

#include <QImage>
#include <QString>

#include <cstddef>
#include <memory>

namespace record {

struct FFmpegLibraries;

// The mixer's format as the encoder takes it: interleaved stereo float.
inline constexpr int kAudioChannels = 2;
inline constexpr int kFileSampleRate = 48000;

class VideoEncoder {
public:
    // With FFmpeg's installed libraries, opened by the program's first
    // open(): a run that never records does not load them.
    VideoEncoder();
    // With other libraries (a test's missing ones); they must outlive the
    // encoder.
    explicit VideoEncoder(const FFmpegLibraries &libraries);
    ~VideoEncoder(); // an encoder still open is abandoned: its temporary file goes
    VideoEncoder(const VideoEncoder &) = delete;
    VideoEncoder &operator=(const VideoEncoder &) = delete;

    // Frames of width x height at fps a second, sound at sampleRate. False,
    // with errorString(), when the file cannot be started.
    bool open(const QString &path, int width, int height, int fps, int sampleRate = kFileSampleRate);
    // One frame (any format; converted from RGB32). A frame of another size is
    // drawn into the first frame's size, top-left.
    bool addFrame(const QImage &frame);
    // frames stereo frames of interleaved float samples.
    bool addAudio(const float *samples, std::size_t frames);
    // Finishes the file and gives it its name. False when any step failed;
    // then nothing is left under either name.
    bool close();
    // Stops and removes the temporary file.
    void abandon();

    bool isOpen() const;
    // The path the file gets; its temporary name while writing.
    QString path() const;
    QString temporaryPath() const;
    // What went wrong, in Japanese, with the file's name.
    QString errorString() const;
    qint64 framesWritten() const;

private:
    struct Impl;
    const FFmpegLibraries *libraries_ = nullptr;
    std::unique_ptr<Impl> d_;
};

// The temporary name a video is written under: next to path, so the final
// rename stays on the same file system.
QString temporaryVideoPath(const QString &path);

} // namespace record
