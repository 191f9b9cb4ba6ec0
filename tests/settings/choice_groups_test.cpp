// Option buttons stored one field each, and their groups.
#include "settings/choice_groups.h"
#include "settings/settings_fields.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace settings {
namespace {

using Groups = std::vector<std::vector<std::string>>;

// Finds the field table's name for a button by wrapping the plain member pointer in MemberPointer,
// the type the table stores, and comparing entry by entry. A button missing from the table gives
// "?", so a failed comparison prints a readable list and the test carries on.
template <class R>
std::string nameOf(Choice R::*button)
{
    for (const Field<R> &field : record<R>().fields)
        if (field.member == MemberPointer<R>(button))
            return field.name;
    return "?";
}

// Turns the member pointers of a record's groups into names, keeping both the order of the groups
// and the order of the buttons. Comparing the result therefore also catches buttons that are
// present but listed in another order.
template <class R>
Groups groupNames()
{
    Groups result;
    for (const ChoiceGroup<R> &group : choiceGroups<R>()) {
        std::vector<std::string> names;
        for (Choice R::*button : group.buttons)
            names.push_back(nameOf(button));
        result.push_back(names);
    }
    return result;
}

TEST(ChoiceGroups, EveryOptionButtonBelongsToItsGroup)
{
    EXPECT_EQ(groupNames<PanelInfo>(), (Groups{{"PanelAuto", "PanelPerMode"},
                                               {"PanelOffBuiltIn", "PanelOffUser"},
                                               {"PanelOn1BuiltIn", "PanelOn1User"},
                                               {"PanelOn2BuiltIn", "PanelOn2User"}}));
    EXPECT_EQ(groupNames<SoundInfo>(), (Groups{{"StepSoundAlways", "StepSoundByColumn"},
                                               {"StepSoundSync", "StepSoundAsync"},
                                               {"TapeSoundAlways", "TapeSoundByFlag"},
                                               {"TapeSoundSync", "TapeSoundAsync"}}));
    EXPECT_EQ(groupNames<SeiriPrevInfo>(), (Groups{{"DateEachPrint", "DateAtRouteSet", "DateFixed"}}));
    // DegitInfo has no Choice field, so its list of groups must be empty, not a list with an empty
    // group in it.
    EXPECT_TRUE(groupNames<DegitInfo>().empty());
}

// Choosing any button of any group leaves exactly that button chosen in its
// group and touches no other group.
template <class R>
void expectChoosingEachButtonClearsTheOthers()
{
    for (const ChoiceGroup<R> &group : choiceGroups<R>()) {
        for (std::size_t pick = 0; pick < group.buttons.size(); ++pick) {
            // A fresh record for each pick keeps the result of the previous choose() out of this
            // round.
            R rec;
            for (Choice R::*button : group.buttons)
                rec.*button = Chosen;  // a state no dialog shows, so the clearing is seen
            // The copy must be taken before choose(), since it is the reference for the groups
            // that may not change.
            const R before = rec;
            choose(rec, group.buttons[pick]);
            for (std::size_t i = 0; i < group.buttons.size(); ++i)
                EXPECT_EQ(rec.*group.buttons[i], i == pick ? Chosen : NotChosen) << nameOf(group.buttons[i]);
            EXPECT_EQ(chosenButton(rec, group), int(pick));
            for (const ChoiceGroup<R> &other : choiceGroups<R>()) {
                // Groups are told apart by address, so both calls to choiceGroups must yield the
                // same stored objects. With fresh copies the group under test would not be skipped
                // and would be compared with its all-chosen state.
                if (&other == &group)
                    continue;
                for (Choice R::*button : other.buttons) {
                    EXPECT_EQ(rec.*button, before.*button) << nameOf(button);
                }
            }
        }
    }
}

TEST(ChoiceGroups, ChoosingAButtonClearsTheOthersOfItsGroupOnly)
{
    expectChoosingEachButtonClearsTheOthers<PanelInfo>();
    expectChoosingEachButtonClearsTheOthers<SoundInfo>();
    expectChoosingEachButtonClearsTheOthers<SeiriPrevInfo>();
}

TEST(ChoiceGroups, NoButtonChosenIsReportedAsMinusOne)
{
    // Clearing DateEachPrint empties the group as long as DateAtRouteSet and DateFixed start out
    // unchosen in a new record. Index 0 is the record's one group.
    SeiriPrevInfo rec;
    rec.DateEachPrint = NotChosen;
    EXPECT_EQ(chosenButton(rec, choiceGroups<SeiriPrevInfo>()[0]), -1);
}

// Both lists need three values, in the order DateEachPrint, DateAtRouteSet, DateFixed, because the
// test indexes stored from 0 to 2 without a size check.
struct SettleCase {
    std::vector<Choice> stored;
    std::vector<Choice> settled;
};

// Stored values are given to the buttons one after another: the last button
// given a nonzero value ends up chosen, and a group of zeros stays empty.
TEST(ChoiceGroups, StoredValuesSettleAsAssignedInTurn)
{
    // In {-1, -1, 0} the second button takes the choice from the first and the final 0 does not
    // take it back, giving {0, -1, 0}. In {0, 1, 0} the 1 counts as chosen and is rewritten as -1,
    // the value of Chosen.
    const SettleCase cases[] = {
        {{-1, 0, 0}, {-1, 0, 0}},
        {{0, -1, 0}, {0, -1, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-1, -1, 0}, {0, -1, 0}},
        {{-1, 0, -1}, {0, 0, -1}},
        {{0, 1, 0}, {0, -1, 0}},
    };
    for (const SettleCase &c : cases) {
        SeiriPrevInfo rec;
        rec.DateEachPrint = c.stored[0];
        rec.DateAtRouteSet = c.stored[1];
        rec.DateFixed = c.stored[2];
        settleChoices(rec);
        EXPECT_EQ((std::vector<Choice>{rec.DateEachPrint, rec.DateAtRouteSet, rec.DateFixed}), c.settled)
            << ::testing::PrintToString(c.stored);
    }
}

TEST(ChoiceGroups, SettlingLeavesEveryOtherFieldAlone)
{
    PanelInfo rec;
    rec.PanelAuto = NotChosen;
    rec.PanelPerMode = NotChosen;
    rec.PanelOffUser = Chosen;
    rec.SeiriNumStyle = 5;
    rec.PanelOffFile = QStringLiteral("off.bmp");
    // Copied before settling, so fields outside the groups, such as SeiriNumStyle and
    // PanelOffFile, are compared with their original values. The PanelAuto pair, cleared on both
    // sides, must stay empty.
    PanelInfo expected = rec;
    expected.PanelOffBuiltIn = NotChosen;  // the later chosen button of that pair wins
    settleChoices(rec);
    EXPECT_EQ(rec, expected);
}

} // namespace
} // namespace settings
