/*
 * Turns pictures and stereo samples into one video file by calling FFmpeg through a table of
 * functions. Opening builds the container, both encoders and their converters, and writes the
 * header under a temporary name. Pictures are padded to even sides, converted to YUV and encoded;
 * samples pass a resampler and a fifo that cuts them into the audio encoder's frame size. Packets
 * of both streams are written in encode(). Closing drains these stages in order and renames the
 * file. The first failure blocks further input, and closing then deletes the temporary file
 * instead.
 */
#include "record/video_encoder.h"

#include "helperlib/file_error_text.h"
#include "record/ffmpeg_functions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace record {

namespace {

// Keyframes every two seconds, so an editor seeks quickly.
constexpr int kKeyframeSeconds = 2;

// FFmpeg returns two kinds of codes: negated errno values, which are small, and its own tags,
// which lie far below -4096. On Linux AVERROR(ENOSPC) is -28 and goes to osErrorText() as 28,
// while AVERROR_ENCODER_NOT_FOUND goes to av_strerror.
QString averrorText(const FFmpegFunctions &ffmpeg, int error)
{
    if (error < 0 && error > -4096 && AVERROR(-error) == error)
        return helperlib::osErrorText(-error);
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ffmpeg.av_strerror(error, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

bool isWebm(const QString &path)
{
    return path.endsWith(QStringLiteral(".webm"), Qt::CaseInsensitive);
}

// yuv420p halves the colour planes: both sides must be even.
int evenUp(int n)
{
    return n + (n & 1);
}

// Float is looked for first because the samples arrive as float. The list ends with
// AV_SAMPLE_FMT_NONE; an encoder that offers neither float layout gets its first listed format,
// and the resampler converts to that.
AVSampleFormat preferredSampleFormat(const AVCodec *codec)
{
    const AVSampleFormat *formats = codec->sample_fmts;
    if (!formats)
        return AV_SAMPLE_FMT_FLTP;
    for (const AVSampleFormat *f = formats; *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_FLT)
            return *f;
    return formats[0];
}

} // namespace

// Owns the FFmpeg objects of one recording; each open() starts with a new Impl. The strings and
// counters outlive release(), so errorString() and framesWritten() still answer after close().
struct VideoEncoder::Impl {
    const FFmpegFunctions *ffmpeg = nullptr;
    QString path;
    QString temporary;
    QString error;
    AVFormatContext *format = nullptr;
    AVCodecContext *video = nullptr;
    AVCodecContext *audio = nullptr;
    AVStream *videoStream = nullptr;
    AVStream *audioStream = nullptr;
    AVFrame *picture = nullptr;
    AVFrame *sound = nullptr;
    AVPacket *packet = nullptr;
    SwsContext *scaler = nullptr;
    SwrContext *resampler = nullptr;
    AVAudioFifo *fifo = nullptr;
    QImage padded;
    QSize frameSize;
    // Next timestamps, each in its encoder's time base: videoPts counts pictures, audioPts counts
    // samples at kFileSampleRate.
    std::int64_t videoPts = 0;
    std::int64_t audioPts = 0;
    bool open = false;
    bool failed = false;

    ~Impl() { release(); }

    // Keeps only the first error, as later ones may merely follow from it. Returns false so that a
    // caller can return the call itself. Needs ffmpeg to be set, since averrorText() works through
    // it.
    bool fail(const QString &what, int averror)
    {
        if (!failed)
            error = QStringLiteral("動画ファイル「%1」を書けません: %2（%3）")
                        .arg(QFileInfo(path).fileName(), what, averrorText(*ffmpeg, averror));
        failed = true;
        return false;
    }

    bool openFile(const QString &target, QSize size, int fps, int sampleRate);
    bool openVideo(QSize size, int fps);
    bool openAudio(int sampleRate);
    AVStream *addStream(AVCodecContext *context);
    bool encode(AVCodecContext *context, AVStream *stream, const AVFrame *frame);
    bool convertAudio(const float *samples, int frames);
    bool writeAudioFrames(bool final);
    bool finish();
    void release();
    void removeTemporary();
};

bool VideoEncoder::Impl::openFile(const QString &target, QSize size, int fps, int sampleRate)
{
    path = target;
    temporary = temporaryVideoPath(target);
    frameSize = size;
    ffmpeg->av_log_set_level(AV_LOG_ERROR);
    const QByteArray name = QFile::encodeName(temporary);
    // The container is named outright because the temporary name ends in ".part", which tells
    // FFmpeg nothing about the format.
    int rc = ffmpeg->avformat_alloc_output_context2(&format, nullptr, isWebm(target) ? "webm" : "mp4",
                                                    name.constData());
    if (rc < 0)
        return fail(QStringLiteral("形式"), rc);
    // No version strings and no time of writing: the same run gives the same bytes.
    format->flags |= AVFMT_FLAG_BITEXACT;
    // Both need format for its header flag, and both streams must exist before the header is
    // written. The file is created only afterwards, so a missing encoder stops here before
    // anything is on disk.
    if (!openVideo(size, fps) || !openAudio(sampleRate))
        return false;
    packet = ffmpeg->av_packet_alloc();
    rc = ffmpeg->avio_open(&format->pb, name.constData(), AVIO_FLAG_WRITE);
    if (rc < 0)
        return fail(QStringLiteral("作成"), rc);
    rc = ffmpeg->avformat_write_header(format, nullptr);
    if (rc < 0)
        return fail(QStringLiteral("ヘッダー"), rc);
    open = true;
    return true;
}

// Call it only after avcodec_open2, which fills in the codec's header data that is copied here.
// The time base is just a request: writing the header may change it, so encode() rescales.
AVStream *VideoEncoder::Impl::addStream(AVCodecContext *context)
{
    AVStream *stream = ffmpeg->avformat_new_stream(format, nullptr);
    if (!stream || ffmpeg->avcodec_parameters_from_context(stream->codecpar, context) < 0)
        return nullptr;
    stream->time_base = context->time_base;
    return stream;
}

bool VideoEncoder::Impl::openVideo(QSize size, int fps)
{
    const bool webm = isWebm(path);
    const AVCodec *codec = ffmpeg->avcodec_find_encoder_by_name(webm ? "libvpx-vp9" : "libx264");
    if (!codec)
        return fail(QStringLiteral("映像の符号化"), AVERROR_ENCODER_NOT_FOUND);
    video = ffmpeg->avcodec_alloc_context3(codec);
    video->width = evenUp(size.width());
    video->height = evenUp(size.height());
    // One tick is one picture, so a timestamp is simply the frame number: at 30 fps, frame 45 is
    // shown at 1.5 s.
    video->time_base = AVRational{1, fps};
    video->framerate = AVRational{fps, 1};
    video->gop_size = fps * kKeyframeSeconds;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // swscale's default coefficients, said in the file so players agree.
    video->colorspace = AVCOL_SPC_SMPTE170M;
    video->color_range = AVCOL_RANGE_MPEG;
    // One thread: the encoders give the same bytes for the same frames.
    video->thread_count = 1;
    video->flags |= AV_CODEC_FLAG_BITEXACT;
    // Some containers, MP4 among them, keep the codec's headers once for the whole file; the
    // encoder has to know that before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    if (webm) {
        // Constant quality, at the realtime speed a live recording needs.
        ffmpeg->av_dict_set(&options, "crf", "20", 0);
        ffmpeg->av_dict_set(&options, "b", "0", 0);
        ffmpeg->av_dict_set(&options, "deadline", "realtime", 0);
        ffmpeg->av_dict_set(&options, "cpu-used", "8", 0);
        ffmpeg->av_dict_set(&options, "row-mt", "0", 0);
    } else {
        // CRF 18 keeps the thin segment edges sharp.
        ffmpeg->av_dict_set(&options, "crf", "18", 0);
        ffmpeg->av_dict_set(&options, "preset", "veryfast", 0);
    }
    const int rc = ffmpeg->avcodec_open2(video, codec, &options);
    // avcodec_open2 leaves options it did not use in the dictionary, so it is freed whether
    // opening worked or not.
    ffmpeg->av_dict_free(&options);
    if (rc < 0)
        return fail(QStringLiteral("映像の符号化"), rc);
    videoStream = addStream(video);
    if (!videoStream)
        return fail(QStringLiteral("映像"), AVERROR(ENOMEM));
    picture = ffmpeg->av_frame_alloc();
    picture->format = video->pix_fmt;
    picture->width = video->width;
    picture->height = video->height;
    if (ffmpeg->av_frame_get_buffer(picture, 0) < 0)
        return fail(QStringLiteral("映像"), AVERROR(ENOMEM));
    scaler = ffmpeg->sws_getContext(video->width, video->height, AV_PIX_FMT_RGB32, video->width, video->height,
                            AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr,
                            nullptr, nullptr);
    if (!scaler)
        return fail(QStringLiteral("映像の変換"), AVERROR(EINVAL));
    padded = QImage(video->width, video->height, QImage::Format_RGB32);
    padded.fill(Qt::black);
    return true;
}

bool VideoEncoder::Impl::openAudio(int sampleRate)
{
    const bool webm = isWebm(path);
    const AVCodec *codec = ffmpeg->avcodec_find_encoder_by_name(webm ? "libopus" : "aac");
    if (!codec)
        return fail(QStringLiteral("音声の符号化"), AVERROR_ENCODER_NOT_FOUND);
    audio = ffmpeg->avcodec_alloc_context3(codec);
    audio->sample_fmt = preferredSampleFormat(codec);
    audio->sample_rate = kFileSampleRate;
    ffmpeg->av_channel_layout_default(&audio->ch_layout, kAudioChannels);
    audio->bit_rate = webm ? 128000 : 192000;
    audio->time_base = AVRational{1, kFileSampleRate};
    audio->thread_count = 1;
    audio->flags |= AV_CODEC_FLAG_BITEXACT;
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = ffmpeg->avcodec_open2(audio, codec, nullptr);
    if (rc < 0)
        return fail(QStringLiteral("音声の符号化"), rc);
    audioStream = addStream(audio);
    if (!audioStream)
        return fail(QStringLiteral("音声"), AVERROR(ENOMEM));
    // An encoder that takes frames of any length reports 0. A fixed 1024 then gives
    // writeAudioFrames() a block to cut and sizes the frame and fifo below.
    if (audio->frame_size <= 0)
        audio->frame_size = 1024;
    sound = ffmpeg->av_frame_alloc();
    sound->format = audio->sample_fmt;
    sound->sample_rate = audio->sample_rate;
    sound->nb_samples = audio->frame_size;
    ffmpeg->av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
    if (ffmpeg->av_frame_get_buffer(sound, 0) < 0)
        return fail(QStringLiteral("音声"), AVERROR(ENOMEM));
    AVChannelLayout stereo;
    ffmpeg->av_channel_layout_default(&stereo, kAudioChannels);
    rc = ffmpeg->swr_alloc_set_opts2(&resampler, &audio->ch_layout, audio->sample_fmt, audio->sample_rate, &stereo,
                             AV_SAMPLE_FMT_FLT, sampleRate, 0, nullptr);
    if (rc < 0 || ffmpeg->swr_init(resampler) < 0)
        return fail(QStringLiteral("音声の変換"), rc < 0 ? rc : AVERROR(EINVAL));
    fifo = ffmpeg->av_audio_fifo_alloc(audio->sample_fmt, kAudioChannels, audio->frame_size * 4);
    return fifo ? true : fail(QStringLiteral("音声"), AVERROR(ENOMEM));
}

// Sends one frame and writes whatever packets are ready, which may be none or several because
// encoders hold frames back. EAGAIN means it wants more input, EOF that it is drained. A null
// frame ends the stream; after that the encoder takes no more.
bool VideoEncoder::Impl::encode(AVCodecContext *context, AVStream *stream, const AVFrame *frame)
{
    int rc = ffmpeg->avcodec_send_frame(context, frame);
    if (rc < 0)
        return fail(QStringLiteral("符号化"), rc);
    for (;;) {
        rc = ffmpeg->avcodec_receive_packet(context, packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
            return fail(QStringLiteral("符号化"), rc);
        // Every picture lasts one frame; without it the container cuts the
        // last one short.
        if (context == video && packet->duration == 0)
            packet->duration = 1;
        // From the encoder's ticks to the container's: with 1/30 against a stream at 1/15360, pts
        // 3 becomes 1536. The duration is rescaled too, so it has to be set before this.
        ffmpeg->av_packet_rescale_ts(packet, context->time_base, stream->time_base);
        packet->stream_index = stream->index;
        rc = ffmpeg->av_interleaved_write_frame(format, packet);
        if (rc < 0)
            return fail(QStringLiteral("書き込み"), rc);
        // Output is buffered, so a full disk may show only in the error the stream keeps, not in
        // the return value above.
        if (format->pb->error < 0)
            return fail(QStringLiteral("書き込み"), format->pb->error);
    }
}

// Converts to the encoder's format and rate into the fifo; null samples
// drain what the resampler still holds.
bool VideoEncoder::Impl::convertAudio(const float *samples, int frames)
{
    // An upper bound that counts samples held back from earlier calls; zero while draining means
    // nothing is left.
    const int room = ffmpeg->swr_get_out_samples(resampler, frames);
    if (room <= 0)
        return true;
    uint8_t **planes = nullptr;
    if (ffmpeg->av_samples_alloc_array_and_samples(&planes, nullptr, kAudioChannels, room, audio->sample_fmt, 0) < 0)
        return fail(QStringLiteral("音声"), AVERROR(ENOMEM));
    const auto *in = reinterpret_cast<const uint8_t *>(samples);
    const int converted = ffmpeg->swr_convert(resampler, planes, room, samples ? &in : nullptr, frames);
    const int written =
        converted > 0 ? ffmpeg->av_audio_fifo_write(fifo, reinterpret_cast<void **>(planes), converted) : 0;
    // planes[0] owns the block with the samples of both channels and planes owns the pointer
    // array, so the block goes first. Both are freed before the error returns below.
    ffmpeg->av_freep(&planes[0]);
    ffmpeg->av_freep(&planes);
    if (converted < 0)
        return fail(QStringLiteral("音声の変換"), converted);
    return written == converted || fail(QStringLiteral("音声"), AVERROR(ENOMEM));
}

// Full encoder frames while there are enough samples; with final, the rest
// too, padded with silence where the encoder wants whole frames.
bool VideoEncoder::Impl::writeAudioFrames(bool final)
{
    // With a frame size of 1024 and 1600 samples arriving per call, the first call encodes one
    // frame and keeps 576; the second finds 2176, encodes two and keeps 128.
    const int size = audio->frame_size;
    while (ffmpeg->av_audio_fifo_size(fifo) >= size || (final && ffmpeg->av_audio_fifo_size(fifo) > 0)) {
        // The encoder may still refer to the buffer of the previous frame, which must not be
        // overwritten.
        if (ffmpeg->av_frame_make_writable(sound) < 0)
            return fail(QStringLiteral("音声"), AVERROR(ENOMEM));
        const int have = std::min(size, ffmpeg->av_audio_fifo_size(fifo));
        const bool shortLast = (audio->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0;
        sound->nb_samples = shortLast ? have : size;
        // Silence goes in first and the samples over it: 300 left over in a full frame of 1024 are
        // followed by 724 silent ones.
        ffmpeg->av_samples_set_silence(sound->data, 0, sound->nb_samples, kAudioChannels, audio->sample_fmt);
        ffmpeg->av_audio_fifo_read(fifo, reinterpret_cast<void **>(sound->data), have);
        sound->pts = audioPts;
        audioPts += sound->nb_samples;
        if (!encode(audio, audioStream, sound))
            return false;
    }
    return true;
}

bool VideoEncoder::Impl::finish()
{
    // The order follows the data: resampler into fifo, fifo into encoder, then what each encoder
    // holds back. Ending the audio encoder any earlier would make it refuse the remaining samples.
    if (!convertAudio(nullptr, 0) || !writeAudioFrames(true) || !encode(audio, audioStream, nullptr)
        || !encode(video, videoStream, nullptr))
        return false;
    int rc = ffmpeg->av_write_trailer(format);
    if (rc < 0)
        return fail(QStringLiteral("書き込み"), rc);
    // Flushing and closing can both reveal a write error, so they come before the rename, while
    // the file still has its temporary name. Some systems also refuse to rename an open file.
    ffmpeg->avio_flush(format->pb);
    if (format->pb->error < 0)
        return fail(QStringLiteral("書き込み"), format->pb->error);
    rc = ffmpeg->avio_closep(&format->pb);
    if (rc < 0)
        return fail(QStringLiteral("書き込み"), rc);
    std::error_code renameError;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(path).toStdString(),
                            renameError);
    if (renameError)
        return fail(QStringLiteral("名前の変更"), AVERROR(renameError.value()));
    return true;
}

// Frees whatever exists, so it also serves an open that stopped halfway, and it may run twice
// because the owned pointers end up null. The streams belong to format and go with it; format->pb
// does not and is closed separately.
void VideoEncoder::Impl::release()
{
    if (!ffmpeg)
        return;
    if (format && format->pb)
        ffmpeg->avio_closep(&format->pb);
    ffmpeg->avformat_free_context(format);
    format = nullptr;
    ffmpeg->avcodec_free_context(&video);
    ffmpeg->avcodec_free_context(&audio);
    ffmpeg->av_frame_free(&picture);
    ffmpeg->av_frame_free(&sound);
    ffmpeg->av_packet_free(&packet);
    ffmpeg->sws_freeContext(scaler);
    scaler = nullptr;
    ffmpeg->swr_free(&resampler);
    if (fifo)
        ffmpeg->av_audio_fifo_free(fifo);
    fifo = nullptr;
    open = false;
}

void VideoEncoder::Impl::removeTemporary()
{
    if (!temporary.isEmpty())
        QFile::remove(temporary);
}

VideoEncoder::VideoEncoder() = default;

VideoEncoder::VideoEncoder(const FFmpegLibraries &libraries) : libraries_(&libraries) {}

VideoEncoder::~VideoEncoder()
{
    abandon();
}

bool VideoEncoder::open(const QString &path, int width, int height, int fps, int sampleRate)
{
    abandon();
    d_ = std::make_unique<Impl>();
    const FFmpegLibraries &libraries = libraries_ ? *libraries_ : installedFFmpeg();
    // The message is set by hand here because fail() needs ffmpeg, which is still null.
    if (!libraries.functions) {
        d_->path = path;
        d_->error = libraries.error;
        return false;
    }
    d_->ffmpeg = libraries.functions.get();
    if (width <= 0 || height <= 0 || fps <= 0 || sampleRate <= 0) {
        d_->path = path;
        return d_->fail(QStringLiteral("大きさ"), AVERROR(EINVAL));
    }
    if (d_->openFile(path, QSize(width, height), fps, sampleRate))
        return true;
    // Closes the file before it is deleted, since some systems refuse to remove an open one.
    d_->release();
    d_->removeTemporary();
    return false;
}

bool VideoEncoder::addFrame(const QImage &frame)
{
    if (!isOpen())
        return false;
    Impl &d = *d_;
    // Pixels as they are: a frame drawn at two or three device pixels per
    // pixel is encoded at that size, not shrunk back.
    QImage pixels = frame;
    pixels.setDevicePixelRatio(1);
    {
        // The frame goes top-left; an odd last column or row is repeated into
        // the padding, so no dark seam shows at the edge.
        QPainter painter(&d.padded);
        // Replaces pixels instead of blending, so a translucent picture does not mix with the
        // previous one still in padded.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QSize size = d.frameSize;
        painter.drawImage(QPoint(0, 0), pixels, QRect(QPoint(0, 0), size));
        // A 641x479 picture sits in 642x480: column 640 is copied to 641, then row 478 to 479. The
        // row comes second and is taken from padded at full width, so the corner is filled too.
        if (d.padded.width() > size.width())
            painter.drawImage(QRect(size.width(), 0, 1, size.height()), pixels, QRect(size.width() - 1, 0, 1, size.height()));
        if (d.padded.height() > size.height())
            painter.drawImage(QRect(0, size.height(), d.padded.width(), 1), d.padded,
                              QRect(0, size.height() - 1, d.padded.width(), 1));
    }
    if (d.ffmpeg->av_frame_make_writable(d.picture) < 0)
        return d.fail(QStringLiteral("映像"), AVERROR(ENOMEM));
    const uint8_t *source[] = {d.padded.constBits()};
    const int stride[] = {int(d.padded.bytesPerLine())};
    d.ffmpeg->sws_scale(d.scaler, source, stride, 0, d.padded.height(), d.picture->data, d.picture->linesize);
    // framesWritten() reports this counter, so it counts pictures handed to the encoder, some of
    // which it may still hold.
    d.picture->pts = d.videoPts++;
    return d.encode(d.video, d.videoStream, d.picture);
}

bool VideoEncoder::addAudio(const float *samples, std::size_t frames)
{
    if (!isOpen())
        return false;
    // An empty call ends here because convertAudio() takes a null pointer as the request to drain,
    // which belongs to finish().
    if (frames == 0)
        return true;
    return d_->convertAudio(samples, int(frames)) && d_->writeAudioFrames(false);
}

bool VideoEncoder::close()
{
    if (!d_ || !d_->open)
        return false;
    // After a failure finish() is skipped. A second close() returns false, because release() has
    // cleared open.
    const bool done = !d_->failed && d_->finish();
    d_->release();
    if (!done)
        d_->removeTemporary();
    return done;
}

void VideoEncoder::abandon()
{
    if (!d_ || !d_->open)
        return;
    d_->release();
    d_->removeTemporary();
}

bool VideoEncoder::isOpen() const
{
    // close() and abandon() test only d_->open, because a failed recording refuses input but still
    // has to be cleaned up.
    return d_ && d_->open && !d_->failed;
}

QString VideoEncoder::path() const
{
    return d_ ? d_->path : QString();
}

QString VideoEncoder::temporaryPath() const
{
    return d_ ? d_->temporary : QString();
}

QString VideoEncoder::errorString() const
{
    return d_ ? d_->error : QString();
}

qint64 VideoEncoder::framesWritten() const
{
    return d_ ? d_->videoPts : 0;
}

QString temporaryVideoPath(const QString &path)
{
    const QFileInfo info(path);
    // "/v/run.mp4" gives "/v/.run.mp4.part".
    return info.dir().filePath(QStringLiteral(".%1.part").arg(info.fileName()));
}

} // namespace record
