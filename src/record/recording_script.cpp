/*
 * Turns script text into commands, one line at a time. parseScript looks up the first word in a
 * table that gives its op and argument counts, then readArguments checks and converts the rest.
 * The first bad line ends the parse with a message and no commands, so a script is taken whole or
 * not at all. A text with nothing but blank lines and comments is good and gives an empty list.
 */
#include "record/recording_script.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <map>

namespace record {

namespace {

struct Word {
    ScriptOp op;
    int arguments; // the fewest
    int most;
};

const std::map<QString, Word> &words()
{
    static const std::map<QString, Word> table = {
        {QStringLiteral("route"), {ScriptOp::Route, 1, 2}},
        {QStringLiteral("next"), {ScriptOp::Next, 0, 0}},
        {QStringLiteral("back"), {ScriptOp::Back, 0, 0}},
        {QStringLiteral("tape-next"), {ScriptOp::TapeNext, 0, 0}},
        {QStringLiteral("tape-back"), {ScriptOp::TapeBack, 0, 0}},
        {QStringLiteral("tape-stop"), {ScriptOp::TapeStop, 0, 0}},
        {QStringLiteral("clear"), {ScriptOp::Clear, 0, 0}},
        {QStringLiteral("late-night"), {ScriptOp::LateNight, 1, 1}},
        {QStringLiteral("backlight"), {ScriptOp::Backlight, 1, 1}},
        {QStringLiteral("wait"), {ScriptOp::Wait, 1, 1}},
        {QStringLiteral("wait-sound"), {ScriptOp::WaitSound, 0, 0}},
    };
    return table;
}

// Takes ASCII digits only, so full-width digits and an empty text fail. The limit counts
// characters, leading zeros included: with 5, "00042" passes and "000042" does not.
bool digitsOnly(const QString &text, int longest)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return text.size() <= longest && digits.match(text).hasMatch();
}

// The argument's problem, or nothing when the command is complete.
std::optional<QString> readArguments(ScriptCommand &command, const QStringList &args)
{
    // Reads args by index without looking at its size, so the caller must have checked the count
    // against the table first.
    switch (command.op) {
    case ScriptOp::Route:
        // The keypad takes up to five digits of route and three of stop.
        if (!digitsOnly(args[0], 5))
            return QStringLiteral("系統は 5 桁までの数字です: %1").arg(args[0]);
        command.route = args[0];
        if (args.size() > 1) {
            if (!digitsOnly(args[1], 3))
                return QStringLiteral("区間は 3 桁までの数字です: %1").arg(args[1]);
            command.start = args[1];
        }
        return std::nullopt;
    case ScriptOp::LateNight: {
        // The position in the list is the value: off gives 0, on gives 1, and any other word, "ON"
        // too, gives -1.
        const int index = QStringList{QStringLiteral("off"), QStringLiteral("on")}.indexOf(args[0]);
        if (index < 0)
            return QStringLiteral("late-night は on か off です: %1").arg(args[0]);
        command.value = index;
        return std::nullopt;
    }
    case ScriptOp::Backlight: {
        const int index =
            QStringList{QStringLiteral("off"), QStringLiteral("on1"), QStringLiteral("on2")}.indexOf(args[0]);
        if (index < 0)
            return QStringLiteral("backlight は off、on1、on2 のどれかです: %1").arg(args[0]);
        command.value = index;
        return std::nullopt;
    }
    case ScriptOp::Wait: {
        bool number = false;
        const double seconds = args[0].toDouble(&number);
        if (!number || !std::isfinite(seconds) || seconds < 0
            || seconds > double(std::chrono::seconds(kLongestWait).count()))
            return QStringLiteral("wait の秒数は 0 から %1 までです: %2")
                .arg(std::chrono::seconds(kLongestWait).count())
                .arg(args[0]);
        // Rounds to the nearest millisecond: "1.2346" becomes 1235 ms.
        command.duration = std::chrono::milliseconds(std::llround(seconds * 1000));
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

ParsedScript parseScript(const QString &text)
{
    ParsedScript script;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // A "#" cuts the line even inside a word: "wait 2#x" reads as "wait 2".
        const QString line = lines[i].section(QLatin1Char('#'), 0, 0);
        // The pattern also matches a carriage return, so text with Windows line ends parses the
        // same.
        QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        const auto fail = [&](const QString &why) {
            // Commands read from earlier good lines are dropped here, so an error never comes with
            // part of a script.
            script.commands.clear();
            script.error = QStringLiteral("%1 行目: %2").arg(i + 1).arg(why);
            return script;
        };
        const QString name = parts.takeFirst();
        const auto word = words().find(name);
        if (word == words().end())
            return fail(QStringLiteral("知らないコマンドです: %1").arg(name));
        if (parts.size() < word->second.arguments || parts.size() > word->second.most)
            return fail(QStringLiteral("%1 の引数の数が違います").arg(name));
        ScriptCommand command;
        command.op = word->second.op;
        // Blank and comment lines count too, so the number is the line's place in the text.
        command.line = i + 1;
        if (const std::optional<QString> problem = readArguments(command, parts))
            return fail(*problem);
        script.commands.push_back(command);
    }
    return script;
}

} // namespace record
