// mirune-settings dump: every stored value with its offset, block, name and
// value, texts decoded.

#include "settings_json.h"
#include "settings_tool.h"

namespace settingstool {
namespace {

QString help()
{
    return QStringLiteral("使い方: mirune-settings dump FILE.in4\n"
                          "\n"
                          "設定ファイルの値をすべて、ファイルの順に表示します。各行はバイト位置、名前、値です。\n"
                          "テキストは Shift_JIS から読み、バイト数を添えます。色は 0x00BBGGRR の 16 進数です。\n"
                          "\n")
           + exitCodeHelp();
}

} // namespace

// Collects the listing in one string and prints it at the end, so a file that fails to read leaves
// no partial listing on standard output.
int runDump(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<Arguments> arguments = parseArguments("dump", args, false, help, &exitCode);
    if (!arguments)
        return exitCode;
    const std::optional<SettingsInput> input = readSettingsInput("dump", arguments->input);
    if (!input)
        return kExitFailed;
    const std::vector<settings::StoredSlot> &layout = settings::settingsFileLayout();
    QString out = QStringLiteral("%1: %2 バイト\n").arg(arguments->input).arg(input->bytes.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // A heading goes wherever the block differs from that of the slot before. Blocks 1, 1, 2
        // give headings at indexes 0 and 2. The test for i == 0 must stay first, or layout[i - 1]
        // would reach before the start.
        if (i == 0 || layout[i - 1].block != layout[i].block)
            out += QStringLiteral("ブロック %1 %2\n").arg(layout[i].block).arg(settings::settingsBlockName(layout[i].block));
        // The offset is right-aligned in 7 columns. Name and value go in through one arg call, so
        // a stored text that contains something like %2 is printed as it is and not taken for a
        // placeholder.
        out += QStringLiteral("%1  %2 = %3\n")
                   .arg(input->offsets[i], 7)
                   .arg(layout[i].name, readableValue(layout[i], input->image.values[i]));
    }
    if (!input->image.trailing.isEmpty())
        out += QStringLiteral("ブロック 11 の後ろ（バイト位置 %1 から）に %2 バイトあります。ミルネ盤はそこを読みません。\n")
                   .arg(input->bytes.size() - input->image.trailing.size())
                   .arg(input->image.trailing.size());
    // Takes off the final newline, so printOut gets text without one, just as it does from
    // runCheck.
    out.chop(1);
    printOut(out);
    return kExitOk;
}

} // namespace settingstool
