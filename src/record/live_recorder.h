#pragma once
// Recording the board while the user drives it: a timer on the user-interface
// thread takes the board's picture at the frame rate, the sound player's tap
// hands over each mixed buffer, and a worker thread encodes both. The user
// interface never waits on the encoder: frames go through a short queue, and
// when the encoder falls behind a frame is dropped (the one before it is
// shown again in its place) and counted.

#include "sound/mix_tap.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sound {
class SoundPlayer;
}

namespace record {

class VideoEncoder;

struct LiveRecordingResult {
    bool ok = false;
    QString path;
    QString error;           // in Japanese, when not ok
    qint64 frames = 0;       // in the file
    qint64 droppedFrames = 0; // shown again in place of a frame the encoder had no time for
    std::uint64_t droppedSound = 0; // mixed buffers lost (their time is silence in the file)
};

class LiveRecorder : public QObject {
    Q_OBJECT
public:
    using Grab = std::function<QImage()>;

    // grab: the board as the user sees it. The sound is taken at the rate
    // the player's output runs at.
    LiveRecorder(Grab grab, sound::SoundPlayer &player, QObject *parent = nullptr);
    ~LiveRecorder() override; // a running recording is finished

    // Starts writing path at fps frames a second. False, with the message,
    // when the file cannot be started.
    bool start(const QString &path, int fps, QString *error);
    // Finishes the file with what has been queued and emits finished().
    void stop();
    bool isRecording() const { return worker_.joinable(); }
    qint64 elapsedMs() const { return isRecording() ? since_.elapsed() : 0; }
    // Frames that the queue holds at most.
    static constexpr std::size_t kQueuedFrames = 8;

Q_SIGNALS:
    void finished(const record::LiveRecordingResult &result);

private:
    struct Frame {
        qint64 index;
        QImage image;
    };
    void capture();
    void encodeLoop();
    void takeSound();
    bool writeFrame(VideoEncoder &encoder, Frame frame);
    bool repeatLastUntil(VideoEncoder &encoder, qint64 index);
    bool writeSound(VideoEncoder &encoder, bool final);

    Grab grab_;
    sound::SoundPlayer &player_;
    int sampleRate_ = 0;  // the sound device's, set by start()
    QTimer timer_;
    QElapsedTimer since_;
    int fps_ = 30;
    std::unique_ptr<VideoEncoder> encoder_;
    std::unique_ptr<sound::MixTap> tap_;
    std::thread worker_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Frame> frames_;
    bool stopping_ = false;
    qint64 lastIndex_ = -1;
    qint64 finalIndex_ = 0;
    std::atomic<qint64> dropped_{0};

    // The worker's own.
    qint64 nextIndex_ = 0;
    QImage last_;
    std::uint64_t nextSoundFrame_ = 0;
    bool soundStarted_ = false;
    // Stereo sound taken from the tap but not yet in the file: the file's
    // sound never runs ahead of its pictures.
    std::vector<float> pending_;
    qint64 soundWritten_ = 0; // frames
    QString error_;
};

} // namespace record

Q_DECLARE_METATYPE(record::LiveRecordingResult)
