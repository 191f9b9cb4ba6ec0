#pragma once
// The script of a scripted recording: one command a line, "#" starts a
// comment, times in seconds.
//
//   route ROUTE [START]   keypad entry and リセット
//   next | back           データ送り / データ戻し
//   tape-next | tape-back | tape-stop
//   clear                 表示消去 (pressed again restores)
//   late-night on|off
//   backlight off|on1|on2
//   wait SECONDS
//   wait-sound            until every sound has ended

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace record {

enum class ScriptOp { Route, Next, Back, TapeNext, TapeBack, TapeStop, Clear, LateNight, Backlight, Wait, WaitSound };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;                 // 1-based, for messages
    QString route;                // Route: the digits as typed
    QString start;                // Route: the start stop's digits, empty for 1
    int value = 0;                // LateNight: 0/1; Backlight: 0..2
    std::chrono::milliseconds duration{0}; // Wait
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    QString error; // "3 行目: ..." for the first bad line; empty when good
    bool ok() const { return error.isEmpty(); }
};

// The longest single wait a script may ask for.
inline constexpr std::chrono::hours kLongestWait{1};

ParsedScript parseScript(const QString &text);

} // namespace record
