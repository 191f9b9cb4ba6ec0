// The recording script's lines: what each command reads, and the first bad
// line named by its number.
#include "record/recording_script.h"

#include <gtest/gtest.h>

namespace {

using record::ScriptOp;

TEST(RecordingScript, ReadsEveryCommandSkippingCommentsAndBlankLines)
{
    // The text mixes tabs, leading blanks, a comment after a command and one CRLF ending, which
    // must not change how the commands read.
    const record::ParsedScript script = record::parseScript(QStringLiteral(
        "# 朝の便\n"
        "\n"
        "route 00123 7\n"
        "route 5\t   # start at the first stop\n"
        "next\nback\ntape-next\ntape-back\ntape-stop\nclear\n"
        "late-night on\nlate-night off\n"
        "backlight off\nbacklight on1\nbacklight on2\n"
        "  wait 2.5\nwait 0\nwait-sound\r\n"));
    ASSERT_TRUE(script.ok()) << qPrintable(script.error);
    // An assertion, since the indexing below needs all sixteen commands to be there.
    ASSERT_EQ(script.commands.size(), 16u);
    const auto &c = script.commands;
    EXPECT_EQ(c[0].op, ScriptOp::Route);
    // The route stays text, so its leading zeros survive.
    EXPECT_EQ(c[0].route, QStringLiteral("00123"));
    EXPECT_EQ(c[0].start, QStringLiteral("7"));
    // Lines are counted in the source text, with the comment and the blank line before this
    // command included.
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].route, QStringLiteral("5"));
    EXPECT_TRUE(c[1].start.isEmpty());
    const ScriptOp plain[] = {ScriptOp::Next, ScriptOp::Back, ScriptOp::TapeNext, ScriptOp::TapeBack,
                              ScriptOp::TapeStop, ScriptOp::Clear};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(c[std::size_t(2 + i)].op, plain[i]);
    // value depends on the command: 1 and 0 for late-night on and off, then 0, 1 and 2 for
    // backlight off, on1 and on2.
    EXPECT_EQ(c[8].value, 1);
    EXPECT_EQ(c[9].value, 0);
    EXPECT_EQ(c[10].value, 0);
    EXPECT_EQ(c[11].value, 1);
    EXPECT_EQ(c[12].value, 2);
    EXPECT_EQ(c[13].duration, std::chrono::milliseconds(2500));
    EXPECT_EQ(c[13].line, 16);
    EXPECT_EQ(c[14].duration, std::chrono::milliseconds(0));
    // This is the line that ends in CRLF; the carriage return must not stick to the word.
    EXPECT_EQ(c[15].op, ScriptOp::WaitSound);
}

struct Bad {
    const char *text;
    const char *error;
};

class RecordingScriptErrors : public testing::TestWithParam<Bad> {};

TEST_P(RecordingScriptErrors, NameTheFirstBadLineAndKeepNoCommands)
{
    const record::ParsedScript script = record::parseScript(QString::fromUtf8(GetParam().text));
    EXPECT_FALSE(script.ok());
    EXPECT_EQ(script.error, QString::fromUtf8(GetParam().error));
    // Even a valid command ahead of the bad line is dropped, as in the first case, where "next"
    // precedes "fly".
    EXPECT_TRUE(script.commands.empty());
}

// The numeric cases sit just past their limits: six digits, 1000 and 3601. "nan" matters because
// comparisons with it are false, so a check for too small or too large alone would let it through.
// "NEXT" shows that case counts, and "# c" that comment lines are numbered too.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecordingScriptErrors,
    testing::Values(Bad{"next\nfly\nnext", "2 行目: 知らないコマンドです: fly"},
                    Bad{"NEXT", "1 行目: 知らないコマンドです: NEXT"},
                    Bad{"# c\nnext now", "2 行目: next の引数の数が違います"},
                    Bad{"route", "1 行目: route の引数の数が違います"},
                    Bad{"route 1 2 3", "1 行目: route の引数の数が違います"},
                    Bad{"route 123456", "1 行目: 系統は 5 桁までの数字です: 123456"},
                    Bad{"route -1", "1 行目: 系統は 5 桁までの数字です: -1"},
                    Bad{"route 1 1000", "1 行目: 区間は 3 桁までの数字です: 1000"},
                    Bad{"late-night yes", "1 行目: late-night は on か off です: yes"},
                    Bad{"backlight 2", "1 行目: backlight は off、on1、on2 のどれかです: 2"},
                    Bad{"wait -1", "1 行目: wait の秒数は 0 から 3600 までです: -1"},
                    Bad{"wait 3601", "1 行目: wait の秒数は 0 から 3600 までです: 3601"},
                    Bad{"wait nan", "1 行目: wait の秒数は 0 から 3600 までです: nan"},
                    Bad{"wait", "1 行目: wait の引数の数が違います"}));

} // namespace
