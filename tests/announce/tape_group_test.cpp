// The tape group on a frame built the way the operation panel builds it:
// the buttons follow the tape, a click runs the tape and asks for a step.
#include "fake_voice_engine.h"

#include "announce/tape.h"
#include "announce/tape_group.h"
#include "settings/settings_model.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

using namespace announce;
using namespace announcetest;
using ::testing::ElementsAre;

namespace {

// Clicks real buttons on a frame and checks what reaches the voice engine, the frame and the
// signals. A click passes through the group to the tape, whose fake engine records its calls in a
// shared log; a board step comes back as a signal of the group. The constructor builds the buttons
// under the names they are looked up by and writes the file of route 3, but the group has no frame
// until attach() is called. Members are declared so that the tape goes before the player, model
// and log it uses.
class TapeGroupTest : public ::testing::Test {
protected:
    TapeGroupTest()
    {
        frame = new QGroupBox(&window);
        frame->setObjectName(QStringLiteral("grpM_Tape"));
        for (const char *name : {"cmdTapeBack", "cmdTapeNext", "cmdTapeStop", "cmdTapeSet"}) {
            auto *button = new QPushButton(frame);
            button->setObjectName(QLatin1String(name));
        }
        QFile file(dir.filePath(QStringLiteral("3tp.csv")));
        // Two records of seven bytes each make the 14. ADD_FAILURE is used because the ASSERT
        // macros return a value-less result, which a constructor does not allow.
        if (!file.open(QIODevice::WriteOnly) || file.write("a,0,0\r\nb,1,0\r\n") != 14)
            ADD_FAILURE() << "cannot write the announcement file";
    }
    void attach()
    {
        group.attach(*frame, *button("cmdTapeBack"), *button("cmdTapeNext"), *button("cmdTapeStop"),
                     *button("cmdTapeSet"));
    }
    QPushButton *button(const char *name) const { return frame->findChild<QPushButton *>(QLatin1String(name)); }
    bool buttonsEnabled() const
    {
        return button("cmdTapeBack")->isEnabled() && button("cmdTapeNext")->isEnabled()
               && button("cmdTapeStop")->isEnabled() && button("cmdTapeSet")->isEnabled();
    }

    QTemporaryDir dir;
    QWidget window;
    QGroupBox *frame = nullptr;
    settings::SettingsModel model;
    sound::SoundPlayer player{std::make_unique<sound::SdlAudioOutput>()};
    VoiceLog log;
    Tape tape{fakeFactory(log), playOn(player), model, [] { return QStringLiteral("Linux"); }};
    TapeGroup group{tape};
};

} // namespace

TEST_F(TapeGroupTest, TheFrameShowsTheTapeAndTheButtonsDriveIt)
{
    attach();
    // Attaching already shows the tape's state: without an engine the caption says so and the
    // frame is off.
    EXPECT_EQ(frame->title(), QStringLiteral("音合使用不可"));
    EXPECT_FALSE(frame->isEnabled());

    tape.InitTape();
    EXPECT_EQ(frame->title(), QStringLiteral("音合使用可"));
    EXPECT_TRUE(frame->isEnabled());
    // The engine is there but no record is loaded, so the frame is on while its buttons are off.
    EXPECT_FALSE(button("cmdTapeNext")->isEnabled());

    tape.LoadTapeData(dir.path() + u'/', 3);
    EXPECT_TRUE(buttonsEnabled());

    QSignalSpy forward(&group, &TapeGroup::stepForwardRequested);
    QSignalSpy back(&group, &TapeGroup::stepBackRequested);
    // The first click goes to record a, whose Step is 0, so no signal comes; the second goes to b
    // with Step 1. Going back lands on a again, hence no step back.
    QTest::mouseClick(button("cmdTapeNext"), Qt::LeftButton);
    EXPECT_EQ(forward.count(), 0);
    QTest::mouseClick(button("cmdTapeNext"), Qt::LeftButton);
    EXPECT_EQ(forward.count(), 1);
    QTest::mouseClick(button("cmdTapeBack"), Qt::LeftButton);
    EXPECT_EQ(back.count(), 0);
    QTest::mouseClick(button("cmdTapeStop"), Qt::LeftButton);
    QTest::mouseClick(button("cmdTapeSet"), Qt::LeftButton);
    // Each text is preceded by a stop that cuts off the one before; the fourth stop is the stop
    // button's own.
    EXPECT_THAT(log.calls, ElementsAre("stop", "speak:a", "stop", "speak:b", "stop", "speak:a", "stop",
                                       "dialog:音声の調節"));
    // The dialog belongs to the top-level window, not to the frame holding the button.
    EXPECT_EQ(log.dialogOwner, &window);

    // A route without announcements disables the frame.
    tape.LoadTapeData(dir.path() + u'/', 4);
    EXPECT_FALSE(frame->isEnabled());
}
