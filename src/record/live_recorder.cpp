#include "record/live_recorder.h"

#include "record/video_encoder.h"
#include "sound/sound_player.h"

#include <algorithm>

namespace record {

namespace {

// Room for a quarter of a second of device buffers.
constexpr std::size_t kSoundBlocks = 64;
constexpr std::size_t kSoundBlockSamples = 8192;
constexpr std::chrono::milliseconds kSoundPoll{5};

} // namespace

LiveRecorder::LiveRecorder(Grab grab, sound::SoundPlayer &player, QObject *parent)
    : QObject(parent), grab_(std::move(grab)), player_(player)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &LiveRecorder::capture);
}

LiveRecorder::~LiveRecorder()
{
    stop();
}

bool LiveRecorder::start(const QString &path, int fps, QString *error)
{
    if (isRecording())
        return false;
    fps_ = fps;
    // The device's rate, which need not be the one asked for: samples taken
    // at 44.1 kHz and written as 48 kHz would play fast and high and run
    // ahead of the pictures. Without an output the file gets silence.
    const int deviceRate = player_.mixRate();
    sampleRate_ = deviceRate > 0 ? deviceRate : kFileSampleRate;
    const QImage first = grab_();
    encoder_ = std::make_unique<VideoEncoder>();
    if (!encoder_->open(path, first.width(), first.height(), fps, sampleRate_)) {
        *error = encoder_->errorString();
        encoder_.reset();
        return false;
    }
    frames_ = {Frame{0, first}};
    lastIndex_ = 0;
    stopping_ = false;
    dropped_ = 0;
    nextIndex_ = 0;
    last_ = QImage();
    soundStarted_ = false;
    pending_.clear();
    soundWritten_ = 0;
    error_.clear();
    tap_ = std::make_unique<sound::MixTap>(kSoundBlocks, kSoundBlockSamples);
    player_.setMixTap(tap_.get());
    since_.start();
    worker_ = std::thread([this] { encodeLoop(); });
    timer_.start(1000 / fps);
    return true;
}

// The frame belongs to the moment it is taken: a late timer skips frame
// numbers, and the frame before is shown again for them.
void LiveRecorder::capture()
{
    const qint64 index = since_.elapsed() * fps_ / 1000;
    if (index <= lastIndex_)
        return;
    QImage image = grab_();
    std::lock_guard lock(mutex_);
    lastIndex_ = index;
    if (frames_.size() >= kQueuedFrames) {
        ++dropped_;
        return;
    }
    frames_.push_back(Frame{index, std::move(image)});
    wake_.notify_one();
}

void LiveRecorder::stop()
{
    if (!isRecording())
        return;
    timer_.stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        finalIndex_ = std::max(lastIndex_, since_.elapsed() * fps_ / 1000);
    }
    wake_.notify_one();
    worker_.join();
    // After this the audio thread no longer touches the tap.
    player_.setMixTap(nullptr);
    LiveRecordingResult result;
    result.path = encoder_->path();
    result.frames = encoder_->framesWritten();
    result.droppedFrames = dropped_;
    result.droppedSound = tap_->dropped();
    result.ok = error_.isEmpty() && encoder_->close();
    result.error = error_.isEmpty() ? encoder_->errorString() : error_;
    if (!error_.isEmpty())
        encoder_->abandon();
    encoder_.reset();
    tap_.reset();
    Q_EMIT finished(result);
}

void LiveRecorder::encodeLoop()
{
    for (;;) {
        std::deque<Frame> batch;
        bool last = false;
        qint64 finalIndex = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, kSoundPoll, [this] { return stopping_ || !frames_.empty(); });
            batch.swap(frames_);
            last = stopping_;
            finalIndex = finalIndex_;
        }
        const bool fine = error_.isEmpty();
        for (Frame &frame : batch)
            if (error_.isEmpty() && !writeFrame(*encoder_, std::move(frame)))
                error_ = encoder_->errorString();
        takeSound();
        // The pictures last until the moment of the stop, the sound as long.
        if (error_.isEmpty() && last && !repeatLastUntil(*encoder_, finalIndex + 1))
            error_ = encoder_->errorString();
        if (error_.isEmpty() && !writeSound(*encoder_, last))
            error_ = encoder_->errorString();
        // A failed file (a full disk) ends the recording at once.
        if (fine && !error_.isEmpty())
            QMetaObject::invokeMethod(this, &LiveRecorder::stop, Qt::QueuedConnection);
        if (last)
            return;
    }
}

bool LiveRecorder::repeatLastUntil(VideoEncoder &encoder, qint64 index)
{
    for (; nextIndex_ < index && !last_.isNull(); ++nextIndex_)
        if (!encoder.addFrame(last_))
            return false;
    return true;
}

bool LiveRecorder::writeFrame(VideoEncoder &encoder, Frame frame)
{
    if (!repeatLastUntil(encoder, frame.index))
        return false;
    last_ = std::move(frame.image);
    nextIndex_ = frame.index + 1;
    return encoder.addFrame(last_);
}

// Every mixed buffer waiting in the tap, as stereo; a buffer the tap had
// to drop becomes silence of its length, so the sound stays in step.
void LiveRecorder::takeSound()
{
    sound::MixTap::Block block;
    while (tap_->pop(block, std::chrono::milliseconds(0))) {
        const int channels = std::max(1, block.channels);
        const std::size_t frames = block.samples.size() / std::size_t(channels);
        if (soundStarted_ && block.firstFrame > nextSoundFrame_)
            pending_.resize(pending_.size() + std::size_t(block.firstFrame - nextSoundFrame_) * 2, 0.0f);
        soundStarted_ = true;
        nextSoundFrame_ = block.firstFrame + frames;
        for (std::size_t i = 0; i < frames; ++i) {
            const float *in = block.samples.data() + i * std::size_t(channels);
            pending_.push_back(in[0]);
            pending_.push_back(channels > 1 ? in[1] : in[0]);
        }
    }
}

// The sound up to the pictures' time; with final, exactly as long as the
// pictures, padded with silence. (While the pictures lag, the sound waits
// here: the next picture's number is that of its moment, and the pictures
// missed in between are the one before, shown again.)
bool LiveRecorder::writeSound(VideoEncoder &encoder, bool final)
{
    const auto framesFor = [this](qint64 pictures) { return pictures * sampleRate_ / fps_; };
    const auto pendingFrames = [this] { return qint64(pending_.size() / 2); };
    const qint64 room = framesFor(nextIndex_) - soundWritten_;
    if (final && pendingFrames() < room)
        pending_.resize(std::size_t(room) * 2, 0.0f);
    const qint64 count = std::clamp<qint64>(std::min(room, pendingFrames()), 0, room);
    if (count == 0)
        return true;
    if (!encoder.addAudio(pending_.data(), std::size_t(count)))
        return false;
    pending_.erase(pending_.begin(), pending_.begin() + count * 2);
    soundWritten_ += count;
    return true;
}

} // namespace record
