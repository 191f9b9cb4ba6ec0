// mirune-settings check: reads a settings file as the board does and says
// whether the board would take all of it, and where it would stop if not.

#include "settings_json.h"
#include "settings_tool.h"

#include "settings/settings_failure.h"
#include "settings/settings_load.h"
#include "settings/settings_model.h"

#include "helperlib/regular_file.h"

namespace settingstool {
namespace {

QString help()
{
    return QStringLiteral("使い方: mirune-settings check FILE.in4\n"
                          "\n"
                          "設定ファイルをミルネ盤と同じ方法で読み、すべて読み込めるかどうかを表示します。\n"
                          "読み込めないときは、ミルネ盤が表示するエラー（Code と内容）と、止まる場所を標準エラーに\n"
                          "表示します。途中で終わっているファイルからは、終わるところの前までを読み込み、\n"
                          "その後ろは今の設定のままにして知らせます（Code 62）。\n"
                          "コントロールが受け付けない値（範囲外のリストの番号やスクロールの値）があると、\n"
                          "その値の前までを読み込んで止まります（Code 380）。\n"
                          "\n")
           + exitCodeHelp();
}

// What the board does not read or keeps otherwise than stored.
QStringList notes(const SettingsInput &input)
{
    QStringList lines;
    // layout[i], values[i] and offsets[i] describe the same stored value, so one index serves all
    // three.
    const std::vector<settings::StoredSlot> &layout = settings::settingsFileLayout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const settings::StoredSlot &slot = layout[i];
        const settings::StoredValue &value = input.image.values[i];
        // A different count is worth a note but not a failure: a stored 12 is mentioned, and the
        // exit code stays as the later checks decide.
        if (slot.block == 10 && value.number != settings::SettingsFilePanelCount)
            lines << QStringLiteral("注意: DegitPanelCount は %1 ですが、ミルネ盤はいつも 70 枚分を読みます（バイト位置 %2）。")
                         .arg(value.number)
                         .arg(input.offsets[i]);
        if (slot.width == settings::StoredWidth::Text && !textRoundTrips(value.text))
            lines << QStringLiteral("注意: %1 は正しい Shift_JIS ではありません（バイト位置 %2）。ミルネ盤は読めない文字を � にします。")
                         .arg(slot.name)
                         .arg(input.offsets[i]);
    }
    // The trailing bytes are the end of the file, so their position is the total less their size:
    // 1000 bytes with 4 trailing ones gives position 996.
    if (!input.image.trailing.isEmpty())
        lines << QStringLiteral("注意: ブロック 11 の後ろ（バイト位置 %1 から）に %2 バイトあります。ミルネ盤はそこを読みません。")
                     .arg(input.bytes.size() - input.image.trailing.size())
                     .arg(input.image.trailing.size());
    return lines;
}

} // namespace

// Goes through the possible verdicts in turn: file missing, file unreadable, a value refused, file
// too short, everything taken. The first that applies is printed and settles the exit code, while
// the notes come before the last three and do not affect it.
int runCheck(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<Arguments> arguments = parseArguments("check", args, false, help, &exitCode);
    if (!arguments)
        return exitCode;
    const QString path = arguments->input;
    // Asked before reading, because a missing file is a different case for the board than one it
    // fails to read: it starts silently with the first-run settings.
    if (helperlib::checkRegularFile(path).status == helperlib::RegularFileCheck::Status::Missing) {
        report("check", QStringLiteral("%1 はありません。設定ファイルがないとき、ミルネ盤は何も言わずに初回の設定で始まります。").arg(path));
        return kExitFailed;
    }
    const std::optional<QByteArray> bytes = readInputBytes("check", path);
    if (!bytes) {
        printErr(QStringLiteral("ミルネ盤はこのファイルから設定を何も読み込みません（エラー Code:%1）。").arg(settings::SettingsErrorFileAccess));
        return kExitFailed;
    }
    SettingsInput input;
    // The notes need a full image, so they are printed when decoding gives one. A failure is
    // passed over here because settingsFromBytes below judges the same bytes and describes where
    // they end.
    if (std::optional<settings::SettingsFileImage> image = settings::decodeSettingsImage(*bytes, nullptr, &input.offsets)) {
        // notes works out the trailing position from bytes, so bytes and image must both be filled
        // before the call. The offsets were already filled by the decoding.
        input.bytes = *bytes;
        input.image = std::move(*image);
        for (const QString &line : notes(input))
            printOut(line);
    }
    // A short file is taken as far as it goes, over the first-run settings.
    bool complete = false;
    settings::SettingsFileError shortAt;
    // Values the file does not reach keep their first-run defaults, so stored is complete enough
    // to be checked even for a short file. shortAt is used below when complete is false.
    const settings::Settings stored =
        settings::settingsFromBytes(*bytes, settings::SettingsModel().settings(), &complete, &shortAt);
    // Comes before the test for a short file: if a file is short and also holds a refused value,
    // the refusal is what gets reported.
    if (const std::optional<settings::SettingsFailure> failure = settings::firstRefusedSetting(stored)) {
        // The message text has CRLF line ends, which become plain LF for the terminal.
        report("check", QStringLiteral("%1: ミルネ盤は読み込みの途中で次のエラーを表示して止まります。\n%2")
                            .arg(path, settings::settingsFailureMessage(*failure).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
        return kExitFailed;
    }
    if (!complete) {
        report("check", QStringLiteral("%1: %2\nミルネ盤はその前までの設定を読み込み、%3 から後は今の設定のままにして、"
                                       "エラー Code:%4 を表示します。")
                            .arg(path, shortAt.description, shortAt.field)
                            .arg(settings::SettingsErrorPastEnd));
        return kExitFailed;
    }
    // Reached also by a file that drew notes, so exit code 0 means that the board takes the
    // settings, not that there was nothing to mention.
    printOut(QStringLiteral("%1: ミルネ盤はこの設定ファイルをすべて読み込めます（%2 バイト）。").arg(path).arg(bytes->size()));
    return kExitOk;
}

} // namespace settingstool
