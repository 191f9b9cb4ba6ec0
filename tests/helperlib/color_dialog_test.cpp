/*
 * Drives Vel3ChooseColor through the QColorDialog it opens and checks what comes back in the
 * colour and the custom colour table. Each test queues a handler with onNextModal before the call,
 * because the call does not return until the handler has clicked a button. The return value,
 * colour and table are compared afterwards, against a freshly built distinctTable() where a table
 * was passed.
 */
#include "helperlib/color_dialog.h"
#include "helperlib/colorref.h"
#include "modal_driver.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <array>

#include <gtest/gtest.h>

using helperlib::CustomColorTableSize;
using helperlib::Vel3ChooseColor;
using helperlib::testing::onNextModal;

namespace {

using Table = std::array<quint32, CustomColorTableSize>;

Table distinctTable()
{
    Table table;
    // Entry 0 is 0x00010203 and entry 1 is 0x00020406, so a shifted slot or swapped red and blue
    // bytes would show up in a comparison.
    for (int i = 0; i < CustomColorTableSize; ++i)
        table[i] = quint32(0x00010203 * (i + 1));
    return table;
}

QPushButton *standardButton(QColorDialog *d, QDialogButtonBox::StandardButton which)
{
    auto *box = d->findChild<QDialogButtonBox *>();
    // Null when the dialog has no button box or the box lacks that button.
    return box ? box->button(which) : nullptr;
}

// Qt's "Add to Custom Colors" button carries no object name, only its text.
QPushButton *addCustomButton(QColorDialog *d)
{
    // The ampersand marks the keyboard shortcut and may sit anywhere in the label, so it is
    // removed from a copy before the prefix is compared.
    for (QPushButton *button : d->findChildren<QPushButton *>())
        if (button->text().remove(u'&').startsWith(QStringLiteral("Add to Custom")))
            return button;
    return nullptr;
}

TEST(ColorDialog, OkReturnsTheChosenColourAsColorRef)
{
    // Red is the low byte: 0x56 red, 0x34 green, 0x12 blue.
    quint32 color = 0x00123456;
    Table table = distinctTable();
    QColor shownAtStart;
    onNextModal<QColorDialog>([&](QColorDialog *d) {
        shownAtStart = d->currentColor();
        d->setCurrentColor(QColor(0x11, 0x22, 0x33));
        ASSERT_NE(standardButton(d, QDialogButtonBox::Ok), nullptr);
        standardButton(d, QDialogButtonBox::Ok)->click();
    });
    EXPECT_NE(Vel3ChooseColor(nullptr, color, table.data()), 0);
    EXPECT_EQ(shownAtStart, QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(color, 0x00332211u);
    EXPECT_EQ(table, distinctTable());
}

TEST(ColorDialog, TheCustomTableRoundTripsThroughTheDialog)
{
    quint32 color = 0;
    Table table = distinctTable();
    std::array<QColor, 16> shown;
    onNextModal<QColorDialog>([&](QColorDialog *d) {
        // Read before the add below, which overwrites the first slot.
        for (int i = 0; i < QColorDialog::customCount() && i < 16; ++i)
            shown[i] = QColorDialog::customColor(i);
        // The user adds a colour to the custom colours and confirms.
        d->setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        ASSERT_NE(addCustomButton(d), nullptr);
        addCustomButton(d)->click();
        standardButton(d, QDialogButtonBox::Ok)->click();
    });
    ASSERT_EQ(Vel3ChooseColor(nullptr, color, table.data()), 1);
    ASSERT_EQ(QColorDialog::customCount(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(shown[i], helperlib::fromColorRef(distinctTable()[i])) << "slot " << i;

    Table expected = distinctTable();
    expected[0] = 0x00CCBBAA; // the dialog adds to the first custom slot
    EXPECT_EQ(table, expected); // entry 17 comes back as it went in
    EXPECT_EQ(color, 0x00CCBBAAu);
}

TEST(ColorDialog, CancelChangesNeitherTheColourNorTheTable)
{
    quint32 color = 0x00123456;
    Table table = distinctTable();
    onNextModal<QColorDialog>([](QColorDialog *d) {
        d->setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        // The add changes the dialog's own custom colours at once, so Cancel has a real change to
        // keep out of the table.
        addCustomButton(d)->click();
        standardButton(d, QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(Vel3ChooseColor(nullptr, color, table.data()), 0);
    EXPECT_EQ(color, 0x00123456u);
    EXPECT_EQ(table, distinctTable());
}

TEST(ColorDialog, WorksWithoutACustomTable)
{
    quint32 color = 0x000000FF;
    onNextModal<QColorDialog>([](QColorDialog *d) {
        d->setCurrentColor(QColor(0, 0, 255));
        standardButton(d, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(Vel3ChooseColor(nullptr, color, nullptr), 1);
    EXPECT_EQ(color, 0x00FF0000u);
}

} // namespace
