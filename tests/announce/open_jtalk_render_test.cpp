// The open_jtalk program as the engine runs it: the real program with the
// voice Mei where installed, and stand-in programs for its failures.
#include "open_jtalk_fixture.h"

#include "announce/open_jtalk_render.h"
#include "announce/speech_render_cache.h"
#include "announce/speech_wave.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace announce;

namespace {

const QString kSentence = QStringLiteral("次は、県立港総合病院前です。");

SpeechStyle defaultStyle(const OpenJTalkSetup &setup)
{
    return {setup.voices.front().path};
}

// open_jtalk run directly on text with the same options, as a user would.
std::optional<sound::Pcm16Mono> renderDirectly(const OpenJTalkSetup &setup, const QString &text)
{
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("direct.wav"));
    QProcess process;
    process.start(setup.program, openJTalkArguments(setup, defaultStyle(setup), wave));
    process.write(text.toUtf8() + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return std::nullopt;
    QFile file(wave);
    return file.open(QIODevice::ReadOnly) ? readSpeechWave(file.readAll()) : std::nullopt;
}

double seconds(const sound::Pcm16Mono &speech)
{
    return double(speech.samples.size()) / speech.rate;
}

TEST(OpenJTalkRender, AKanjiSentenceSoundsAsLongAsTheProgramRunDirectly)
{
    REQUIRE_OPEN_JTALK(setup);
    const RenderOutcome outcome = renderSpeech(*setup, defaultStyle(*setup), kSentence);
    ASSERT_TRUE(outcome.speech) << outcome.error.toStdString();
    const std::optional<sound::Pcm16Mono> direct = renderDirectly(*setup, kSentence);
    ASSERT_TRUE(direct);
    // つぎわ けんりつ みなと そうごう びょういんまえ です: some twenty morae.
    EXPECT_GT(seconds(*outcome.speech), 1.5);
    EXPECT_LT(seconds(*outcome.speech), 6.0);
    // The same speech, only the silence before the first word gone.
    const double trimmed = seconds(*direct) - seconds(*outcome.speech);
    EXPECT_GE(trimmed, 0.0);
    EXPECT_LT(trimmed, 0.5);
    EXPECT_GT(std::abs(outcome.speech->samples.at(outcome.speech->rate / 100)), 0);
}

TEST(OpenJTalkRender, FasterAndQuieterAsTheLevelsSay)
{
    REQUIRE_OPEN_JTALK(setup);
    SpeechStyle fast = defaultStyle(*setup);
    fast.rate = 1.0;
    const RenderOutcome normal = renderSpeech(*setup, defaultStyle(*setup), kSentence);
    const RenderOutcome faster = renderSpeech(*setup, fast, kSentence);
    ASSERT_TRUE(normal.speech && faster.speech);
    EXPECT_NEAR(seconds(*faster.speech) / seconds(*normal.speech), 0.5, 0.1);

    SpeechStyle quiet = defaultStyle(*setup);
    quiet.volume = 0.1;
    const RenderOutcome soft = renderSpeech(*setup, quiet, kSentence);
    ASSERT_TRUE(soft.speech);
    auto peak = [](const sound::Pcm16Mono &s) {
        int p = 0;
        for (std::int16_t v : s.samples)
            p = std::max(p, std::abs(int(v)));
        return p;
    };
    EXPECT_LT(peak(*soft.speech), peak(*normal.speech) / 4);
}

// Texts a damaged or hostile announcement file may hold: each is spoken as
// text, and none reaches the command line or a shell.
TEST(OpenJTalkRender, HostileTextsAreSpokenAsTextAndInjectNothing)
{
    REQUIRE_OPEN_JTALK(setup);
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("injected"));
    // The renders' temporary files go to a folder of this test's own.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    const struct {
        const char *what;
        QString text;
    } cases[] = {
        {"quotes and a shell command", QStringLiteral("\"次は\"; touch '%1' $(touch %1) `touch %1`").arg(marker)},
        {"newlines", QStringLiteral("次は、\n市役所前\r\nです。\n-ow %1").arg(marker)},
        {"a leading dash", QStringLiteral("-ow %1 -x /").arg(marker)},
        {"4096 bytes", QString(4096 / 3, QChar(0x3042)) + QStringLiteral("ん")},
        {"outside Shift_JIS", QStringLiteral("次は😀한국어、Ω停留所です。")},
        {"a NUL in the middle", QStringLiteral("次は") + QChar(0) + QStringLiteral("終点です。")},
    };
    for (const auto &c : cases) {
        // The longest takes over a second alone; the limit is not what is
        // tested here, so a loaded machine gets more time.
        const RenderOutcome outcome = renderSpeech(*setup, defaultStyle(*setup), c.text, 60000);
        ASSERT_TRUE(outcome.speech) << c.what << ": " << outcome.error.toStdString();
        EXPECT_GT(seconds(*outcome.speech), 0.3) << c.what;
        EXPECT_FALSE(QFile::exists(marker)) << c.what;
    }
    // Nothing left in the temporary folder by the renders.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
}

// A stand-in for open_jtalk: a shell script of the test's own.
class StandInProgram : public ::testing::Test {
protected:
    OpenJTalkSetup setupRunning(const QByteArray &script)
    {
        const QString path = dir.filePath(QStringLiteral("open_jtalk"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return {path, dir.path(), {{QStringLiteral("v"), dir.filePath(QStringLiteral("v.htsvoice")), {}}}};
    }
    QTemporaryDir dir;
};

TEST_F(StandInProgram, FailuresEndTheRenderWithAReasonInJapanese)
{
    const struct {
        const char *what;
        QByteArray script;
        const char *reason;
    } cases[] = {
        {"an error exit", "echo 'Error: no voice' >&2; exit 3", "終了コード 3"},
        {"no wave written", "cat >/dev/null; exit 0", "読める音声ファイルではありません"},
        {"a hanging program", "exec sleep 30", "秒で終わりませんでした"},
    };
    for (const auto &c : cases) {
        const RenderOutcome outcome = renderSpeech(setupRunning(c.script), {}, QStringLiteral("次は"), 300);
        EXPECT_FALSE(outcome.speech) << c.what;
        EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(c.reason))) << c.what << ": "
                                                                         << outcome.error.toStdString();
    }
    const RenderOutcome missing = renderSpeech({dir.filePath(QStringLiteral("none")), {}, {}}, {}, QStringLiteral("x"));
    EXPECT_FALSE(missing.speech);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("起動できません")));
}

TEST_F(StandInProgram, AnEmptyTextIsSilenceWithoutStartingTheProgram)
{
    const QString ran = dir.filePath(QStringLiteral("ran"));
    const RenderOutcome outcome =
        renderSpeech(setupRunning("touch '" + ran.toUtf8() + "'"), {}, QStringLiteral("\r\n\x01"));
    ASSERT_TRUE(outcome.speech);
    EXPECT_TRUE(outcome.speech->samples.empty());
    EXPECT_FALSE(QFile::exists(ran));
}

TEST_F(StandInProgram, TheCacheRendersATextOnceAndTriesAFailedOneAgain)
{
    const QString count = dir.filePath(QStringLiteral("count"));
    // Fails the first time it runs, then writes a short wave.
    const QByteArray script = "echo x >> '" + count.toUtf8() + "'\n"
        "[ $(wc -l < '" + count.toUtf8() + "') -eq 1 ] && exit 1\n"
        "while [ $# -gt 2 ]; do shift; done\n"
        "printf 'RIFF\\050\\000\\000\\000WAVEfmt \\020\\000\\000\\000\\001\\000\\001\\000\\200\\273\\000\\000"
        "\\000\\167\\001\\000\\002\\000\\020\\000data\\004\\000\\000\\000\\000\\100\\000\\100' > \"$2\"";
    SpeechRenderCache cache(setupRunning(script));
    const SpeechStyle style{dir.filePath(QStringLiteral("v.htsvoice"))};
    auto first = cache.request(QStringLiteral("次は"), style);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->done(); }, 5000));
    EXPECT_FALSE(first->outcome().speech);

    auto second = cache.request(QStringLiteral("次は"), style);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->done(); }, 5000));
    ASSERT_TRUE(second->outcome().speech) << second->outcome().error.toStdString();
    EXPECT_EQ(second->outcome().speech->samples.size(), 2u);
    // Kept: the same text in the same style, also with a stray line break.
    EXPECT_EQ(cache.request(QStringLiteral("次は\n"), style), second);
    EXPECT_EQ(cache.rendersStarted(), 2);
    // Another style is another render.
    SpeechStyle faster = style;
    faster.rate = 0.5;
    EXPECT_NE(cache.request(QStringLiteral("次は"), faster), second);
    EXPECT_EQ(cache.rendersStarted(), 3);
}

} // namespace
