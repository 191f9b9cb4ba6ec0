/*
 * Gives the announcement tape its voices and ties its buttons to the operation panel. attachTo
 * hands over the panel's stop button and stepping, and InitTape then chooses the main voice, made
 * on the spot or by starter_. LoadTapeData starts the English voice when a loaded route needs it.
 * Engines can arrive long after they were asked for, so both ways of attaching one check
 * released_, which ReleaseTape sets. openJTalkOnly_ marks a recording, which uses neither Qt's
 * engines nor an English voice.
 */
#include "app/announce_tape.h"

#include "announce/open_jtalk_setup.h"
#include "announce/qt_voice_engine.h"
#include "console/frm_ctl.h"
#include "console/held_sound.h"
#include "console/input_pause.h"

#include <QDebug>
#include <QPushButton>

#include <thread>

namespace app {

AnnounceTape::AnnounceTape(const settings::SettingsModel &model, sound::SoundPlayer &player,
                           const QStringList &voiceFolders, timing::Clock &clock, const QString &voiceSettings,
                           CreateEnglish createEnglish)
    : AnnounceTape(model, player, voiceFolders, clock,
                   [&clock](const std::function<bool()> &done) {
                       console::waitWithoutInput(done, std::chrono::milliseconds(5), clock);
                   },
                   voiceSettings, false, std::move(createEnglish))
{
}

std::unique_ptr<AnnounceTape> AnnounceTape::forRecording(const settings::SettingsModel &model,
                                                         sound::SoundPlayer &player, const QStringList &voiceFolders,
                                                         timing::VirtualClock &clock)
{
    // A render takes wall time; the recording's frames are events, so a
    // wait that let events run would let frames pass by the render's speed.
    const auto block = [](const std::function<bool()> &done) {
        // done() is asked before the first sleep, so a text already rendered costs no wait. No
        // event of this thread is handled here, so done() must be able to turn true without one.
        while (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<AnnounceTape>(
        new AnnounceTape(model, player, voiceFolders, clock, block, announce::voiceSettingsPath(), true, {}));
}

// voiceFolders is copied into the search because that runs later, at the first question about Open
// JTalk. player and clock are kept by reference and must outlive this object.
AnnounceTape::AnnounceTape(const settings::SettingsModel &model, sound::SoundPlayer &player,
                           const QStringList &voiceFolders, timing::Clock &clock,
                           announce::OpenJTalkEngine::Wait renderWait, const QString &voiceSettings,
                           bool openJTalkOnly, CreateEnglish createEnglish)
    : engines_([voiceFolders] { return announce::findOpenJTalk(voiceFolders); }, player, std::move(renderWait),
               voiceSettings, announce::SentencePace{&clock, openJTalkOnly}),
      // No engine at InitTape itself: it is attached once chosen.
      tape_({},
            [this, &player, &clock](const QString &file, const QString &channel, bool sync) {
                // stopButton_ is read at each call, not when the lambda is made: it is null until
                // attachTo sets it.
                console::playSoundHoldingInput(player, file, channel, sync, clock, stopButton_);
            },
            model),
      group_(tape_),
      openJTalkOnly_(openJTalkOnly),
      createEnglish_(createEnglish ? std::move(createEnglish) : CreateEnglish(announce::QtVoiceEngine::createEnglish))
{
}

void AnnounceTape::attachTo(console::FrmCtl &panel)
{
    panel.setTapeHooks(this);
    stopButton_ = panel.tapeStopButton();
    // The panel is the context object, so the connection ends with it. Command2_Click takes 1 for
    // a step forward and 0 for a step back.
    QObject::connect(&group_, &announce::TapeGroup::stepForwardRequested, &panel,
                     [&panel] { panel.Command2_Click(1); });
    QObject::connect(&group_, &announce::TapeGroup::stepBackRequested, &panel,
                     [&panel] { panel.Command2_Click(0); });
}

void AnnounceTape::InitTape(const console::TapeWidgets &widgets)
{
    group_.attach(widgets.grpM_Tape, widgets.cmdTapeBack, widgets.cmdTapeNext, widgets.cmdTapeStop,
                  widgets.cmdTapeSet);
    tape_.InitTape();
    const announce::VoiceChoice stored = announce::readVoiceChoice(engines_.settingsPath());
    // A recording goes this way whatever engine the stored choice names. Where Open JTalk is not
    // installed, makeOpenJTalk returns null and attachEngine leaves the tape without a voice.
    if (openJTalkOnly_ || engines_.prefersOpenJTalk(stored)) {
        attachEngine(engines_.makeOpenJTalk(stored));
        return;
    }
    // stored is captured by value, since the callback can run after InitTape has returned.
    starter_.start(
        [this, stored](std::unique_ptr<announce::AdjustableVoiceEngine> engine) {
            // Where Qt's engine does not start, the Open JTalk voice speaks.
            attachEngine(engine ? std::move(engine) : engines_.makeOpenJTalk(stored));
        },
        engines_.settingsPath());
}

void AnnounceTape::attachEngine(std::unique_ptr<announce::AdjustableVoiceEngine> engine)
{
    // An engine that is ready only after ReleaseTape is destroyed here with the parameter.
    if (engine && !released_)
        tape_.attachEngine(engines_.offerAll(std::move(engine)));
}

void AnnounceTape::LoadTapeData(const QString &folder, int route)
{
    tape_.LoadTapeData(folder, route);
    // Asked after the load, so that the answer is about the new route.
    if (tape_.hasEnglish())
        startEnglishVoice();
}

void AnnounceTape::startEnglishVoice()
{
    // A recording hears only what the mixer plays; the English voice speaks
    // through the speech service's own output.
    if (englishStarted_ || released_ || openJTalkOnly_)
        return;
    // Set before the start and never cleared: later routes with English do not start a second
    // search, even when the first found no voice.
    englishStarted_ = true;
    englishStarter_.start(
        [this](std::unique_ptr<announce::AdjustableVoiceEngine> engine) {
            if (released_)
                return;
            if (!engine)
                qWarning().noquote() << QStringLiteral(
                    "ミルネ: 英語の声が見つかりません。英語の案内放送は流さず、日本語だけを流します。");
            // Also reached with a null engine, so the tape learns that the search is over.
            tape_.attachEnglishEngine(std::move(engine));
        },
        createEnglish_);
}

void AnnounceTape::ReleaseTape()
{
    // Stays set for good, so a starter's callback still on its way attaches nothing to the
    // released tape.
    released_ = true;
    tape_.ReleaseTape();
}

} // namespace app
