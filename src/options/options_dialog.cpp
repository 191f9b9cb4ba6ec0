/*
 * Builds a fixed-size dialog of six pages held in a stack, with a column of checkable buttons at
 * the left that choose the page shown. The Pages table drives it: one index gives a page its
 * captions, builder, control names, button id and place in the stack. The constructor hands the
 * builders a shared context, through which they bind their controls to the settings model, and
 * only then fills the last page with the plug-in in force. OK emits applied() and then accepts.
 */
#include "options/options_dialog.h"

#include "binding/setting_binder.h"
#include "helperlib/japanese_fonts.h"
#include "options/options_pages.h"
#include "options/page_controls.h"
#include "options/wrapping_buttons.h"
#include "settings/settings_model.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>

namespace options {

namespace {

constexpr int PageCount = 6;
// 9570 x 5610 twips outside, less the caption and the fixed border.
constexpr QSize ClientSize(632, 344);
constexpr QRect PageFrame(92, 2, 533, 333);  // 8000 x 5000 twips
constexpr QSize PageButton(83, 55);          // 1250 x 833 twips
constexpr QRect OkButton(548, 311, 76, 24);

struct Page {
    const char16_t *button;
    const char16_t *frame;
    void (*build)(QGroupBox &, PageContext &);
};

const Page Pages[PageCount] = {
    {u"運賃データと　放送用データ", u"運賃データと放送用データ", buildFoldersPage},
    {u"パネルと整理券番号表示", u"パネルと整理券番号表示", buildPanelPage},
    {u"デジタル部品と情報用数字", u"デジタル部品と情報用数字", buildDigitsPage},
    {u"停名の設定", u"停名の設定", buildStopNamePage},
    {u"サウンド", u"サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）", buildSoundsPage},
    {u"　　整理券　　　プレビュー", u"整理券プレビュー", buildPreviewPage},
};

QFont dialogFont()
{
    // Sized in pixels, not points, because the controls have fixed pixel rectangles that would not
    // grow with the screen's dpi.
    QFont font = helperlib::japaneseFont(helperlib::JapaneseFace::UIGothic);
    font.setPixelSize(12);
    return font;
}

} // namespace

OptionsDialog::OptionsDialog(settings::SettingsModel &model, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      binder_(new binding::SettingBinder(model, *this))
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setFont(dialogFont());
    setFixedSize(ClientSize);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    grey.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    // Greyed captions as the system draws them, readable on the grey face.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        grey.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);

    pages_ = new QStackedWidget(this);
    pages_->setGeometry(PageFrame);
    PageContext context{*this, model_, *binder_, bindingErrors_};
    for (int i = 0; i < PageCount; ++i) {
        QGroupBox *frame = addFrame(pages_, indexed("Frame1", i), QString::fromUtf16(Pages[i].frame),
                                    QRect(QPoint(0, 0), PageFrame.size()));
        Pages[i].build(*frame, context);
        pages_->addWidget(frame);
    }
    buildPageButtons();
    QPushButton *ok = addButton(this, QStringLiteral("Command4"), QStringLiteral("OK"), OkButton);
    ok->setDefault(true);
    // OK covers x 548 to 624 and y 311 to 335, inside the page frame's bottom right corner (up to
    // 625 and 335), so it must be raised above the stack.
    ok->raise();
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::Command4_Click);
    // Needs page 5 built, as its list and notes are found by name. SetPlgin is not used, so no
    // signal goes out and the company list stays untouched; info is discarded.
    helperlib::PlgInfo info;
    showPlginOnPage(model_.seiriPrevInfo().SeiriPlgPath, info);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::buildPageButtons()
{
    auto *buttons = new QButtonGroup(this);
    for (int i = 0; i < PageCount; ++i) {
        auto *button = new WrapPushButton(QString::fromUtf16(Pages[i].button), this);
        button->setObjectName(indexed("Option1", i));
        button->setCheckable(true);
        button->setGeometry(QRect(QPoint(4, 2 + i * PageButton.height()), PageButton));
        buttons->addButton(button, i);
    }
    // The first page added to a stack is already current, so this only makes the buttons agree.
    buttons->button(0)->setChecked(true);
    connect(buttons, &QButtonGroup::idClicked, pages_, &QStackedWidget::setCurrentIndex);
}

void OptionsDialog::SetProp()
{
    Q_EMIT applied();
}

void OptionsDialog::Command4_Click()
{
    SetProp();
    accept();
}

void OptionsDialog::reject() {}

} // namespace options
