// The dialog as it opens: window, pages, captions and every control's
// initial state.
#include "binding/colour_button.h"
#include "controls/seven_segment.h"
#include "dialog_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using options::testing::DialogTest;

// Reads the item texts in index order, so one comparison with the expected list catches a missing,
// an extra and a misplaced entry.
QStringList entriesOf(const QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// Gives "1" up to "n" as text. Counting starts at 1 while combo indexes start at 0, so index i
// holds the number i + 1: numbers(70) ends with "70" at index 69. For n below 1 the list is empty.
QStringList numbers(int n)
{
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << QString::number(i);
    return list;
}

TEST_F(DialogTest, WindowIsTheFixedGreyOptionsDialogWithoutCloseBox)
{
    EXPECT_EQ(dialog->objectName(), QStringLiteral("frmOption"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("オプション"));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are how a Qt window is kept from being resized, so comparing
    // them tests the fixed size without naming a number of pixels.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(find<QAbstractButton>("Command4")->text(), QStringLiteral("OK"));
}

TEST_F(DialogTest, PageButtonsAndFramesCarryTheirCaptionsAndPageZeroIsInFront)
{
    // The position in both arrays is the page number and also the suffix of Option1_n and
    // Frame1_n, so entries must stay in page order. The two lists are separate because the texts
    // differ: buttons 0 and 5 contain full-width spaces that the frame titles lack, and frame 4
    // has a longer title than its button.
    const char16_t *buttons[] = {u"運賃データと　放送用データ", u"パネルと整理券番号表示", u"デジタル部品と情報用数字",
                                 u"停名の設定", u"サウンド", u"　　整理券　　　プレビュー"};
    const char16_t *frames[] = {u"運賃データと放送用データ", u"パネルと整理券番号表示", u"デジタル部品と情報用数字",
                                u"停名の設定", u"サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）",
                                u"整理券プレビュー"};
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        // The temporary string made from the prefix and n lives until the end of the full
        // expression, so the pointer from c_str() stays valid during the find call.
        auto *button = find<QAbstractButton>(("Option1_" + n).c_str());
        auto *frame = find<QGroupBox>(("Frame1_" + n).c_str());
        EXPECT_EQ(button->text(), QString::fromUtf16(buttons[i])) << i;
        EXPECT_EQ(frame->title(), QString::fromUtf16(frames[i])) << i;
        EXPECT_EQ(button->isChecked(), i == 0) << i;
        // isVisible() is true only when the widget and its ancestors up to the window are shown.
        // The check for page 0 therefore also needs the fixture to have shown the dialog.
        EXPECT_EQ(frame->isVisible(), i == 0) << i;
    }
    // Moving from page 0 to page 4 must change both sides: the new frame and button come on, and
    // the old ones go off. Checking only page 4 would miss a frame left showing behind it.
    openPage(4);
    EXPECT_TRUE(find("Frame1_4")->isVisible());
    EXPECT_FALSE(find("Frame1_0")->isVisible());
    EXPECT_TRUE(find<QAbstractButton>("Option1_4")->isChecked());
    EXPECT_FALSE(find<QAbstractButton>("Option1_0")->isChecked());
    // On the sound page the step sounds are in front.
    EXPECT_TRUE(find<QAbstractButton>("Option5_1")->isChecked());
    // These checks come after openPage(4), because a frame inside a hidden page reports itself as
    // not visible whatever its own state is.
    EXPECT_TRUE(find("Frame2_1")->isVisible());
    EXPECT_FALSE(find("Frame2_0")->isVisible());
    // Goes through a real click rather than setChecked, so the swap of the two inner frames is
    // tested as the user triggers it.
    QTest::mouseClick(find("Option5_0"), Qt::LeftButton);
    EXPECT_TRUE(find("Frame2_0")->isVisible());
    EXPECT_FALSE(find("Frame2_1")->isVisible());
}

TEST_F(DialogTest, ChecksAndOptionButtonsStartAsOnAFirstRun)
{
    // Besides Check1, this holds one button from each exclusive pair, and the other button of the
    // pair is in the list below. The pairs do not follow the index order: Option3_7 goes with
    // Option3_6, Option3_3 with Option3_2, and Option3_4 with Option3_5. A new pair needs an entry
    // in both lists.
    const char *checked[] = {"Check1", "Option3_0", "Option3_7", "Option3_3", "Option3_4",
                             "Option6_1", "Option2_0", "Option7_0", "Option2_2"};
    const char *unchecked[] = {"Check2", "Option3_1", "Option3_6", "Option3_2", "Option3_5", "Check3_0",
                               "Check3_1", "Check3_2", "Check3_3", "Check3_4", "Check4", "Check5",
                               "Option6_0", "Option2_1", "Option7_1", "Option2_3", "chkUseSeiriPrev"};
    for (const char *name : checked)
        EXPECT_TRUE(find<QAbstractButton>(name)->isChecked()) << name;
    for (const char *name : unchecked)
        EXPECT_FALSE(find<QAbstractButton>(name)->isChecked()) << name;
}

TEST_F(DialogTest, ListsHoldTheirEntriesAndStartingChoices)
{
    struct List {
        const char *name;
        QStringList entries;
        // The expected currentIndex(), counted from 0. The value -1 is what QComboBox reports when
        // nothing is selected, so Combo3, Combo6 and Combo5 are expected to open blank, not on
        // their first entry.
        int chosen;
    };
    const List lists[] = {
        {"Combo2",
         {QStringLiteral("1,2,3... 70 （既定の表示）"), QStringLiteral("0,1,2... 69"), QStringLiteral("「なし」、1,2... 69"),
          QStringLiteral("「なし」、2,3... 70"), QStringLiteral("「無券」、1,2... 69"), QStringLiteral("「無券」、2,3... 70"),
          QStringLiteral("「券なし」、1,2... 69"), QStringLiteral("「券なし」、2,3... 70"),
          QStringLiteral("「券無し」、1,2... 69"), QStringLiteral("「券無し」、2,3... 70"),
          QStringLiteral("(無地)、1,2... 69"), QStringLiteral("(無地)、2,3... 70")},
         0},
        {"Combo4_0", numbers(70), 0},
        {"Combo4_1", numbers(70), 0},
        {"Combo4_2", numbers(70), 0},
        {"Combo4_3", numbers(70), 0},
        {"Combo4_4", numbers(150), 0},
        {"Combo1", numbers(150), 0},
        {"Combo3",
         {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"), QStringLiteral("漢字はゴシック、それ以外は明朝"),
          QStringLiteral("漢字は明朝、それ以外はゴシック"), QStringLiteral("英数字はゴシック、それ以外は明朝")},
         -1},
        {"Combo6",
         {QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
          QStringLiteral("「次は」を表示（同じ大きさ）")},
         -1},
        {"Combo5",
         {QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"), QStringLiteral("すべて明朝体"),
          QStringLiteral("「は」だけゴシック体")},
         -1},
    };
    for (const List &list : lists) {
        auto *combo = find<QComboBox>(list.name);
        // Compares texts and order together. The order matters because the settings store the
        // index, not the text, so moving an entry would change what a stored number means.
        EXPECT_EQ(entriesOf(combo), list.entries) << list.name;
        EXPECT_EQ(combo->currentIndex(), list.chosen) << list.name;
        EXPECT_FALSE(combo->isEditable()) << list.name;
    }
}

TEST_F(DialogTest, ColourButtonsStartWithTheirFaceColours)
{
    // Colours are written with blue in the high byte and red in the low one. For example 0x72D2F8
    // is red 0xF8, green 0xD2, blue 0x72, which is the reverse of the usual RGB notation.
    const std::pair<const char *, quint32> faces[] = {
        {"Command5_0", 0xFFFFFF}, {"Command5_1", 0xC0FFC0}, {"Command5_2", 0xC0FFC0},
        {"Command8_0", 0x808080}, {"Command8_1", 0x969696}, {"Command8_2", 0x72D2F8},
        {"Command9_0", 0x808080}, {"Command9_1", 0x00FFFF}, {"Command9_2", 0x00FFFF},
    };
    openPage(1);
    for (const auto &[name, colour] : faces) {
        auto *button = find<binding::ColourButton>(name);
        EXPECT_EQ(button->colour(), colour) << name;
        // What the user sees: the middle of the face.
        const QImage face = button->grab().toImage();
        // Builds the expected colour by taking the bytes apart: for 0xC0FFC0 the low byte gives
        // red 0xC0, the middle one green 0xFF and the high one blue 0xC0. rgb() also carries alpha
        // in its top byte, so both sides are masked to the 24 colour bits before they are
        // compared.
        EXPECT_EQ(face.pixelColor(face.rect().center()).rgb() & 0xFFFFFF,
                  QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int(colour >> 16)).rgb() & 0xFFFFFF)
            << name;
    }
    const auto *preview = find<controls::M_Degit>("M_Degit1");
    EXPECT_EQ(preview->Value().toInt(), 123);
    EXPECT_EQ(preview->DegitSize(), 0);
    // The same value as the face of Command8_2 above: the preview has to start in the lit colour
    // that button shows, before anyone has picked a colour.
    EXPECT_EQ(preview->DegitForeColor(), 0x72D2F8u);
}

TEST_F(DialogTest, CaptionsOfTheOptionsThatSayWhatTheyDo)
{
    const std::pair<const char *, const char16_t *> captions[] = {
        {"Check1", u"整理券番号自動表示機能を使用"},
        {"Check2", u"数字が1桁の番号は頭に0を付け足す"},
        {"Option3_0", u"内蔵しているパネルを自動で割り当てる"},
        {"Option3_1", u"個別に設定する"},
        {"Check3_4", u"0から数える"},
        {"Option6_0", u"同期再生(サウンドが完全に再生された後で運賃切り替え)"},
        {"Option7_1", u"非同期再生(サウンドを再生しながら放送開始)"},
        {"Option2_0", u"常に右記のサウンドを鳴らす"},
        {"Option5_1", u"送り・戻し時のサウンド..."},
        {"Option5_0", u"放送前のサウンド..."},
        {"Command10_0", u"上記運賃データの場所をエクスプローラで開く"},
        {"chkUseSeiriPrev", u"整理券プレビュー機能を使用する"},
    };
    for (const auto &[name, text] : captions)
        EXPECT_EQ(find<QAbstractButton>(name)->text(), QString::fromUtf16(text)) << name;
    // A caption under lists keeps its words around the spaces the lists cover.
    const QString stopOrder = find<QAbstractButton>("Check3_0")->text();
    // Only the two ends of the caption are compared, so the number of spaces between them, which
    // make room for the list, can change without breaking the test.
    EXPECT_TRUE(stopOrder.startsWith(QStringLiteral("停留所の順番（区間・個数）を、　")));
    // Accepts either an ordinary or a full-width space before the closing words, since the gap may
    // end in either kind.
    EXPECT_TRUE(stopOrder.endsWith(QStringLiteral(" コマ目に表示する。")) || stopOrder.endsWith(QStringLiteral("　コマ目に表示する。")));
    // geometry() is given in the parent's coordinates, so comparing the two rectangles makes sense
    // only while the list and the check box have the same parent.
    const QRect list = find("Combo4_0")->geometry();
    const QRect box = find("Check3_0")->geometry();
    EXPECT_TRUE(box.contains(list.center())) << "the list sits over its check box's caption";
}

TEST_F(DialogTest, EscapeAndCloseLeaveTheDialogOpen)
{
    // QDialog by default rejects itself on Escape, which would hide it. The dialog has to override
    // that, and close() below checks the separate path through the close event.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
