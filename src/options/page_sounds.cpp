// Page 4: the sounds of route setting, reset, stepping and before an
// announcement. The step and announcement sounds share the lower half: two
// frames at one place, brought to the front by their push-button options.
#include "options/options_pages.h"
#include "options/page_controls.h"
#include "options/pickers.h"
#include "options/wrapping_buttons.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace options {

namespace {

// Each row pairs a control's object name with the setting it edits. The names must equal those the
// builders below give through indexed(), and a sound's setting here must be the one passed to
// addSoundPath, or the box would show one setting while its button writes another. Option5, which
// chooses the visible lower frame, has no row.
const binding::Row Rows[] = {
    {"txtSelectSound_0", "RouteSetSound"},   {"txtSelectSound_1", "ResetSound"},
    {"Option6_0", "StepSoundSync"},          {"Option6_1", "StepSoundAsync"},
    {"Option2_0", "StepSoundAlways"},        {"txtSelectSound_7", "StepSound"},
    {"Option2_1", "StepSoundByColumn"},      {"Combo1", "StepSoundColumn"},
    {"txtSelectSound_8", "StepSound1"},      {"txtSelectSound_9", "StepSound2"},
    {"txtSelectSound_10", "StepSound3"},     {"Option7_0", "TapeSoundSync"},
    {"Option7_1", "TapeSoundAsync"},         {"Option2_2", "TapeSoundAlways"},
    {"txtSelectSound_3", "TapeSound"},       {"Option2_3", "TapeSoundByFlag"},
    {"txtSelectSound_4", "TapeSound1"},      {"txtSelectSound_5", "TapeSound2"},
    {"txtSelectSound_6", "TapeSound3"},
};

// Width of the two lower frames, and the base for right edges on the whole page, so changing it
// also moves the picker buttons of the two upper sounds.
constexpr int FrameWidth = 516;
constexpr int PickerWidth = 28;

// A sound's text box txtSelectSound(i) from left to the frame's right edge,
// and its "..." button cmdSelectSound(i).
void addSoundPath(QWidget *parent, PageContext &page, int i, const char *setting, int left, int top, int right)
{
    // The box takes what the button and a gap of 4 leave. For sound 0, left 164 and right 508 give
    // a width of 312, so the box ends at 476 and the button starts at 480.
    addTextBox(parent, indexed("txtSelectSound", i), QRect(left, top, right - left - PickerWidth - 4, 21));
    // The picker gets the setting, not the text box. It keeps the bare pointer until a click, so
    // setting must be a string that outlives the page, as the literals passed here do.
    connectFilePicker(addButton(parent, indexed("cmdSelectSound", i), QStringLiteral("..."),
                                QRect(right - PickerWidth, top, PickerWidth, 21)),
                      page.owner, page.model, setting, soundFilter(), QStringLiteral("サウンドの選択"));
}

// One line of the by-value choice: label indexes Label1, and sound indexes both txtSelectSound and
// cmdSelectSound. These indexes run through the whole page, so a new line needs numbers used by
// neither lower frame.
struct ByValue {
    int label;
    int sound;
    const char *setting;
};

// The parameter is a reference to an array of exactly three rows, so the compiler rejects a table
// that would not match the three captions.
void addSoundsByValue(QWidget *parent, PageContext &page, const ByValue (&rows)[3], int top)
{
    const char *captions[] = {"「1」の場合", "「2」の場合", "「3」の場合"};
    for (int k = 0; k < 3; ++k) {
        // Lines are 22 apart: a top of 143 gives 143, 165 and 187, and the last box ends at 208,
        // inside the frame's height of 218.
        const int y = top + k * 22;
        addLabel(parent, indexed("Label1", rows[k].label), QString::fromUtf8(captions[k]), QRect(28, y + 2, 80, 16));
        addSoundPath(parent, page, rows[k].sound, rows[k].setting, 110, y, FrameWidth - 16);
    }
}

// The step sounds and the sounds before an announcement share one layout:
// how the sound is played, one sound always or one of three by a value.
struct SoundSource {
    // Index of Frame2 and also the frame's place in the frames array of buildSoundsPage, where it
    // equals the id of the button that shows it: 0 for the announcement, 1 for stepping.
    int frame;
    const char16_t *title;
    const char *timingFrame;
    const char *timingOption;
    const char16_t *sync;
    const char16_t *async;
    // Index of Option2. Both lower frames draw on the same run of indexes, 0 and 1 for stepping, 2
    // and 3 for the announcement, so that each name and its row in Rows stay unique.
    int alwaysButton;
    int alwaysSound;
    const char *alwaysSetting;
    int byValueButton;
    const char16_t *byValue;
    ByValue rows[3];
    // Where the three lines start. Stepping uses 143 to leave room for the column line at 120 to
    // 141; the announcement has no such line and starts at 120.
    int rowsTop;
};

const SoundSource StepSounds{
    1, u"送り・戻し時のサウンド", "Frame8", "Option6", u"同期再生(サウンドが完全に再生された後で運賃切り替え)",
    u"非同期再生(サウンドを再生しながら運賃切り替え)", 0, 7, "StepSound", 1,
    u"運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす"
    u"（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）",
    {{3, 8, "StepSound1"}, {4, 9, "StepSound2"}, {5, 10, "StepSound3"}}, 143};

const SoundSource TapeSounds{
    0, u"放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。", "Frame9", "Option7",
    u"同期再生(サウンドが完全に再生された後で放送開始)", u"非同期再生(サウンドを再生しながら放送開始)", 2, 3,
    "TapeSound", 3,
    u"放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす"
    u"（フラグの内容が1～3以外の場合はサウンドは鳴りません）",
    {{9, 4, "TapeSound1"}, {10, 5, "TapeSound2"}, {11, 6, "TapeSound3"}}, 120};

// Builds the part both frames have in common from top to bottom: timing box at 14 to 64, the
// single sound at 66, the by-value option at 88 to 118, then the three lines from rowsTop. The
// caller adds what only its own frame has.
QGroupBox *buildSoundSource(QWidget *parent, PageContext &page, const SoundSource &source, const QRect &place)
{
    QGroupBox *frame = addFrame(parent, indexed("Frame2", source.frame), QString::fromUtf16(source.title), place);
    QGroupBox *timing = addFrame(frame, QLatin1String(source.timingFrame), QStringLiteral("再生方法"),
                                 QRect(8, 14, FrameWidth - 16, 50));
    // The timing options sit in the inner box and the Option2 pair in the outer frame. Qt makes
    // auto-exclusive buttons exclusive among siblings, so the two choices need separate parents.
    addOption(timing, indexed(source.timingOption, 0), QString::fromUtf16(source.sync), QRect(8, 14, FrameWidth - 32, 17));
    addOption(timing, indexed(source.timingOption, 1), QString::fromUtf16(source.async), QRect(8, 31, FrameWidth - 32, 17));
    addOption(frame, indexed("Option2", source.alwaysButton), QStringLiteral("常に右記のサウンドを鳴らす"),
              QRect(8, 68, 190, 18));
    addSoundPath(frame, page, source.alwaysSound, source.alwaysSetting, 200, 66, FrameWidth - 16);
    addOption(frame, indexed("Option2", source.byValueButton), QString::fromUtf16(source.byValue),
              QRect(8, 88, FrameWidth - 24, 30));
    addSoundsByValue(frame, page, source.rows, source.rowsTop);
    return frame;
}

QGroupBox *buildStepSounds(QWidget *parent, PageContext &page, const QRect &place)
{
    QGroupBox *step = buildSoundSource(parent, page, StepSounds, place);
    // The label starts empty because its caption is worked out around the combo box, which is
    // created at 0, 0 with just its size set. captionAroundLists then gets the label's font, its
    // left edge and vertical middle (28, 130), the two caption parts and the combo box.
    QLabel *column = addLabel(step, indexed("Label1", 2), QString(), QRect(28, 120, 300, 21));
    QComboBox *columns = addList(step, QStringLiteral("Combo1"), numberEntries(150), QRect(0, 0, 58, 21));
    column->setText(captionAroundLists(column->font(), QPoint(column->x(), column->y() + column->height() / 2),
                                       {QStringLiteral("運賃データの"), QStringLiteral("列目のデータが、")}, {columns}));
    return step;
}

QGroupBox *buildTapeSounds(QWidget *parent, PageContext &page, const QRect &place)
{
    QGroupBox *tape = buildSoundSource(parent, page, TapeSounds, place);
    // Fits below the last line, which ends at 164 + 21 = 185, and closes at 216 within the frame's
    // 218.
    addNote(tape, indexed("Label1", 7),
            QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、"
                           "あらかじめご了承ください。"),
            QRect(12, 188, FrameWidth - 32, 28));
    return tape;
}

} // namespace

void buildSoundsPage(QGroupBox &frame, PageContext &page)
{
    addLabel(&frame, indexed("Label1", 0), QStringLiteral("系統設定時のサウンド："), QRect(12, 21, 150, 16));
    addSoundPath(&frame, page, 0, "RouteSetSound", 164, 19, FrameWidth - 8);
    addLabel(&frame, indexed("Label1", 1), QStringLiteral("リセット時のサウンド："), QRect(12, 43, 150, 16));
    addSoundPath(&frame, page, 1, "ResetSound", 164, 41, FrameWidth - 8);

    const QRect lower(8, 88, FrameWidth, 218);
    // Both frames fill the same rectangle, and their order here must follow the button ids: index
    // 0 is the announcement, index 1 stepping.
    QGroupBox *frames[] = {buildTapeSounds(&frame, page, lower), buildStepSounds(&frame, page, lower)};
    const char *captions[] = {"放送前のサウンド...", "送り・戻し時のサウンド..."};
    const int lefts[] = {200, 12};
    auto *switcher = new QButtonGroup(&frame);
    // Button 1 stands on the left, at 12, and is created first because Qt's default tab order
    // follows creation.
    for (int i : {1, 0}) {
        auto *button = new WrapPushButton(QString::fromUtf8(captions[i]), &frame);
        button->setObjectName(indexed("Option5", i));
        button->setCheckable(true);
        button->setGeometry(lefts[i], 63, 184, 23);
        switcher->addButton(button, i);
    }
    // An exclusive group reports both the button that goes off and the one that comes on, so one
    // handler hides the old frame and shows the new one. The array is captured by copy, since the
    // local one is gone when a click arrives.
    QObject::connect(switcher, &QButtonGroup::idToggled, &frame, [frames](int i, bool on) {
        frames[i]->setVisible(on);
        if (on)
            frames[i]->raise();
    });
    // Button 0 starts unchecked and so sends no toggle that would hide its frame; it has to be
    // hidden by hand. Checking button 1 after the connection runs the handler and brings the
    // stepping frame to the front.
    frames[0]->hide();
    switcher->button(1)->setChecked(true);
    // Comes last, when the controls named in Rows have been created.
    page.bind(Rows);
}

} // namespace options
