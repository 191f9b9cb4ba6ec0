// mirune-settings to-json and from-json: a settings file as readable JSON
// and back, byte for byte.

#include "settings_json.h"
#include "settings_tool.h"

#include "settings/settings_failure.h"
#include "settings/settings_file_io.h"
#include "settings/settings_load.h"

namespace settingstool {
namespace {

QString toJsonHelp()
{
    return QStringLiteral("使い方: mirune-settings to-json FILE.in4 [-o FILE.json]\n"
                          "\n"
                          "設定ファイルを JSON にします（-o がなければ標準出力へ）。記録ごとに一つのオブジェクトで、\n"
                          "名前はファイルの順です。色は \"0x00BBGGRR\"、テキストは文字列です。正しい Shift_JIS でない\n"
                          "テキストは {\"cp932\": \"16 進数\"}、ブロック 11 の後ろのバイトは \"TrailingBytes\" として残すので、\n"
                          "from-json で元のファイルとバイト単位で同じものに戻ります。\n"
                          "\n")
           + exitCodeHelp();
}

QString fromJsonHelp()
{
    return QStringLiteral("使い方: mirune-settings from-json FILE.json -o FILE.in4\n"
                          "\n"
                          "to-json の形の JSON から設定ファイルを作ります。値はすべて必要で、知らない名前や\n"
                          "保存する幅に収まらない値、Shift_JIS で表せない文字は、どこが誤りかを表示して何も書きません。\n"
                          "ミルネ盤が途中で読み込みを止める値（範囲外のリストの番号など）はファイルに書いたうえで\n"
                          "注意を表示します。出力は一時ファイルに書いてから置き換えるので、失敗しても元のファイルは残ります。\n"
                          "\n")
           + exitCodeHelp();
}

} // namespace

// The file is read and the whole JSON text built before writeOutput is called, so input that
// cannot be read does not touch an existing output file.
int runToJson(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<Arguments> arguments = parseArguments("to-json", args, true, toJsonHelp, &exitCode);
    if (!arguments)
        return exitCode;
    const std::optional<SettingsInput> input = readSettingsInput("to-json", arguments->input);
    if (!input)
        return kExitFailed;
    return writeOutput("to-json", arguments->output, imageToJson(input->image)) ? kExitOk : kExitFailed;
}

// Writing comes after the complete JSON has been read and converted, so an error in the input
// leaves the output file as it was. The check against the board's rules follows the writing,
// because it produces a note and not a refusal.
int runFromJson(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<Arguments> arguments = parseArguments("from-json", args, true, fromJsonHelp, &exitCode);
    if (!arguments)
        return exitCode;
    // Unlike to-json, this direction has no standard output default. The missing option counts as
    // a wrong command line, hence kExitUsage, and is found before the input is opened.
    if (arguments->output.isEmpty()) {
        report("from-json", QStringLiteral("出力ファイルを -o で指定してください。"));
        return kExitUsage;
    }
    const std::optional<QByteArray> json = readInputBytes("from-json", arguments->input);
    if (!json)
        return kExitFailed;
    QString error;
    // error is filled when no image comes back; it names the field or place in the JSON that was
    // wrong.
    const std::optional<settings::SettingsFileImage> image = imageFromJson(*json, &error);
    if (!image) {
        report("from-json", QStringLiteral("%1: %2").arg(arguments->input, error));
        return kExitFailed;
    }
    // The image has one value for each slot of the layout, in layout order, because imageFromJson
    // returns it only after filling them all.
    if (!writeOutput("from-json", arguments->output, settings::encodeSettingsImage(*image)))
        return kExitFailed;
    // imageFromJson checks that values fit their stored width, not that the board accepts them. A
    // list number can fit in 16 bits and still lie past the end of its list; such a file is
    // written, noted here, and the command still returns kExitOk.
    if (const std::optional<settings::SettingsFailure> refused = settings::firstRefusedSetting(settings::settingsFromImage(*image)))
        report("from-json", QStringLiteral("注意: ミルネ盤はこのファイルの読み込みを途中で止めます（エラー Code:%1）。%2")
                     .arg(refused->code)
                     .arg(refused->description));
    return kExitOk;
}

} // namespace settingstool
