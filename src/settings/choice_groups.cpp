/*
 * Lists which choice fields of three records exclude one another, as tables of member pointers
 * that the header's templates walk to find, choose and settle buttons. A record without a
 * specialization here has no groups.
 */
#include "choice_groups.h"

namespace settings {

template <>
std::span<const ChoiceGroup<PanelInfo>> choiceGroups<PanelInfo>()
{
    using R = PanelInfo;
    // The order matters: chosenButton() returns a position in this array, and settleChoices()
    // keeps the last nonzero one.
    static Choice R::*const mode[] = {&R::PanelAuto, &R::PanelPerMode};
    static Choice R::*const off[] = {&R::PanelOffBuiltIn, &R::PanelOffUser};
    static Choice R::*const on1[] = {&R::PanelOn1BuiltIn, &R::PanelOn1User};
    static Choice R::*const on2[] = {&R::PanelOn2BuiltIn, &R::PanelOn2User};
    // Static, because the returned span and the pointer from groupOf() refer to this storage after
    // the call.
    static const ChoiceGroup<R> groups[] = {{mode}, {off}, {on1}, {on2}};
    return groups;
}

template <>
std::span<const ChoiceGroup<SoundInfo>> choiceGroups<SoundInfo>()
{
    using R = SoundInfo;
    static Choice R::*const stepSource[] = {&R::StepSoundAlways, &R::StepSoundByColumn};
    static Choice R::*const stepTiming[] = {&R::StepSoundSync, &R::StepSoundAsync};
    static Choice R::*const tapeSource[] = {&R::TapeSoundAlways, &R::TapeSoundByFlag};
    static Choice R::*const tapeTiming[] = {&R::TapeSoundSync, &R::TapeSoundAsync};
    static const ChoiceGroup<R> groups[] = {{stepSource}, {stepTiming}, {tapeSource}, {tapeTiming}};
    return groups;
}

template <>
std::span<const ChoiceGroup<SeiriPrevInfo>> choiceGroups<SeiriPrevInfo>()
{
    using R = SeiriPrevInfo;
    static Choice R::*const date[] = {&R::DateEachPrint, &R::DateAtRouteSet, &R::DateFixed};
    static const ChoiceGroup<R> groups[] = {{date}};
    return groups;
}

} // namespace settings
