// Without a usable sound device the player falls back to SDL's dummy device,
// so a synchronous sound still lasts as long as the sound.
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "sound_fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sound;
using namespace soundtest;

TEST(SoundWithoutDevice, ASynchronousSoundStillPlaysToItsEnd)
{
    // This executable's only test, so SDL's audio starts here with this driver.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chime = dir.filePath(QStringLiteral("chime.wav"));
    writeConstantWave(chime, 8192, kRate / 10);
    SoundPlayer player(std::make_unique<SdlAudioOutput>());
    player.PlaySnd(chime, QStringLiteral("S2"), true, 0);
    const ChannelStatus status = player.channelStatus(QStringLiteral("S2"));
    EXPECT_EQ(status.state, ChannelState::Finished);
    EXPECT_EQ(status.framesPlayed, kRate / 10u);
}
