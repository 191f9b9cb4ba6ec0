#pragma once
// Option buttons that belong together. Each button is stored as a choice
// field of its own; at most one button of a group is chosen, and choosing one
// clears the others, as with the dialog's option buttons.

#include "settings_records.h"

#include <span>

namespace settings {

template <class R>
struct ChoiceGroup {
    std::span<Choice R::*const> buttons;  // in the dialog's button order
};

// The groups of a record; empty for records without option buttons.
template <class R>
std::span<const ChoiceGroup<R>> choiceGroups()
{
    return {};
}

template <> std::span<const ChoiceGroup<PanelInfo>> choiceGroups<PanelInfo>();
template <> std::span<const ChoiceGroup<SoundInfo>> choiceGroups<SoundInfo>();
template <> std::span<const ChoiceGroup<SeiriPrevInfo>> choiceGroups<SeiriPrevInfo>();

// Position of the chosen button in its group, -1 when none is chosen.
template <class R>
int chosenButton(const R &rec, const ChoiceGroup<R> &group)
{
    for (std::size_t i = 0; i < group.buttons.size(); ++i)
        if (rec.*group.buttons[i] != NotChosen)
            return int(i);
    return -1;
}

// The group that holds button, or nullptr when it is in none.
template <class R>
const ChoiceGroup<R> *groupOf(Choice R::*button)
{
    for (const ChoiceGroup<R> &group : choiceGroups<R>())
        for (Choice R::*member : group.buttons)
            if (member == button)
                return &group;
    return nullptr;
}

// Chooses button and clears the other buttons of its group.
template <class R>
void choose(R &rec, Choice R::*button)
{
    if (const ChoiceGroup<R> *group = groupOf(button))
        for (Choice R::*member : group->buttons)
            rec.*member = NotChosen;
    rec.*button = Chosen;
}

// Makes every group hold at most one chosen button, the way assigning the
// stored values to the buttons one after another leaves them: the last
// button given a nonzero value stays chosen, a group of zeros stays empty.
template <class R>
void settleChoices(R &rec)
{
    for (const ChoiceGroup<R> &group : choiceGroups<R>()) {
        Choice R::*last = nullptr;
        for (Choice R::*member : group.buttons) {
            if (rec.*member != NotChosen)
                last = member;
            rec.*member = NotChosen;
        }
        if (last)
            rec.*last = Chosen;
    }
}

} // namespace settings
