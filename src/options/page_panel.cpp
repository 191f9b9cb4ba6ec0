// Page 1: the board panel pictures and the ticket-number labels.
#include "options/options_pages.h"
#include "options/page_controls.h"
#include "options/pickers.h"
#include "options/wrapping_buttons.h"
#include "settings/settings_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace options {

namespace {

// The Option3 numbers are fixed names, not an order: the first pair chooses between automatic and
// per-mode pictures, and the other six form the three pairs that ModePictures lists.
const binding::Row Rows[] = {
    {"Check1", "UseSeiriNum"},
    {"Command5_0", "SeiriNumColorOff"},
    {"Command5_1", "SeiriNumColorOn1"},
    {"Command5_2", "SeiriNumColorOn2"},
    {"Combo2", "SeiriNumStyle"},
    {"Check2", "SeiriNumZeroPad"},
    {"Option3_0", "PanelAuto"},
    {"Option3_1", "PanelPerMode"},
    {"Option3_7", "PanelOffBuiltIn"},
    {"Option3_6", "PanelOffUser"},
    {"Option3_3", "PanelOn1BuiltIn"},
    {"Option3_2", "PanelOn1User"},
    {"Option3_4", "PanelOn2BuiltIn"},
    {"Option3_5", "PanelOn2User"},
    {"txtSelectPanel_0", "PanelOffFile"},
    {"txtSelectPanel_1", "PanelOn1File"},
    {"txtSelectPanel_2", "PanelOn2File"},
};

// One frame per backlight mode: its caption, the option buttons "内蔵" and
// "ユーザーパネル" and the file setting.
struct ModePicture {
    const char *title;
    int builtInButton;
    int userButton;
    const char *fileSetting;
};

// The pairs follow no formula: the built-in button has the higher number for OFF and ON1 (7 and 6,
// 3 and 2) but the lower for ON2 (4 and 5). They must agree with Rows, or a button would set the
// wrong choice.
const ModePicture ModePictures[] = {
    {"バックライトOFF時の画像：", 7, 6, "PanelOffFile"},
    {"ON1の画像：", 3, 2, "PanelOn1File"},
    {"ON2の画像：", 4, 5, "PanelOn2File"},
};

void buildLabelsFrame(QGroupBox &frame, PageContext &page)
{
    // Placed in the page's frame, outside Frame3, so that it stays usable when it disables Frame3.
    addCheck(&frame, QStringLiteral("Check1"), QStringLiteral("整理券番号自動表示機能を使用"), QRect(12, 20, 240, 20));
    QGroupBox *frame3 = addFrame(&frame, QStringLiteral("Frame3"), QString(), QRect(8, 40, 252, 226));
    addNote(frame3, QStringLiteral("Label15"),
            QStringLiteral("※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
            QRect(8, 6, 236, 44));
    addLabel(frame3, QStringLiteral("Label4_1"), QStringLiteral("整理券番号のバックライトカラー(文字色)"),
             QRect(8, 54, 236, 16));
    const char *modes[] = {"OFF：", "ON1：", "ON2："};
    for (int i = 0; i < 3; ++i) {
        const int top = 74 + i * 24;
        // Numbered from 2, as Label4_1 is the heading above and Label4_5 the one below.
        addLabel(frame3, indexed("Label4", i + 2), QString::fromUtf8(modes[i]), QRect(24, top + 2, 40, 16));
        addColourButton(frame3, indexed("Command5", i), QRect(68, top, 56, 21));
    }
    addLabel(frame3, QStringLiteral("Label4_5"), QStringLiteral("整理券番号表示設定"), QRect(8, 150, 236, 16));
    addList(frame3, QStringLiteral("Combo2"), seiriNumStyleEntries(), QRect(8, 168, 236, 22));
    addCheck(frame3, QStringLiteral("Check2"), QStringLiteral("数字が1桁の番号は頭に0を付け足す"), QRect(8, 198, 236, 20));
    page.binder.whenChanged({"UseSeiriNum"}, [&model = page.model, frame3] {
        // Disabling a widget in Qt disables its children too, so one call covers the colours, the
        // list and the check box.
        frame3->setEnabled(model.panelInfo().UseSeiriNum != settings::CheckOff);
    });
}

void buildPictureFrame(QGroupBox &frame, PageContext &page)
{
    QGroupBox *frame4 = addFrame(&frame, QStringLiteral("Frame4"), QStringLiteral("本体パネル"), QRect(268, 16, 256, 252));
    addOption(frame4, QStringLiteral("Option3_0"), QStringLiteral("内蔵しているパネルを自動で割り当てる"),
              QRect(8, 20, 244, 18));
    addOption(frame4, QStringLiteral("Option3_1"), QStringLiteral("個別に設定する"), QRect(8, 40, 244, 18));
    QList<QGroupBox *> frames;
    for (int i = 0; i < 3; ++i) {
        const ModePicture &mode = ModePictures[i];
        // Qt groups auto-exclusive buttons by parent, so a frame for each mode keeps its pair
        // apart from the others and from the two above. The frames start at 62, 124 and 186; the
        // last ends at 246, inside the 252 of Frame4.
        QGroupBox *frame6 = addFrame(frame4, indexed("Frame6", i), QString::fromUtf8(mode.title),
                                     QRect(8, 62 + i * 62, 240, 60));
        addOption(frame6, indexed("Option3", mode.builtInButton), QStringLiteral("内蔵"), QRect(8, 16, 56, 18));
        addOption(frame6, indexed("Option3", mode.userButton), QStringLiteral("ユーザーパネル"), QRect(72, 16, 160, 18));
        addTextBox(frame6, indexed("txtSelectPanel", i), QRect(8, 35, 196, 21));
        connectFilePicker(addButton(frame6, indexed("Command6", i), QStringLiteral("..."), QRect(206, 35, 26, 21)),
                          page.owner, page.model, mode.fileSetting, panelPictureFilter(),
                          QStringLiteral("パネル画像の選択"));
        frames << frame6;
    }
    // Both halves of the choice are watched, but PanelAuto alone decides. The frames are hidden as
    // well as disabled while pictures are assigned automatically.
    page.binder.whenChanged({"PanelAuto", "PanelPerMode"}, [&model = page.model, frames] {
        const bool perMode = model.panelInfo().PanelAuto == settings::NotChosen;
        for (QGroupBox *frame6 : frames) {
            frame6->setEnabled(perMode);
            frame6->setVisible(perMode);
        }
    });
}

void buildNote(QGroupBox &frame)
{
    // The bar ends at x 454. OK lies over the page from 456 (548 less the page frame's 92), so a
    // wider bar would run under it.
    QLabel *bar = addLabel(&frame, QStringLiteral("Label12"), QString(), QRect(8, 272, 446, 56));
    // Without this the label would not paint its Window colour.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
    bar->setPalette(palette);
    // A second label gives the text a margin of 4 pixels at the left, top and right of the yellow
    // bar; made later, it stacks above it.
    addNote(&frame, QStringLiteral("Label5_1"),
            QStringLiteral("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、"
                           "はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、"
                           "余白部分はグレーになりますのでご注意ください。"),
            QRect(12, 276, 438, 50));
}

} // namespace

QStringList seiriNumStyleEntries()
{
    struct Entry {
        const char *text;
        int number;
    };
    static const Entry entries[] = {
        {"1,2,3...", 70},         {"0,1,2...", 69},         {"「なし」、1,2...", 69},   {"「なし」、2,3...", 70},
        {"「無券」、1,2...", 69},   {"「無券」、2,3...", 70},   {"「券なし」、1,2...", 69}, {"「券なし」、2,3...", 70},
        {"「券無し」、1,2...", 69}, {"「券無し」、2,3...", 70}, {"(無地)、1,2...", 69},     {"(無地)、2,3...", 70},
    };
    QStringList list;
    // Each entry is the text, a space and the number, as in 0,1,2... 69.
    for (const Entry &entry : entries)
        list << QString::fromUtf8(entry.text) + u' ' + QString::number(entry.number);
    // The mark for the default goes on whatever entry comes first, so reordering the table would
    // move it to another style.
    list[0] += QStringLiteral(" （既定の表示）");
    return list;
}

void buildPanelPage(QGroupBox &frame, PageContext &page)
{
    buildLabelsFrame(frame, page);
    buildPictureFrame(frame, page);
    buildNote(frame);
    page.bind(Rows);
}

} // namespace options
