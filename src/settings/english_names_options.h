#pragma once
// The options of the English stop-name line. The board's settings file has a
// fixed layout with no room for them, so they live in a small INI file of our
// own beside it (mirune.ini next to mirune.in4). That file is a convenience:
// a missing or damaged one never blocks the start; the defaults apply and the
// reader says why on its warning line.

#include <QString>

namespace settings {

struct EnglishNamesOptions {
    static constexpr int kMinSwitchSeconds = 1;
    static constexpr int kMaxSwitchSeconds = 30;
    // Longer prefixes push every name off the line; the cap also keeps a
    // damaged file from handing the board a huge text.
    static constexpr int kMaxPrefixLength = 40;

    bool enabled = false;          // 「英語表示」
    int switchSeconds = 4;         // how long a name that fits stays before the other language
    QString prefix = QStringLiteral("Next: ");
    bool operator==(const EnglishNamesOptions &) const = default;
};

// The INI file that goes with a settings file: the same path with ".ini" in
// place of its suffix (mirune.in4 -> mirune.ini).
QString englishNamesOptionsPath(const QString &settingsFile);

struct EnglishNamesRead {
    EnglishNamesOptions options;
    QString warning; // empty when the file was missing or read cleanly
};

// The options stored at path. A value that is missing or out of range takes
// its default; a file that cannot be parsed gives the defaults and a warning.
EnglishNamesRead readEnglishNamesOptions(const QString &path);

// Replaces the file as a whole; false when it cannot be written.
bool writeEnglishNamesOptions(const QString &path, const EnglishNamesOptions &options);

} // namespace settings
