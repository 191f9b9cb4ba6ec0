/*
 * Binds a table of named Qt controls to a settings model and checks that values travel both ways.
 * The fixture builds the window, then binds the table during set-up, so a test body starts with
 * controls that already show the model. From there a test either writes to the model and reads the
 * control back through shown(), or plays mouse and key input on the control and reads the model.
 * Rules and custom bindings are registered later, on the binder that is already bound. Rejected
 * tables are tested outside the fixture, with a model and window of their own.
 */
#include "binding/colour_button.h"
#include "binding/setting_binder.h"
#include "modal_driver.h"
#include "settings/settings_model.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using binding::ColourButton;
using binding::Row;
using binding::SettingBinder;
using helperlib::testing::onNextModal;

namespace {

// The window must have its layout before this is called, because the layout pointer is used
// unchecked. The object name is what a Row refers to and what find() looks up, while the window as
// parent takes ownership.
template <class W>
W *add(QWidget &window, const char *name)
{
    auto *w = new W(&window);
    w->setObjectName(QLatin1String(name));
    window.layout()->addWidget(w);
    return w;
}

// Entry i reads i + 1, but the settings hold the index: a list of 12 runs from index 0 to 11, so
// 11 is the highest value it can show.
QComboBox *addList(QWidget &window, const char *name, int entries)
{
    auto *combo = add<QComboBox>(window, name);
    for (int i = 0; i < entries; ++i)
        combo->addItem(QString::number(i + 1));
    return combo;
}

// Clicks a check box or option button on its indicator, at its left end.
void clickIndicator(QWidget *w)
{
    // Half the height serves as x as well, so a control 20 pixels high is clicked at (10, 10).
    // These buttons carry no text and may be stretched by the layout, which can leave the middle
    // of the widget far from the indicator.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->height() / 2, w->height() / 2));
}

// A window with one control of every kind the binder knows.
struct Window {
    Window()
    {
        // The layout installs itself on its parent, which then owns it. It has to come first,
        // since add() asks the window for its layout.
        new QVBoxLayout(&widget);
        add<QCheckBox>(widget, "Check1");
        add<QRadioButton>(widget, "Option3_0");
        add<QRadioButton>(widget, "Option3_1");
        addList(widget, "Combo2", 12);
        addList(widget, "Combo3", 5);
        add<QLineEdit>(widget, "Text2_0");
        add<QLabel>(widget, "Label10");
        add<ColourButton>(widget, "Command5_1");
        // Set before binding, because bind() compares a bar's range with that of its setting. The
        // upper end is also what the End key reaches in the user edit test.
        add<QScrollBar>(widget, "HScroll1_0")->setRange(1, 2000);
        widget.show();
    }
    template <class W = QWidget>
    W *find(const char *name) const
    {
        // Gives null when no child has both this name and this class; the default class accepts a
        // widget of any kind.
        return widget.findChild<W *>(QLatin1String(name));
    }

    QWidget widget;
};

// Object name first, setting name second. The two option buttons are bound to separate settings,
// although on screen they form one group.
const Row Rows[] = {
    {"Check1", "UseSeiriNum"},        {"Option3_0", "PanelAuto"},     {"Option3_1", "PanelPerMode"},
    {"Combo2", "SeiriNumStyle"},      {"Combo3", "ChimeiFontMode"},   {"Text2_0", "FareDataFolder"},
    {"Label10", "FixedDate"},         {"Command5_1", "SeiriNumColorOn1"}, {"HScroll1_0", "ScrollSpeed"},
};

class Binder : public ::testing::Test {
protected:
    void SetUp() override
    {
        binder = std::make_unique<SettingBinder>(model, window.widget);
        QString error;
        // A fatal failure here keeps the test body from running on a half-prepared fixture, and
        // prints the binder's own error text.
        ASSERT_TRUE(binder->bind(Rows, &error)) << error.toStdString();
    }

    settings::SettingsModel model;
    Window window;
    // Declared after the model and the window, so it is destroyed before them and they outlive it.
    std::unique_ptr<SettingBinder> binder;
};

// What a control shows, as the model would store it.
QVariant shown(QWidget *w)
{
    if (auto *button = qobject_cast<ColourButton *>(w))
        return uint(button->colour());
    // Option buttons are compared as Chosen and NotChosen, check boxes as 1 and 0, so each kind
    // needs its own branch although both answer isChecked().
    if (auto *radio = qobject_cast<QRadioButton *>(w))
        return radio->isChecked() ? int(settings::Chosen) : int(settings::NotChosen);
    if (auto *check = qobject_cast<QCheckBox *>(w))
        return check->isChecked() ? 1 : 0;
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentIndex();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *slider = qobject_cast<QAbstractSlider *>(w))
        return slider->value();
    // A null pointer also ends up here, since each cast of null yields null; the invalid value
    // then makes the comparison in the test fail.
    return {};
}

TEST_F(Binder, EveryControlStartsWithTheModelsValue)
{
    for (const Row &row : Rows)
        EXPECT_EQ(shown(window.find(row.control)), model.value(QLatin1String(row.setting))) << row.control;
}

struct ModelToWidget {
    const char *control;
    const char *setting;
    QVariant value;
};

// No event loop runs between the write and the read, so the control has to be updated within
// setValue() itself. The list cases use the last entries, 11 of 12 and 4 of 5, where an index off
// by one would show.
TEST_F(Binder, AModelChangeShowsInItsControl)
{
    const ModelToWidget cases[] = {
        {"Check1", "UseSeiriNum", 0},
        {"Combo2", "SeiriNumStyle", 11},
        {"Combo3", "ChimeiFontMode", 4},
        {"Text2_0", "FareDataFolder", QStringLiteral("C:\\運賃\\")},
        {"Label10", "FixedDate", QStringLiteral("2008/01/05")},
        {"Command5_1", "SeiriNumColorOn1", uint(0x123456)},
        {"HScroll1_0", "ScrollSpeed", 1999},
        {"Option3_1", "PanelPerMode", int(settings::Chosen)},
    };
    for (const ModelToWidget &c : cases) {
        ASSERT_TRUE(model.setValue(QLatin1String(c.setting), c.value)) << c.setting;
        EXPECT_EQ(shown(window.find(c.control)), c.value) << c.control;
    }
    // Choosing one button of a group clears the other one on screen too.
    EXPECT_FALSE(window.find<QRadioButton>("Option3_0")->isChecked());
}

struct WidgetToModel {
    const char *control;
    const char *setting;
    std::function<void(QWidget *)> edit;
    QVariant stored;
};

// The expected values depend on the starting state: one click turns the check box from on to off,
// and the typed text equals the stored one because the line starts empty.
TEST_F(Binder, AUserEditReachesTheModelAtOnce)
{
    const WidgetToModel cases[] = {
        {"Check1", "UseSeiriNum", clickIndicator, 0},
        {"Option3_1", "PanelPerMode", clickIndicator,
         int(settings::Chosen)},
        {"Combo2", "SeiriNumStyle",
         [](QWidget *w) {
             w->setFocus();
             // Two steps down from entry 0 give index 2.
             QTest::keyClick(w, Qt::Key_Down);
             QTest::keyClick(w, Qt::Key_Down);
         },
         2},
        {"Text2_0", "FareDataFolder", [](QWidget *w) { QTest::keyClicks(w, QStringLiteral("/data")); },
         QStringLiteral("/data")},
        {"HScroll1_0", "ScrollSpeed", [](QWidget *w) { QTest::keyClick(w, Qt::Key_End); }, 2000},
    };
    for (const WidgetToModel &c : cases) {
        c.edit(window.find(c.control));
        EXPECT_EQ(model.value(QLatin1String(c.setting)), c.stored) << c.control;
    }
    // Option3_0 was not clicked itself. Qt cleared it when its neighbour was chosen, and that
    // indirect change has to reach the model too.
    EXPECT_EQ(model.panelInfo().PanelAuto, settings::NotChosen);
}

// Qt ignores setChecked(false) on the checked button of an exclusive group, so showing no choice
// takes more than passing the value on to each button.
TEST_F(Binder, AGroupWithNoChosenButtonShowsNone)
{
    // Both fields are changed in a copy and handed over in one call, which makes the empty group a
    // single step for the model.
    settings::PanelInfo none = model.panelInfo();
    none.PanelAuto = settings::NotChosen;
    none.PanelPerMode = settings::NotChosen;
    ASSERT_TRUE(model.setPanelInfo(none));
    EXPECT_FALSE(window.find<QRadioButton>("Option3_0")->isChecked());
    EXPECT_FALSE(window.find<QRadioButton>("Option3_1")->isChecked());
    // The group is still exclusive for the user afterwards.
    clickIndicator(window.find("Option3_0"));
    clickIndicator(window.find("Option3_1"));
    EXPECT_FALSE(window.find<QRadioButton>("Option3_0")->isChecked());
    EXPECT_EQ(model.panelInfo().PanelAuto, settings::NotChosen);
    EXPECT_EQ(model.panelInfo().PanelPerMode, settings::Chosen);
}

TEST_F(Binder, AListGoesBackToNoEntryWhenTheModelSaysSo)
{
    auto *combo = window.find<QComboBox>("Combo3");
    // Qt selects the first entry when items are added to an empty list, so -1 here proves that the
    // binder applied the model's value.
    ASSERT_EQ(combo->currentIndex(), -1);
    combo->setCurrentIndex(2);
    ASSERT_EQ(model.chimeiInfo().ChimeiFontMode, 2);
    settings::ChimeiInfo info = model.chimeiInfo();
    info.ChimeiFontMode = settings::NoEntry;
    ASSERT_TRUE(model.setChimeiInfo(info));
    EXPECT_EQ(combo->currentIndex(), -1);
    // Clearing the list is itself an index change; it must not put another value back into the
    // model.
    EXPECT_EQ(model.chimeiInfo().ChimeiFontMode, settings::NoEntry);
}

// The edit goes to the model, whose change notice leads back to the same line. Setting the text
// again would move the cursor to the end, position 4 of "axbc", instead of leaving it at 2 behind
// the typed letter.
TEST_F(Binder, TypingInTheMiddleKeepsTheCursorWhereItIs)
{
    auto *edit = window.find<QLineEdit>("Text2_0");
    edit->setText(QStringLiteral("abc"));
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(model.folderInfo().FareDataFolder, QStringLiteral("axbc"));
    EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(Binder, AConfirmedColourPickWritesTheColourAndTheCustomColours)
{
    // Registered before the click, because the click does not return until the modal dialog has
    // been closed.
    onNextModal<QColorDialog>([](QColorDialog *d) {
        QColorDialog::setCustomColor(0, QColor(0x01, 0x02, 0x03));
        d->setCurrentColor(QColor(0x11, 0x22, 0x33));
        d->accept();
    });
    QTest::mouseClick(window.find("Command5_1"), Qt::LeftButton);
    // Red sits in the lowest byte: red 0x11, green 0x22, blue 0x33 are stored as 0x332211.
    EXPECT_EQ(model.panelInfo().SeiriNumColorOn1, 0x332211u);
    EXPECT_EQ(window.find<ColourButton>("Command5_1")->colour(), 0x332211u);
    EXPECT_EQ(model.custColors()[0], 0x030201u);
}

TEST_F(Binder, ACancelledColourPickChangesNothing)
{
    const settings::Settings before = model.settings();
    QColor shownAtStart;
    onNextModal<QColorDialog>([&](QColorDialog *d) {
        shownAtStart = d->currentColor();
        QColorDialog::setCustomColor(0, QColor(0x01, 0x02, 0x03));
        d->setCurrentColor(QColor(0x11, 0x22, 0x33));
        d->reject();
    });
    QTest::mouseClick(window.find("Command5_1"), Qt::LeftButton);
    // The dialog opens with the bound setting's colour. Its red and blue are equal, so it reads
    // the same in either byte order.
    EXPECT_EQ(shownAtStart, QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(model.settings(), before);
    EXPECT_EQ(window.find<ColourButton>("Command5_1")->colour(), 0xC0FFC0u);
}

// The first rule counts 1 on registration, 2 after the click and 3 after the style change. The
// second passes false to skip the run on registration, and goes from 0 to 1 with the click alone.
TEST_F(Binder, RulesRunAtOnceAndOnEveryChangeOfTheirSettingsOnly)
{
    int runs = 0;
    binder->whenChanged({"UseSeiriNum", "SeiriNumStyle"}, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    int later = 0;
    binder->whenChanged({"UseSeiriNum"}, [&later] { ++later; }, false);
    EXPECT_EQ(later, 0);
    clickIndicator(window.find("Check1"));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(later, 1);
    model.setValue(QStringLiteral("SeiriNumStyle"), 3);
    EXPECT_EQ(runs, 3);
    model.setValue(QStringLiteral("SeiriNumStyle"), 3);  // no change, no run
    model.setValue(QStringLiteral("FareDataFolder"), QStringLiteral("x"));
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(later, 1);
}

TEST_F(Binder, ARuleSeesTheControlsAlreadyUpdated)
{
    // Starts as true so that a rule which never runs fails the test as well.
    bool checkedWhenRun = true;
    auto *check = window.find<QCheckBox>("Check1");
    binder->whenChanged({"UseSeiriNum"}, [&] { checkedWhenRun = check->isChecked(); }, false);
    model.setValue(QStringLiteral("UseSeiriNum"), 0);
    EXPECT_FALSE(checkedWhenRun);
}

TEST_F(Binder, ACustomBindingShowsTheValueNowAndAfterEachChange)
{
    QVariantList seen;
    binder->bindCustom("KeypadIndex", [&seen](const QVariant &v) { seen << v; });
    model.setValue(QStringLiteral("KeypadIndex"), 1);
    // The 0 is the value held when the binding was made, the 1 comes from the change after it.
    EXPECT_EQ(seen, (QVariantList{0, 1}));
}

struct BadRow {
    const char *why;
    Row row;
    const char *message;
};

// Does not use the fixture, whose set-up would already have bound Combo2 and so hidden whether the
// rejected table left it alone.
TEST(BinderRows, ABadRowIsNamedAndNothingIsBound)
{
    settings::SettingsModel model;
    Window window;
    // One entry short of the 150 the setting needs, to test the exact limit.
    addList(window.widget, "Combo4_4", 149);
    add<QScrollBar>(window.widget, "HScroll1_1")->setRange(0, 2000);
    const BadRow cases[] = {
        {"missing control", {"Check9", "UseSeiriNum"}, "Check9 -> UseSeiriNum: no such control"},
        {"unknown setting", {"Check1", "NoSuchThing"}, "Check1 -> NoSuchThing: no such setting"},
        {"unfit class", {"Text2_0", "UseSeiriNum"}, "Text2_0 -> UseSeiriNum: QLineEdit is not a checkable button"},
        {"colour on a plain button", {"Check1", "DegitLitColor"}, "Check1 -> DegitLitColor: QCheckBox is not a colour button"},
        {"short list", {"Combo4_4", "DataColumnNo"}, "Combo4_4 -> DataColumnNo: the list holds 149 entries, the setting 150"},
        {"narrow bar", {"HScroll1_1", "ScrollWait"},
         "HScroll1_1 -> ScrollWait: the range is 0 to 2000, the setting's 0 to 3000"},
        {"position", {"HScroll1_0", "CtlLeft"}, "HScroll1_0 -> CtlLeft: a position has no standard control (use bindCustom)"},
    };
    for (const BadRow &c : cases) {
        SettingBinder binder(model, window.widget);
        // The good row comes first, so a binder that connected rows while still checking the table
        // would be caught.
        const Row rows[] = {{"Combo2", "SeiriNumStyle"}, c.row};
        QString error;
        EXPECT_FALSE(binder.bind(rows, &error)) << c.why;
        EXPECT_EQ(error.toStdString(), c.message) << c.why;
        // The good row before the bad one was not bound either.
        model.setValue(QStringLiteral("SeiriNumStyle"), 5);
        EXPECT_EQ(window.find<QComboBox>("Combo2")->currentIndex(), 0) << c.why;
        // Back to the starting value, so that writing 5 in the next round is a real change again
        // and would be noticed by a binding left behind.
        model.setValue(QStringLiteral("SeiriNumStyle"), 0);
    }
}

} // namespace
