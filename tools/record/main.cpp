// mirune-record: a run of the board written as a video file, driven by a
// script or over a whole route, on a clock of its own: faster than real
// time, with no display and no sound device, the same file every run.
#include "app/recording_session.h"
#include "helperlib/qt_translation.h"
#include "helperlib/standard_options.h"
#include "helperlib/terminal_text.h"
#include "mirune_version.h"
#include "record/recording_script.h"
#include "record/scripted_recorder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <variant>

namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

void say(FILE *to, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

int refuse(const QString &text)
{
    say(stderr, QStringLiteral("mirune-record: %1").arg(text));
    return kUsageError;
}

struct Request {
    QString script;         // the script's path, or empty for a drive
    QString driveRoute;
    QString driveStart;
    QString output;
    QString settings;
    int scale = 1;
    int fps = 30;
};

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "運賃表示器の動きを動画ファイル（MP4、.webm なら WebM）に書きます。\n"
        "画面も音声装置も要らず、実時間より速く、毎回同じファイルになります。\n"
        "\n"
        "台本は 1 行に 1 コマンド、# から行末は注釈、時間は秒:\n"
        "  route ROUTE [START]   系統と区間を入れてリセット\n"
        "  next / back           データ送り / データ戻し\n"
        "  tape-next / tape-back / tape-stop   音合の送り / 戻し / ■\n"
        "  clear                 表示消去（もう一度で戻す）\n"
        "  late-night on|off     深夜料金\n"
        "  backlight off|on1|on2 バックライト\n"
        "  wait SECONDS          待つ\n"
        "  wait-sound            鳴っている音が終わるまで待つ\n"
        "\n"
        "--drive ROUTE [START] は台本なしで終点まで走ります。"));
    parser.addPositionalArgument(QStringLiteral("SCRIPT"), QStringLiteral("台本ファイル（1 行に 1 コマンド）"));
    parser.addOptions({
        {{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("書き出す動画ファイル"), QStringLiteral("FILE")},
        {QStringLiteral("drive"), QStringLiteral("台本なしで系統を終点まで走る（区間は引数）"), QStringLiteral("ROUTE")},
        {QStringLiteral("settings"), QStringLiteral("使う設定ファイル（mirune.in4）"), QStringLiteral("FILE")},
        {QStringLiteral("scale"), QStringLiteral("画の倍率 1、2、3（既定 1）"), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("fps"), QStringLiteral("毎秒のコマ数 30 か 60（既定 30）"), QStringLiteral("N"), QStringLiteral("30")},
    });
}

// The request, or the message of what is wrong with the command line.
std::variant<Request, QString> readRequest(const QCommandLineParser &parser)
{
    Request r;
    const QStringList rest = parser.positionalArguments();
    if (parser.isSet(QStringLiteral("drive"))) {
        r.driveRoute = parser.value(QStringLiteral("drive"));
        if (rest.size() > 1)
            return QStringLiteral("--drive の後に区間は 1 つだけです");
        r.driveStart = rest.value(0);
    } else if (rest.size() == 1) {
        r.script = rest.front();
    } else {
        return QStringLiteral("台本ファイルを 1 つ、または --drive ROUTE を指定してください");
    }
    r.output = parser.value(QStringLiteral("output"));
    if (r.output.isEmpty())
        return QStringLiteral("-o FILE で書き出すファイルを指定してください");
    r.settings = parser.value(QStringLiteral("settings"));
    r.scale = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.indexOf(
                  parser.value(QStringLiteral("scale"))) + 1;
    if (r.scale == 0)
        return QStringLiteral("--scale は 1、2、3 のどれかです");
    const QString fps = parser.value(QStringLiteral("fps"));
    if (fps != QStringLiteral("30") && fps != QStringLiteral("60"))
        return QStringLiteral("--fps は 30 か 60 です");
    r.fps = fps.toInt();
    return r;
}

// A drive has no script lines to point at: "1 行目: 系統 9 を…" says "系統 9 を…".
QString withoutLineNumber(const QString &message)
{
    return message.section(QStringLiteral(": "), 1, -1);
}

// The script's commands, or why it cannot run.
std::variant<std::vector<record::ScriptCommand>, QString> readScript(const Request &r)
{
    if (r.script.isEmpty()) {
        // The drive's reset goes through the script's own checks.
        const record::ParsedScript parsed =
            record::parseScript(QStringLiteral("route %1 %2").arg(r.driveRoute, r.driveStart));
        if (!parsed.ok())
            return withoutLineNumber(parsed.error);
        return parsed.commands;
    }
    QFile file(r.script);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("台本ファイルを開けません: %1").arg(r.script);
    const record::ParsedScript parsed = record::parseScript(QString::fromUtf8(file.readAll()));
    if (!parsed.ok())
        return QStringLiteral("%1: %2").arg(r.script, parsed.error);
    return parsed.commands;
}

int runRecording(const Request &r, const std::vector<record::ScriptCommand> &commands)
{
    app::RecordingSession session;
    if (const std::optional<QString> failure = session.start(r.settings))
        return refuse(*failure);
    record::ScriptedRecorder recorder(session, session.clock(), {r.output, r.fps, 48000});
    if (const std::optional<QString> why = recorder.refusal(commands))
        return refuse(r.script.isEmpty() ? withoutLineNumber(*why) : QStringLiteral("%1: %2").arg(r.script, *why));
    const record::CommandSource source = r.script.isEmpty() ? record::driveSource(r.driveRoute, r.driveStart)
                                                            : record::scriptSource(commands);
    if (!recorder.record(source)) {
        say(stderr, QStringLiteral("mirune-record: %1").arg(recorder.errorString()));
        return kWriteError;
    }
    say(stdout, QStringLiteral("%1 を書きました（%2 秒、%3 コマ）")
                    .arg(r.output)
                    .arg(double(recorder.frames()) / r.fps, 0, 'f', 1)
                    .arg(recorder.frames()));
    return 0;
}

// The offscreen platform says, for every window, what it cannot do
// (raise, masks); nothing of it matters to a recording.
void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    std::fputs(qFormatLogMessage(type, context, message).toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

int main(int argc, char **argv)
{
    std::optional<Request> request;
    {
        // A core application only, which needs no display, for the parser
        // and Qt's Japanese texts of its standard options; the scale must
        // be in place before the application that draws is made.
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("mirune-record"));
        QCoreApplication::setApplicationVersion(QString::fromLatin1(mirune::kVersion));
        helperlib::installQtJapanese(core);
        QCommandLineParser parser;
        describe(parser);
        const helperlib::StandardOptions standard = helperlib::addStandardOptions(parser);
        if (!parser.parse(QCoreApplication::arguments()))
            return refuse(parser.errorText());
        if (parser.isSet(standard.help)) {
            std::fputs(helperlib::fitToColumns(parser.helpText()).toUtf8().constData(), stdout);
            return 0;
        }
        if (parser.isSet(standard.version)) {
            say(stdout, mirune::versionText(QStringLiteral("mirune-record")));
            return 0;
        }
        auto read = readRequest(parser);
        if (const auto *problem = std::get_if<QString>(&read))
            return refuse(*problem);
        request = std::get<Request>(read);
    }
    const Request &r = *request;

    // The windows are drawn offscreen at the recording's scale, so that
    // 2x and 3x are painted at that size and not enlarged.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(r.scale));
    qInstallMessageHandler(quietOffscreen);
    QApplication application(argc, argv);
    // The settings and voice folders are mirune's.
    QCoreApplication::setApplicationName(QStringLiteral("mirune"));
    const auto commands = readScript(r);
    if (const auto *problem = std::get_if<QString>(&commands))
        return refuse(*problem);
    return runRecording(r, std::get<std::vector<record::ScriptCommand>>(commands));
}
