/*
 * Runs ffprobe and ffmpeg as child processes and turns what they print on standard output into
 * facts, pictures and samples. A failed run gives an empty byte array, which the readers pass on
 * as their own empty result: facts with ok false, a null image or no samples. decodeAudio sets the
 * layout, interleaved stereo at kRate, that level and toneShare rely on when they turn seconds
 * into frame indices. toneShare divides by level over the same range, so loudness cancels out of
 * its result.
 */
#include "media_probe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <cmath>
#include <cstring>

namespace recordtest {

namespace {

constexpr int kRate = 48000;

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program could not be started, so a missing tool ends
    // here just like a nonzero exit or a run of over two minutes.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

double rational(const QString &text)
{
    // "30/1" gives 30 and "30000/1001" about 29.97; text without exactly one slash, or with a zero
    // divisor such as "0/0", gives 0.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2 || parts[1].toDouble() == 0)
        return 0;
    return parts[0].toDouble() / parts[1].toDouble();
}

StreamFacts streamFacts(const QJsonObject &stream)
{
    StreamFacts facts;
    facts.codec = stream[QStringLiteral("codec_name")].toString();
    facts.pixelFormat = stream[QStringLiteral("pix_fmt")].toString();
    facts.width = stream[QStringLiteral("width")].toInt();
    facts.height = stream[QStringLiteral("height")].toInt();
    facts.frameRate = rational(stream[QStringLiteral("r_frame_rate")].toString());
    // ffprobe writes the sample rate as a JSON string but the width, height and channels as
    // numbers. toInt on a string value would give 0, hence the step through toString.
    facts.sampleRate = stream[QStringLiteral("sample_rate")].toString().toInt();
    facts.channels = stream[QStringLiteral("channels")].toInt();
    return facts;
}

std::pair<std::size_t, std::size_t> span(const std::vector<float> &stereo, double from, double to)
{
    const std::size_t frames = stereo.size() / 2;
    // Negative times become frame 0 and times past the end the frame count, so the indices stay
    // inside the buffer; 0.5 s is frame 24000. A reversed range comes back with its end before its
    // begin, and the callers test for that.
    const auto at = [&](double t) { return std::min(frames, std::size_t(std::max(0.0, t) * kRate)); };
    return {at(from), at(to)};
}

} // namespace

MediaFacts probe(const QString &file)
{
    MediaFacts facts;
    const QByteArray json = run(QStringLiteral("ffprobe"),
                                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                                 QStringLiteral("-show_streams"), QStringLiteral("-show_format"),
                                 QStringLiteral("-of"), QStringLiteral("json"), file});
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // Empty or malformed JSON parses to an empty object, so both leave ok false.
    if (root.isEmpty())
        return facts;
    facts.ok = true;
    const QJsonObject format = root[QStringLiteral("format")].toObject();
    facts.formatName = format[QStringLiteral("format_name")].toString();
    facts.duration = format[QStringLiteral("duration")].toString().toDouble();
    // With several streams of one type, the last one overwrites those before it.
    for (const QJsonValue &value : root[QStringLiteral("streams")].toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream[QStringLiteral("codec_type")].toString();
        if (type == QStringLiteral("video")) {
            facts.video = streamFacts(stream);
            // This count is present because of -count_frames above, which makes ffprobe decode the
            // stream.
            facts.videoFrames = stream[QStringLiteral("nb_read_frames")].toString().toLongLong();
        } else if (type == QStringLiteral("audio")) {
            facts.audio = streamFacts(stream);
        }
    }
    return facts;
}

QImage frameAt(const QString &file, double seconds)
{
    // -ss after -i decodes from the start and lands on the exact frame.
    const QByteArray png = run(QStringLiteral("ffmpeg"),
                               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                                QStringLiteral("-ss"), QString::number(seconds, 'f', 4), QStringLiteral("-frames:v"),
                                QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("image2pipe"),
                                QStringLiteral("-vcodec"), QStringLiteral("png"), QStringLiteral("-")});
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

std::vector<float> decodeAudio(const QString &file)
{
    const QByteArray raw = run(QStringLiteral("ffmpeg"),
                               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                                QStringLiteral("-vn"), QStringLiteral("-ac"), QStringLiteral("2"),
                                QStringLiteral("-ar"), QString::number(kRate), QStringLiteral("-f"),
                                QStringLiteral("f32le"), QStringLiteral("-")});
    // Only whole floats are kept; the division drops any bytes left over at the end.
    std::vector<float> samples(std::size_t(raw.size()) / sizeof(float));
    std::memcpy(samples.data(), raw.constData(), samples.size() * sizeof(float));
    return samples;
}

double level(const std::vector<float> &stereo, double from, double to)
{
    const auto [begin, end] = span(stereo, from, to);
    if (end <= begin)
        return 0;
    double sum = 0;
    // i counts frames, so 2 * i is the left sample and the right one is passed over.
    for (std::size_t i = begin; i < end; ++i)
        sum += double(stereo[2 * i]) * stereo[2 * i];
    return std::sqrt(sum / double(end - begin));
}

double toneShare(const std::vector<float> &stereo, double frequency, double from, double to)
{
    const auto [begin, end] = span(stereo, from, to);
    const double rms = level(stereo, from, to);
    if (end <= begin || rms == 0)
        return 0;
    const double w = 2 * M_PI * frequency / kRate;
    double re = 0;
    double im = 0;
    for (std::size_t i = begin; i < end; ++i) {
        // Correlating with both cosine and sine makes the magnitude independent of the tone's
        // phase at begin.
        re += stereo[2 * i] * std::cos(w * double(i - begin));
        im -= stereo[2 * i] * std::sin(w * double(i - begin));
    }
    // A sine of amplitude a has rms a/sqrt(2) and a Goertzel magnitude of a*n/2.
    const double amplitude = 2 * std::hypot(re, im) / double(end - begin);
    // A lone sine of amplitude 0.5 has rms 0.354, so this gives 1; two equally strong tones give
    // about 0.71 each.
    return amplitude / (rms * std::sqrt(2.0));
}

} // namespace recordtest
