/*
 * Builds a temporary folder holding what a run of mirune-record reads, and runs the program in it.
 * The constructor writes the fares, the two sounds, the announcement if asked for and then the
 * settings; a file that can't be written stops the whole test program through qFatal. A test
 * stores its script with writeScript, hands the returned path to record and looks at the exit code
 * and output. The folder goes away with the object, so videos written into it must be read while
 * the object lives.
 */
#pragma once
// A small world of the tests' own for recordings: a route of four stops,
// a route-setting sound and a step sound of known tones, and a settings
// file that points at them.

#include "announce/announcement_file.h"
#include "fare/route_file.h"
#include "settings/settings_file.h"
#include "settings/settings_model.h"
#include "wave_writer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace recordtest {

// Both tones fit a whole number of periods into 0.1 s, 66 and 132, so over a window of that length
// neither shows up in a measurement of the other.
inline constexpr double kRouteSetTone = 660;
inline constexpr double kStepTone = 1320;

struct ToolRun {
    // Stays -1 when the program can't start, runs too long or crashes, so a test that expects a
    // real exit code fails.
    int exitCode = -1;
    QString out;
    QString err;
};

class RecordingWorld {
public:
    // Also names the files: 12.hy3 for the fares and 12tp.csv for the announcement.
    static constexpr int kRoute = 12;
    static constexpr int kStops = 4;

    // synchronousStep: the step sound holds the board until it has played;
    // announcement: the route has an announcement file of one record.
    explicit RecordingWorld(bool synchronousStep = false, bool announcement = true)
    {
        std::vector<fare::FareRow> rows;
        for (int r = 1; r <= kStops; ++r) {
            fare::FareRow row;
            row.Chimei = QStringLiteral("停留所%1").arg(r);
            row.SeiriNo = qint16(r);
            // Stop 4, column 2 holds 420: for columns below ten, a fare read off the board tells
            // its row and column.
            for (int c = 1; c <= fare::kFareColumns; ++c)
                row.Columns[std::size_t(c - 1)] = qint16(100 * r + 10 * c);
            rows.push_back(row);
        }
        QString error;
        if (!fare::writeRouteFile(path(QStringLiteral("%1.hy3").arg(kRoute)), rows, &error))
            qFatal("route fixture: %s", qPrintable(error));
        writeTone(path(QStringLiteral("route_set.wav")), kRouteSetTone, 0.4);
        writeTone(path(QStringLiteral("step.wav")), kStepTone, 0.3);
        settings::SettingsModel model;
        model.setValue(QStringLiteral("FareDataFolder"), dir_.path());
        model.setValue(QStringLiteral("RouteSetSound"), path(QStringLiteral("route_set.wav")));
        model.setValue(QStringLiteral("StepSound"), path(QStringLiteral("step.wav")));
        model.setValue(QStringLiteral("TapeDataFolder"), dir_.path());
        if (synchronousStep) {
            // The two settings change as a pair; without synchronousStep both keep the model's own
            // values.
            model.setValue(QStringLiteral("StepSoundSync"), -1);
            model.setValue(QStringLiteral("StepSoundAsync"), 0);
        }
        // One announcement of two sentences that steps the board with it.
        QFile tape(path(QStringLiteral("%1tp.csv").arg(kRoute)));
        // Encoded in either case, but the file is opened only if announcement is true, so
        // otherwise there is no such file at all, not an empty one. The 1 is the number of stops
        // the record steps the board.
        const QByteArray records = announce::encodeAnnouncementFile({{QStringLiteral("次は、停留所3です。おおりの方はお知らせください。"), 1, 0}});
        if (announcement && (!tape.open(QIODevice::WriteOnly) || tape.write(records) != records.size()))
            qFatal("announcement fixture");
        const std::optional<QByteArray> bytes = settings::encodeSettingsFile(model.settings(), &error);
        QFile file(settingsFile());
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            qFatal("settings fixture: %s", qPrintable(error));
    }

    QString path(const QString &name) const { return dir_.filePath(name); }
    QString settingsFile() const { return path(QStringLiteral("mirune.in4")); }

    // The name is fixed, so a second call overwrites the first script.
    QString writeScript(const QString &text) const
    {
        const QString file = path(QStringLiteral("script.txt"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
            qFatal("script fixture");
        return file;
    }

    // mirune-record with arguments, the settings file added.
    ToolRun record(QStringList arguments) const
    {
        arguments << QStringLiteral("--settings") << settingsFile();
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        // MIRUNE_BINARY_DIR must be set in the environment to the folder above bin.
        process.start(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/mirune-record"), arguments);
        ToolRun run;
        if (!process.waitForFinished(240000))
            return run;
        // An exit code means something only after a normal exit. A crash still fills out and err,
        // which a timeout leaves empty.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

private:
    static void writeTone(const QString &file, double frequency, double seconds)
    {
        std::vector<std::int16_t> samples;
        // 0.3 s makes 14400 frames; each goes in twice below, once for the left and once for the
        // right channel.
        const int frames = int(48000 * seconds);
        for (int i = 0; i < frames; ++i)
            samples.insert(samples.end(), 2, std::int16_t(12000 * std::sin(2 * M_PI * frequency * i / 48000)));
        const QByteArray bytes = soundgen::encodeWave(samples, 48000, 2);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("sound fixture");
    }

    QTemporaryDir dir_;
};

} // namespace recordtest
