// The operation panel's controls: where they sit, how they look and which
// handler each one calls.
#include "console/frm_ctl.h"

#include "console/board_view.h"
#include "console/digit_wheel.h"
#include "console/entry_frame.h"
#include "console/group_frame_style.h"
#include "console/latch_button.h"
#include "console/panel_layout.h"
#include "console/panel_look.h"
#include "console/panel_scroll_bar.h"
#include "console/panel_settings_link.h"
#include "console/tape_hooks.h"
#include "console/wrapped_button.h"
#include "helperlib/control_names.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

namespace console {

namespace {

using helperlib::indexed;
using twips::toPixels;

// The parent owns the new control and deletes it, so the pointers kept in members are never
// deleted by hand. The geometry is in pixels, counted from the parent's top-left corner.
template <class W = QPushButton>
W *place(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// For places given in twips. toPixels() yields a QRect, so the call inside picks the pixel version
// above and not this one again.
template <class W>
W *place(QWidget *parent, const QString &name, const twips::Rect &twips)
{
    return place<W>(parent, name, toPixels(twips));
}

QLabel *label(QWidget *parent, const QString &name, const twips::Rect &twips, const QString &text,
              const QColor &fore, const QColor &back)
{
    auto *l = place<QLabel>(parent, name, twips);
    l->setText(text);
    look::paint(*l, fore, back);
    return l;
}

// B is the class that gets created, but the pointer comes back as a plain QPushButton, so latch
// buttons and wrapped buttons fit the same members and arrays as ordinary ones.
template <class B = QPushButton>
QPushButton *button(QWidget *parent, const QString &name, const QRect &geometry, const QString &text,
                    const QColor &fore, const QColor &back)
{
    auto *b = place<B>(parent, name, geometry);
    b->setText(text);
    look::paint(*b, fore, back);
    return b;
}

// Steps forward on a Space that reached the window itself: no control with
// the focus took it.
class SpaceSteps : public QObject {
public:
    // The owner is the panel even when the watched window is the board's, so the filter goes away
    // with the panel whose button it clicks.
    SpaceSteps(QWidget &window, QAbstractButton &step, QObject *owner) : QObject(owner), window_(window), step_(step)
    {
    }

protected:
    // A key press that the focused control ignores travels up through its parents, so the window
    // sees just the presses nobody used. Events of any other object pass through untouched.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &window_ || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Space with Shift, Ctrl or another modifier is left to whoever else wants it.
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            return false;
        // The filter may sit on the board's window while the panel itself is disabled, for
        // instance during the options dialog, so the state of the button's own window is asked as
        // well.
        if (step_.isEnabled() && step_.window()->isEnabled())
            step_.click();
        // The key counts as used even when the button was disabled and no step was made.
        return true;
    }

private:
    QWidget &window_;
    QAbstractButton &step_;
};

} // namespace

// noTape_ is declared before tape_ in the class, so it is already made when tape_ takes its
// pointer. From then on tape_ is never null and callers use it without a check.
FrmCtl::FrmCtl(settings::SettingsModel &model, BoardView &board, sound::SoundPlayer &player, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model), board_(board), player_(player), noTape_(std::make_unique<NoTape>()), tape_(noTape_.get())
{
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(QStringLiteral("集中操作盤"));
    look::paint(*this, look::White, look::Black);
    // Made before the tape group and the backlight frame, which both take this style while they
    // are being built.
    groupFrameStyle_ = new GroupFrameStyle(this);
    createEntryFrames();
    createDriveControls();
    createTapeGroup();
    createBacklight();
    createScrollFrame();
    createPreview();
    // Later controls are drawn over earlier ones, as on the drawings: the
    // preview switch sits on the corner of the backlight frame.
    previewSwitch_->raise();
    // Gives the window its closed size and the switch its caption. It needs previewSwitch_, so it
    // comes after createPreview(); the panel is not visible yet, so nothing is moved.
    setPreviewOpen(false);
    // The shortcuts take the step and clear buttons as their targets, so those must exist by now.
    // The second call puts the same keys on the board's window, so they work whichever of the two
    // windows is active.
    createShortcuts(*this);
    createShortcuts(*board_.window());
    settingsLink_ = std::make_unique<PanelSettingsLink>(*this, model_);
}

// Defined here and not in the header because the unique_ptr members need the full types of
// TapeHooks and PanelSettingsLink, which the header only declares.
FrmCtl::~FrmCtl() = default;

// The hooks stay the caller's property and must live for as long as they are attached. Null falls
// back to the built-in NoTape, which keeps tape_ valid.
void FrmCtl::setTapeHooks(TapeHooks *hooks)
{
    tape_ = hooks ? hooks : noTape_.get();
}

void FrmCtl::createEntryFrames()
{
    for (int i = 0; i < 2; ++i) {
        // Both frames get the same rectangle, one on top of the other, so the stacking order
        // decides which one the user sees.
        auto *frame = place<EntryFrame>(this, indexed("Frame1", i), layout::Frame1);
        frame->setFrameShape(QFrame::Box);
        look::paint(*frame, look::White, look::Black);
        connect(frame, &EntryFrame::doubleClicked, this, [this, i] { Frame1_DblClick(i); });
        entryFrames_[std::size_t(i)] = frame;
    }
    // The list frame's controls are made when it first comes into view.
    createKeypadFrame(entryFrames_[1]);
    // Until a saved choice says otherwise, the frame last sent to the back is
    // the list frame: the keypad is in view.
    keypadIndex_ = -1;
    // Runs the handler that a double-click on the list frame would run, so the start and a later
    // switch take the same path.
    Frame1_DblClick(0);
}

void FrmCtl::createListFrame(QFrame *frame)
{
    // The flag lets this be called on every switch of the frames: the first call builds the
    // controls, later ones return at once instead of laying a second set over the first.
    if (listFrameMade_)
        return;
    listFrameMade_ = true;
    label(frame, QStringLiteral("Label5"), layout::Label5, QStringLiteral("系統設定"), look::White, look::Black)
        ->setFont(look::pGothic(14.25));
    label(frame, QStringLiteral("Label6"), layout::Label6, QStringLiteral("系　統"), look::White, look::Black);
    label(frame, QStringLiteral("Label7"), layout::Label7, QStringLiteral("区間"), look::White, look::Black);
    for (int i = 0; i < 5; ++i) {
        routeWheels_[std::size_t(i)] = place<DigitWheel>(frame, indexed("List2", i), layout::List2(i));
        // One signal covers the click, the mouse wheel and the arrow keys, since each of them
        // changes the current row. Row -1 means that the choice was taken away, which is no entry
        // by the user and must not reach the handler. Clicking the digit already chosen changes no
        // row and so reports nothing.
        connect(routeWheels_[std::size_t(i)], &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0)
                List2_Click();
        });
    }
    auto *separator = place<QFrame>(frame, QStringLiteral("Picture1"), layout::Picture1);
    look::paint(*separator, look::Black, look::Black);
    for (int i = 0; i < 3; ++i) {
        stopWheels_[std::size_t(i)] = place<DigitWheel>(frame, indexed("List3", i), layout::List3(i));
        // The same rule as for the route wheels: clearing a wheel is not an entry.
        connect(stopWheels_[std::size_t(i)], &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0)
                List3_Click();
        });
    }
    // The index passed to the handler tells which frame asked for the reset, 0 for the lists and 1
    // for the keypad.
    resetButtons_[0] = button(frame, indexed("Command1", 0), toPixels(layout::Command1_0),
                              QStringLiteral("リセット"), look::Black, look::LightGrey);
    connect(resetButtons_[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
}

void FrmCtl::createKeypadFrame(QFrame *frame)
{
    // Made before the digit labels so that they are stacked above it.
    auto *box = place<QLabel>(frame, QStringLiteral("Label9"), layout::Label9);
    box->setFrameShape(QFrame::Box);
    look::paint(*box, look::Orange, look::Black);
    const QString captions[3] = {QString(), QStringLiteral("-"), QString()};
    for (int i = 0; i < 3; ++i) {
        // The labels are children of the frame, not of the box; as children of the box they would
        // be cut off at its edges.
        QLabel *l = label(frame, indexed("Label2", i), layout::Label2[std::size_t(i)], captions[i], look::Orange,
                          look::Black);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(look::gothic(14.25));
        // The route digits reach over the box's left and bottom edges: the
        // digits lie on the box's black without hiding its frame.
        l->setAutoFillBackground(false);
        keypadLabels_[std::size_t(i)] = l;
    }
    for (int k = 0; k < 12; ++k) {
        // Keys 0 to 9 carry their own number, so k = 7 is captioned "7" in light grey. Above them,
        // the key whose index is fare::kKeyRoute reads 系統 and the other 区間, both in yellow.
        // CommandButton1_Click receives the same index.
        const bool digit = k < 10;
        const QString caption = digit ? QString::number(k) : k == fare::kKeyRoute ? QStringLiteral("系統")
                                                                                  : QStringLiteral("区間");
        QPushButton *key = button(frame, indexed("CommandButton1", k), toPixels(layout::keyRect(k)), caption,
                                  look::Black, digit ? look::LightGrey : look::Yellow);
        key->setFont(digit ? look::pGothic(15.75, true) : look::pGothic(8.25));
        // A clicked key does not take the focus. Otherwise the next Space would press that digit
        // again instead of reaching the window and stepping forward.
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QPushButton::clicked, this, [this, k] { CommandButton1_Click(k); });
        keypadKeys_[std::size_t(k)] = key;
    }
    resetButtons_[1] = button(frame, indexed("Command1", 1), toPixels(layout::Command1_1),
                              QStringLiteral("リセット"), look::Black, look::LightGrey);
    connect(resetButtons_[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
}

void FrmCtl::createDriveControls()
{
    displayClearButton_ = button<LatchButton>(this, QStringLiteral("Check1"), toPixels(layout::Check1),
                                              QStringLiteral("表示消去"), look::Black, look::LightGrey);
    // Starts disabled, like the step buttons below. The shortcuts check the same state, so Delete
    // and the arrow keys do nothing until the buttons are enabled.
    displayClearButton_->setEnabled(false);
    // toggled also fires when code changes the state, not just on a click. The handler takes no
    // argument and reads the new state from the button.
    connect(displayClearButton_, &QPushButton::toggled, this, [this] { Check1_Click(); });
    const QString captions[2] = {QStringLiteral("データ戻し"), QStringLiteral("データ送り")};
    const twips::Rect places[2] = {layout::Command2_0, layout::Command2_1};
    for (int i = 0; i < 2; ++i) {
        QPushButton *b = button<WrappedButton>(this, indexed("Command2", i), toPixels(places[i]), captions[i],
                                               look::Black, look::Yellow);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        stepButtons_[std::size_t(i)] = b;
    }
}

// Builds the group in its unusable state, title included. tapeGroup() and tapeStopButton() give
// other code access to it.
void FrmCtl::createTapeGroup()
{
    tapeGroup_ = place<QGroupBox>(this, QStringLiteral("grpM_Tape"), layout::grpM_Tape);
    tapeGroup_->setStyle(groupFrameStyle_);
    look::paint(*tapeGroup_, look::Yellow, look::Grey);
    // The caption stays yellow while the group is disabled.
    QPalette tapePalette = tapeGroup_->palette();
    tapePalette.setColor(QPalette::Disabled, QPalette::WindowText, look::Yellow);
    tapeGroup_->setPalette(tapePalette);
    tapeGroup_->setTitle(QStringLiteral("音合使用不可"));
    // The two tape keys have the green face of a tape deck's.
    const struct {
        const char *name;
        const char *caption;
        QRect place;
        const QColor &face;
    } buttons[] = {
        {"cmdTapeBack", "戻し", QRect(4, 18, 38, 28), look::Green},
        {"cmdTapeNext", "送り", QRect(44, 18, 38, 28), look::Green},
        {"cmdTapeStop", "■", QRect(4, 50, 38, 28), look::LightGrey},
        {"cmdTapeSet", "調整", QRect(44, 50, 38, 28), look::LightGrey},
    };
    // The order of the table is fixed: tapeButtons_[2] must stay the ■ button, because
    // tapeStopButton() and the synchronous step sound pick it by that index.
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const auto &b = buttons[i];
        // The names are plain ASCII, but the captions hold Japanese text and need the UTF-8
        // conversion.
        tapeButtons_[i] = button(tapeGroup_, QLatin1String(b.name), b.place, QString::fromUtf8(b.caption),
                                 look::Black, b.face);
        // Each button is disabled in its own right as well as through the group, so enabling the
        // group alone leaves all four dead; each has to be enabled too.
        tapeButtons_[i]->setEnabled(false);
    }
    tapeGroup_->setEnabled(false);
}

void FrmCtl::createBacklight()
{
    backlightFrame_ = place<QGroupBox>(this, QStringLiteral("Frame2"), layout::Frame2);
    backlightFrame_->setStyle(groupFrameStyle_);
    backlightFrame_->setTitle(QStringLiteral("バックライト"));
    look::paint(*backlightFrame_, look::White, look::Black);
    // A button group is exclusive by default: checking one backlight button releases the other
    // two.
    backlightGroup_ = new QButtonGroup(this);
    const QString captions[3] = {QStringLiteral("OFF"), QStringLiteral("ON1"), QStringLiteral("ON2")};
    const QColor colours[3] = {look::Black, look::Red, look::Blue};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = button<LatchButton>(backlightFrame_, indexed("Option4", i),
                                             layout::Option4Pixels[std::size_t(i)], captions[i], colours[i],
                                             look::LightGrey);
        // The id is the backlight mode itself, 0 OFF, 1 ON1, 2 ON2, and idClicked hands it
        // straight to Option4_Click.
        backlightGroup_->addButton(b, i);
        backlightButtons_[std::size_t(i)] = b;
    }
    // Checking a button in code does not raise idClicked, so this only marks OFF and applies no
    // mode to the board.
    backlightButtons_[0]->setChecked(true);
    // A click on the chosen button applies its mode again, as the option
    // buttons of the drawings did.
    connect(backlightGroup_, &QButtonGroup::idClicked, this, &FrmCtl::Option4_Click);
}

void FrmCtl::createScrollFrame()
{
    scrollFrame_ = place<QFrame>(this, QStringLiteral("Frame6"), layout::Frame6);
    look::paint(*scrollFrame_, look::White, look::Black);
    const QString captions[2] = {QStringLiteral("ｽｸﾛｰﾙ速度"), QStringLiteral("ｽｸﾛｰﾙ間隔")};
    // Index 0 is the speed, 1 to 2000, and index 1 the interval, 0 to 3000.
    const int maxima[2] = {2000, 3000};
    const int minima[2] = {1, 0};
    for (int i = 0; i < 2; ++i) {
        // Each row takes 32 pixels. Row 0 starts at 4 and its bar fills 19 to 33; row 1 starts at
        // 36 and its bar fills 51 to 65, which leaves the check box clear at 70.
        const int top = 4 + 32 * i;
        auto *caption = place<QLabel>(scrollFrame_, indexed("Label3", i), QRect(4, top, 64, 14));
        caption->setText(captions[i]);
        look::paint(*caption, look::White, look::Black);
        auto *value = place<QLabel>(scrollFrame_, indexed("Label1", i), QRect(70, top, 40, 14));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        look::paint(*value, look::Orange, look::Black);
        value->setFrameShape(QFrame::Box);
        auto *bar = place<PanelScrollBar>(scrollFrame_, indexed("HScroll1", i), QRect(4, top + 15, 106, 15));
        look::paintScrollBar(*bar);
        // The largest value at the left end: to the right is faster and
        // shorter. Laid out right to left, the arrows and the trough move the
        // thumb the way they point.
        bar->setLayoutDirection(Qt::RightToLeft);
        // The wheel turned up moves it left too, towards the larger values.
        bar->setInvertedControls(false);
        // The range comes before the value because a scroll bar clamps its value to the range in
        // force, and a new bar only reaches 99.
        bar->setRange(minima[i], maxima[i]);
        bar->setSingleStep(10);
        bar->setPageStep(100);
        bar->setValue(minima[i]);
        // Written by hand because the handler is not connected yet. Connecting after the range and
        // value are set keeps HScroll1_Change from running while this bar's entry in scrollBars_
        // is still null.
        value->setText(QString::number(bar->value()));
        connect(bar, &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
        scrollBars_[std::size_t(i)] = bar;
        scrollValueLabels_[std::size_t(i)] = value;
    }
    lateNightBox_ = place<QCheckBox>(scrollFrame_, QStringLiteral("Check2"), QRect(4, 70, 106, 20));
    lateNightBox_->setText(QStringLiteral("深夜料金"));
    look::paint(*lateNightBox_, look::LightYellow, look::DarkBlue);
    // The box itself stays white so that its tick shows on the dark blue.
    QPalette checkPalette = lateNightBox_->palette();
    checkPalette.setColor(QPalette::Base, look::White);
    checkPalette.setColor(QPalette::Text, look::Black);
    lateNightBox_->setPalette(checkPalette);
}

void FrmCtl::createPreview()
{
    settingsButton_ = button(this, QStringLiteral("Command4"), toPixels(layout::Command4), QStringLiteral("設定..."),
                             look::Black, look::LightGrey);
    connect(settingsButton_, &QPushButton::clicked, this, &FrmCtl::Command4_Click);
    versionButton_ = button(this, QStringLiteral("Command8"), toPixels(layout::Command8),
                            QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), look::Black, look::LightGrey);
    connect(versionButton_, &QPushButton::clicked, this, &FrmCtl::Command8_Click);
    previewSwitch_ = button<LatchButton>(this, QStringLiteral("Check4"), toPixels(layout::Check4), QStringLiteral(">>"),
                                         look::Black, look::LightGrey);
    connect(previewSwitch_, &QPushButton::toggled, this, [this] { Check4_Click(); });
    label(this, QStringLiteral("Label4"), layout::Label4, QStringLiteral("整理券プレビュー"), look::White,
          look::Black);
    previewBox_ = place<PreviewBox>(this, QStringLiteral("picSeirikenPrev"), layout::picSeirikenPrev);
    previewBox_->setRoom(toPixels(layout::PreviewRoom).size());
    companyList_ = place<QComboBox>(this, QStringLiteral("Combo1"), layout::Combo1);
    previewMenu_ = new QMenu(QStringLiteral("MnuHide"), this);
    previewMenu_->setObjectName(QStringLiteral("MnuHide"));
    QAction *copy = previewMenu_->addAction(QStringLiteral("コピー(&C)"));
    copy->setObjectName(QStringLiteral("MnuHideCopy"));
    connect(copy, &QAction::triggered, this, &FrmCtl::MnuHideCopy_Click);
    // The position arrives in the preview box's own coordinates, while a popup menu is placed in
    // screen coordinates.
    connect(previewBox_, &PreviewBox::rightPressed, this,
            [this](QPoint pos) { previewMenu_->popup(previewBox_->mapToGlobal(pos)); });
}

void FrmCtl::createShortcuts(QWidget &window)
{
    // One hand on the keyboard drives the route; each key does exactly what
    // its button does, and nothing while the button is disabled.
    const auto bind = [this, &window](QKeySequence keys, QAbstractButton *target) {
        // The shortcut belongs to the given window and, with the window context, fires only while
        // that window is active.
        auto *shortcut = new QShortcut(keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        // The button is the context of the connection, so a shortcut on the board's window goes
        // quiet once the panel and its buttons are deleted, instead of calling through a dangling
        // pointer.
        connect(shortcut, &QShortcut::activated, target, [target] {
            if (target->isEnabled() && target->window()->isEnabled())
                target->click();
        });
    };
    for (QKeySequence keys : {QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown)})
        bind(keys, stepButtons_[1]);
    for (QKeySequence keys : {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp)})
        bind(keys, stepButtons_[0]);
    // A click flips the latch, so Delete clears the display and a second Delete brings it back. It
    // still works while the display is cleared, as setDisplayLocked() leaves this button enabled.
    bind(QKeySequence(Qt::Key_Delete), displayClearButton_);
    // Space presses a focused button and ticks a focused box, so it steps
    // only when it reaches the window untaken.
    window.installEventFilter(new SpaceSteps(window, *stepButtons_[1], this));
}

// The panel usually sits in the bottom-right corner, so the opened preview
// would reach past the screen's edge: the panel moves left as far as needed,
// and back to where it was when the preview closes.
void FrmCtl::moveAsideForPreview(int newWidth)
{
    // Before the panel is shown its frame has no dependable size, so there is nothing to measure
    // against the screen yet.
    if (!isVisible() || !screen())
        return;
    const QRect available = screen()->availableGeometry();
    // The last pixel column the widened frame would cover. With the frame's left at 1500, 8 pixels
    // of borders and a new width of 500, that is 1500 + 8 + 500 - 1 = 2007. The -1 matches
    // QRect::right(), which names the last column inside the rectangle.
    const int frameRight = frameGeometry().left() + (frameGeometry().width() - width()) + newWidth - 1;
    if (frameRight <= available.right())
        return;
    // Moves left by the overshoot alone: with 2007 against a right edge of 1919 that is 88 pixels,
    // from 1500 to 1412. The left edge of the available area is the limit, so a screen too narrow
    // for the panel cuts it off on the right.
    const QPoint aside(std::max(available.left(), pos().x() - (frameRight - available.right())), pos().y());
    // Set before the move, so that the move is known as ours, not the user's.
    previewAside_ = PreviewAside{userPosition(), aside};
    // userPosition() was read before the new record replaced the old one, so a panel already
    // standing aside keeps the user's place and not the earlier aside place.
    move(aside);
}

void FrmCtl::comeBackFromPreview()
{
    // A panel the user moved meanwhile stays where they put it.
    if (previewAside_ && pos() == previewAside_->aside)
        move(previewAside_->userPlace);
    // Forgotten in either case, so that the next opening starts from wherever the panel stands
    // then.
    previewAside_.reset();
}

// The record counts only while the panel stands exactly where it was moved to. Once the user drags
// it elsewhere, the current position is theirs.
QPoint FrmCtl::userPosition() const
{
    return previewAside_ && pos() == previewAside_->aside ? previewAside_->userPlace : pos();
}

void FrmCtl::placeAt(QPoint userPlace)
{
    // Dropped first: a record of an earlier move would otherwise send the panel back to an
    // outdated place when the preview closes.
    previewAside_.reset();
    move(userPlace);
    // The window already has its open size, so its present width serves as the new width.
    if (previewSwitch_->isChecked())
        moveAsideForPreview(width());
}

void FrmCtl::setPreviewOpen(bool open)
{
    const int outer = open ? layout::OuterWidthOpenTwips : layout::OuterWidthClosedTwips;
    // The layout gives outer widths including the window borders, while setFixedSize() wants the
    // inner size, so the borders come off before the conversion to pixels.
    const int width = toPixels(outer - layout::BorderWidthTwips);
    // Opening moves first and widens afterwards; closing shrinks first and moves back afterwards.
    // In neither case does the wide window stand at the right-hand place in between, reaching past
    // the screen's edge.
    if (open)
        moveAsideForPreview(width);
    setFixedSize(width, toPixels(layout::ClientHeightTwips));
    if (!open)
        comeBackFromPreview();
    // The arrows show what the next click will do, not the present state.
    previewSwitch_->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    previewSwitch_->setToolTip(open ? QStringLiteral("整理券プレビューを隠します")
                                    : QStringLiteral("整理券プレビューを開きます"));
}

} // namespace console
