/*
 * Starts a sound and, when asked to, keeps the caller in a nested event loop until it is over. The
 * player's channel status is polled to tell whether the sound still plays, has been replaced or
 * has stalled, while a filter judges the input that arrives. An interrupted wait closes the
 * channel, unless another sound has started on it meanwhile.
 */
#include "console/held_sound.h"

#include "console/input_pause.h"
#include "sound/sound_player.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace console {

namespace {

// A device that has taken no sound for this long is lost; the caller goes on.
constexpr timing::Time kStall{2000};

bool pressedOn(const QWidget &button, QObject *receiver, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !button.isEnabled())
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::LeftButton)
        return false;
    // A press from the window system arrives at the window; the widget under
    // it is the one it would reach.
    const QWidget *hit = receiver->isWidgetType() ? static_cast<QWidget *>(receiver)
                                                  : QApplication::widgetAt(press->globalPosition().toPoint());
    // A press on a child of the button counts as one on the button; with no widget under the
    // pointer there is no hit.
    return hit && (hit == &button || button.isAncestorOf(hit));
}

HeldInput::Verdict endsTheWait(const QWidget *stopButton, QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return HeldInput::Verdict::EndWait;
    if (stopButton && pressedOn(*stopButton, receiver, event))
        return HeldInput::Verdict::EndWaitAndHold;
    return HeldInput::Verdict::Hold;
}

} // namespace

void playSoundHoldingInput(sound::SoundPlayer &player, const QString &file, const QString &channel, bool sync,
                           timing::Clock &clock, const QWidget *stopButton)
{
    // The count of starts tells whether PlaySnd began anything: if it is unchanged afterwards,
    // there is nothing to wait for.
    const std::uint64_t startsBefore = player.channelStatus(channel).starts;
    player.PlaySnd(file, channel, false, 0);
    const sound::ChannelStatus started = player.channelStatus(channel);
    if (!sync || started.starts == startsBefore)
        return;
    const timing::Time hold = player.holdLimit(started);
    std::uint64_t frames = started.framesPlayed;
    const timing::Time startedAt = clock.now();
    timing::Time lastProgress = startedAt;
    const bool interrupted = waitHoldingInput(
        [&] {
            const sound::ChannelStatus now = player.channelStatus(channel);
            if (now.state != sound::ChannelState::Playing || now.starts != started.starts)
                return true;
            if (now.framesPlayed != frames) {
                frames = now.framesPlayed;
                lastProgress = clock.now();
            }
            // With the last new frames seen at 4000 ms, the wait gives up at the first poll after
            // 6000 ms, or sooner if the hold limit, counted from the start, runs out.
            return clock.now() - lastProgress > kStall || clock.now() - startedAt > hold;
        },
        [stopButton](QObject *receiver, QEvent *event) { return endsTheWait(stopButton, receiver, event); },
        std::chrono::milliseconds(5), clock);
    // A held press is only posted when the wait ends, so the channel is closed here before the
    // button does its own work.
    if (interrupted && player.channelStatus(channel).starts == started.starts)
        player.closeChannel(*sound::channelIndex(channel));
}

} // namespace console
