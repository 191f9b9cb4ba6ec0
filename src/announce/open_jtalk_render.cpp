/*
 * Has the open_jtalk program speak one text and returns the samples, or null speech with the
 * reason. renderSpeech() reserves a temporary file, starts the program with options worked out
 * from the style, feeds it the text and waits in short steps, so that a timeout or a cancel is
 * noticed. Only after a normal exit is the wave read back, trimmed at its start and shared as
 * read-only samples.
 */
#include "announce/open_jtalk_render.h"

#include "announce/speech_text.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

namespace announce {

namespace {

constexpr int kPollMs = 20;
constexpr double kMaxHalfTones = 6.0;
constexpr double kQuietestDb = -40.0;
// The speech program leaves some silence before the first word; a tape
// starts speaking at once.
constexpr int kSilenceThreshold = 64;
constexpr int kLeadMs = 10;
// What of the program's own error output goes into the log.
constexpr qsizetype kErrorLogChars = 400;

// QString::number() writes a decimal point whatever the user's locale, so 2 becomes 2.000 and not
// 2,000.
QString number(double value)
{
    return QString::number(value, 'f', 3);
}

RenderOutcome failed(const QString &why)
{
    return {nullptr, why};
}

QString programErrors(QProcess &process)
{
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return errors.isEmpty() ? QString() : QStringLiteral("（") + errors.left(kErrorLogChars) + QStringLiteral("）");
}

// Waits for the program, giving up at timeoutMs or when cancelled.
bool finishes(QProcess &process, int timeoutMs, const std::atomic<bool> *cancel)
{
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(kPollMs)) {
        // waitForFinished() also returns false for a program that has already ended; without this
        // check that would be waited out as a timeout.
        if (process.state() == QProcess::NotRunning)
            return true;
        if (clock.elapsed() >= timeoutMs || (cancel && cancel->load()))
            return false;
    }
    return true;
}

std::optional<sound::Pcm16Mono> readWave(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kSpeechWaveMaxBytes)
        return std::nullopt;
    return readSpeechWave(file.readAll());
}

} // namespace

QStringList openJTalkArguments(const OpenJTalkSetup &setup, const SpeechStyle &style, const QString &wavePath)
{
    const double rate = std::exp2(std::clamp(style.rate, -1.0, 1.0));
    const double halfTones = std::clamp(style.pitch, -1.0, 1.0) * kMaxHalfTones;
    const double volume = std::clamp(style.volume, 0.0, 1.0);
    // Volume 0.8 gives about -1.94 dB; 0.001 would give -60 and is raised to -40. Zero is kept
    // away from log10(), which would give minus infinity.
    const double gainDb = volume <= 0.0 ? kQuietestDb : std::max(kQuietestDb, 20.0 * std::log10(volume));
    return {QStringLiteral("-x"),  setup.dictionary,    QStringLiteral("-m"),  style.voicePath,
            QStringLiteral("-r"),  number(rate),        QStringLiteral("-fm"), number(halfTones),
            QStringLiteral("-g"),  number(gainDb),      QStringLiteral("-ow"), wavePath};
}

RenderOutcome renderSpeech(const OpenJTalkSetup &setup, const SpeechStyle &style, const QString &text,
                           int timeoutMs, const std::atomic<bool> *cancel)
{
    const QString spoken = speechText(text);
    // Empty samples rather than null, which would mean a failed render.
    if (spoken.isEmpty())
        return {std::make_shared<const sound::Pcm16Mono>(), {}};
    QTemporaryFile wave(QDir::tempPath() + QStringLiteral("/mirune-voice-XXXXXX.wav"));
    if (!wave.open())
        return failed(QStringLiteral("音声の一時ファイルを作れません: ") + wave.errorString());
    // Closed so that the program can write to it by name; the file stays until wave goes out of
    // scope, which removes it on every return below.
    wave.close();

    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(setup.program, openJTalkArguments(setup, style, wave.fileName()));
    if (!process.waitForStarted(timeoutMs))
        return failed(QStringLiteral("open_jtalk を起動できません: ") + process.errorString());
    process.write(spoken.toUtf8() + '\n');
    process.closeWriteChannel();
    if (!finishes(process, timeoutMs, cancel)) {
        process.kill();
        // Gives the killed program up to 20 × 50 = 1000 ms to go before the process object and the
        // wave file are destroyed.
        process.waitForFinished(kPollMs * 50);
        return failed(cancel && cancel->load() ? QStringLiteral("音声の合成を取りやめました")
                                               : QStringLiteral("音声の合成が %1 秒で終わりませんでした")
                                                     .arg(timeoutMs / 1000.0));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return failed(QStringLiteral("open_jtalk が終了コード %1 で終わりました").arg(process.exitCode())
                      + programErrors(process));
    // The file was there before the program ran, so only a readable wave in it counts as output.
    std::optional<sound::Pcm16Mono> speech = readWave(wave.fileName());
    if (!speech)
        return failed(QStringLiteral("open_jtalk の出力が読める音声ファイルではありません") + programErrors(process));
    trimLeadingSilence(*speech, kSilenceThreshold, kLeadMs);
    return {std::make_shared<const sound::Pcm16Mono>(std::move(*speech)), {}};
}

} // namespace announce
