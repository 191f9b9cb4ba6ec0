#pragma once
// Waiting on the user-interface thread without leaving the user in front of a
// frozen program: the windows keep painting and the stop-name line keeps
// scrolling, while mouse and key input waits in the queue and is handled only
// once the wait is over (a nested event loop that excludes user input).

#include "console/held_input.h"
#include "timing/clock.h"

#include <chrono>
#include <functional>

namespace console {

// Waits until clock has moved on by duration.
void pauseWithoutInput(std::chrono::milliseconds duration, timing::Clock &clock = timing::realClock());

// Waits until done() returns true; done is asked every poll of clock.
void waitWithoutInput(const std::function<bool()> &done,
                      std::chrono::milliseconds poll = std::chrono::milliseconds(5),
                      timing::Clock &clock = timing::realClock());

// Waits until done() returns true as waitWithoutInput() does, but sees each
// input event as it arrives: one that `interrupt` says ends the wait ends it
// at once. Returns true when the wait was ended so. Input that waited is
// delivered afterwards, in its order.
bool waitHoldingInput(const std::function<bool()> &done, const HeldInput::Interrupt &interrupt,
                      std::chrono::milliseconds poll = std::chrono::milliseconds(5),
                      timing::Clock &clock = timing::realClock());

// True while one of the waits above runs.
bool inputPaused();

} // namespace console
