#pragma once
// The Open JTalk voice as the program finds it: the open_jtalk program, its
// dictionary and the voices the build copied to bin/voices. Tests that need
// it skip, naming what is missing, where the packages or the voice are not
// installed (tools/setup.sh installs them).
#include "announce/open_jtalk_setup.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <optional>
#include <string>

namespace announcetest {

inline QString builtVoicesFolder()
{
    return qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/voices");
}

// The setup, or why there is none.
inline std::optional<announce::OpenJTalkSetup> openJTalkOrWhy(std::string &why)
{
    if (QStandardPaths::findExecutable(QStringLiteral("open_jtalk")).isEmpty())
        why = "the open_jtalk program is not installed (Debian package open-jtalk)";
    else if (!QFileInfo(announce::kOpenJTalkDictionary + QStringLiteral("/sys.dic")).isFile())
        why = "the Open JTalk dictionary is not installed (open-jtalk-mecab-naist-jdic)";
    else if (announce::findHtsVoices({builtVoicesFolder()}).isEmpty())
        why = "no HTS voice in bin/voices (tools/fetch_voices.sh fetches Mei)";
    return announce::findOpenJTalk({builtVoicesFolder()});
}

} // namespace announcetest

// Skips the test with the reason when the voice is not installed.
#define REQUIRE_OPEN_JTALK(setup)                                                                                      \
    std::string whyNoOpenJTalk;                                                                                        \
    const std::optional<announce::OpenJTalkSetup> setup = announcetest::openJTalkOrWhy(whyNoOpenJTalk);               \
    if (!setup)                                                                                                        \
    GTEST_SKIP() << whyNoOpenJTalk
