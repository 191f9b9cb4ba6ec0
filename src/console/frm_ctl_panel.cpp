// The rest of the panel: its load, the backlight, the scroll bars, the
// preview, the options and version buttons and the quit.
#include "console/frm_ctl.h"

#include "console/backlight.h"
#include "console/board_view.h"
#include "console/input_pause.h"
#include "console/panel_layout.h"
#include "console/tape_hooks.h"
#include "console/unbroken_sentences.h"
#include "console/version_text.h"
#include "helperlib/text_box_dialog.h"
#include "settings/settings_model.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace console {

namespace {

QString modelName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// The round rectangle from (2, 2) to (28, 25) with corners of 2 x 2 pixels:
// the key's raised border is cut away and a flat rounded key remains.
QRegion keyRegion()
{
    const QRect body(2, 2, 26, 23);
    QRegion region(body);
    for (QPoint corner : {body.topLeft(), body.topRight(), body.bottomLeft(), body.bottomRight()})
        region -= QRegion(corner.x(), corner.y(), 1, 1);
    return region;
}

bool askQuit(QWidget *parent)
{
    return QMessageBox::question(parent, QStringLiteral("ミルネの終了確認"), QStringLiteral("ミルネを終了しますか？"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// Keeps a window disabled for as long as it lives, so it is enabled again
// whatever the dialog in between does.
class DisabledWhile {
public:
    explicit DisabledWhile(QWidget *window) : window_(window) { window_->setEnabled(false); }
    ~DisabledWhile() { window_->setEnabled(true); }
    DisabledWhile(const DisabledWhile &) = delete;
    DisabledWhile &operator=(const DisabledWhile &) = delete;

private:
    QWidget *window_;
};

} // namespace

void NoTape::InitTape(const TapeWidgets &widgets)
{
    widgets.grpM_Tape.setTitle(QStringLiteral("音合使用不可"));
    widgets.grpM_Tape.setEnabled(false);
}

void FrmCtl::Form_Load()
{
    board_.setCaption(QStringLiteral("ミルネ盤 - 型番:") + modelName());
    for (QPushButton *key : keypadKeys_)
        key->setMask(keyRegion());
    tape_->InitTape({*tapeGroup_, *tapeButtons_[0], *tapeButtons_[1], *tapeButtons_[2], *tapeButtons_[3]});
}

void FrmCtl::placeAtBottomRight()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(available.right() + 1 - outer.width(), available.bottom() + 1 - outer.height());
}

int FrmCtl::backlightMode() const
{
    return std::max(0, backlightGroup_->checkedId());
}

void FrmCtl::Option4_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    backlightButtons_[std::size_t(index)]->setChecked(true);
    const BacklightChoice choice = backlightChoice(index, model_.panelInfo());
    if (choice.picture == BacklightPicture::BuiltIn) {
        board_.setPicture(board_.builtInPicture(index));
    } else if (choice.picture == BacklightPicture::UserFile) {
        const PictureLoad load = loadPanelPicture(choice.file);
        if (load.failureCode == 0) {
            board_.setPicture(load.image);
        } else {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"),
                            unbrokenSentences(backlightFailureText(load.failureCode)), QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.setObjectName(QStringLiteral("backlightFailureBox"));
            box.exec();
        }
    }
    board_.setSeiriNumColor(choice.labelColor);
}

void FrmCtl::HScroll1_Change(int index)
{
    scrollValueLabels_[std::size_t(index)]->setText(QString::number(scrollBars_[std::size_t(index)]->value()));
    board_.setScrollTiming(static_cast<qint16>(scrollBars_[0]->value()), scrollBars_[1]->value());
}

void FrmCtl::Check4_Click()
{
    setPreviewOpen(previewSwitch_->isChecked());
}

void FrmCtl::Command4_Click()
{
    {
        DisabledWhile boardOff(board_.window());
        DisabledWhile panelOff(this);
        Q_EMIT settingsRequested();
    }
    // Changed options of the stop-name line show at once.
    board_.rewriteStopName(table_.row(route_.CurPos + 1).Chimei);
}

void FrmCtl::Command8_Click()
{
    DisabledWhile boardOff(board_.window());
    helperlib::Call_dlg110(this, 1, versionText(modelName(), QDate::currentDate().year()));
}

void FrmCtl::MnuHideCopy_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(previewBox_->image());
}

void FrmCtl::closeEvent(QCloseEvent *event)
{
    event->ignore();
    // A close that arrives while the board waits out a pause is answered
    // once the pause is over.
    if (inputPaused()) {
        QTimer::singleShot(50, this, &QWidget::close);
        return;
    }
    if (quitting_ || !confirmQuit())
        return;
    quit();
}

bool FrmCtl::confirmQuit()
{
    return quitQuestion_ ? quitQuestion_(this) : askQuit(this);
}

void FrmCtl::quit()
{
    quitting_ = true;
    if (shutdown_)
        shutdown_();
    QCoreApplication::exit(0);
}

} // namespace console
