// The panel's own controls: backlight, scroll bars, preview, version box,
// options button and the quit.
#include "panel_fixture.h"

#include "console/backlight.h"
#include "helperlib/modal_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWheelEvent>

namespace {

using namespace console::testing;

// The lines the label shows, as its text wraps at the label's width.
QStringList wrappedLines(const QLabel &label)
{
    // A label does not tell where it breaks its text, so the text is laid out again in a document
    // with the same font and width.
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setPlainText(label.text());
    // A document has a margin of its own by default, which would narrow the lines and move the
    // breaks.
    document.setDocumentMargin(0);
    document.setTextWidth(label.contentsRect().width());
    document.size();  // lays the text out
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // A line's start counts from its own block, so it is cut from the block's text and not
            // from the whole. An empty paragraph gives an empty string, which callers have to
            // accept.
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    return lines;
}

// Adds what the backlight tests share: reading the colour of a numbered label, and choosing a
// picture file for one mode. The other tests use the fixture's controls directly.
class PanelWindow : public PanelTest {
protected:
    QColor labelColour(int k) { return board.seiriNumLabel(k)->palette().color(QPalette::WindowText); }

    // Sets the three values a user picture depends on: pictures per mode, the user's choice for
    // this mode, and the file. The tests then click the mode's option button, and that click is
    // what loads the file.
    void perModeUserFile(const char *userButton, const char *fileSetting, const QString &file)
    {
        model.setValue(QStringLiteral("PanelPerMode"), -1);
        model.setValue(QLatin1String(userButton), -1);
        model.setValue(QLatin1String(fileSetting), file);
    }
};

TEST_F(PanelWindow, StartsAsDrawn)
{
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("集中操作盤"));
    EXPECT_EQ(panel.size(), QSize(353, 173));
    EXPECT_TRUE(ctl(QStringLiteral("Option4_0"))->isChecked());
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label1_0"))->text(), QStringLiteral("1"));
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label1_1"))->text(), QStringLiteral("0"));
    EXPECT_EQ(ctl<QWidget>(QStringLiteral("Command2_1"))->geometry(), QRect(182, 33, 46, 50));
    EXPECT_EQ(ctl<QWidget>(QStringLiteral("CommandButton1_7"))->geometry(), QRect(22, 38, 30, 26));
    EXPECT_EQ(ctl<QComboBox>(QStringLiteral("Combo1"))->count(), 0);
    auto *tape = ctl<QGroupBox>(QStringLiteral("grpM_Tape"));
    EXPECT_EQ(tape->title(), QStringLiteral("音合使用不可"));
    EXPECT_FALSE(tape->isEnabled());
    EXPECT_TRUE(board.windowTitle().startsWith(QStringLiteral("ミルネ盤 - 型番:")));
    // The rounded keys: their raised border is outside the region.
    const QRegion mask = ctl<QWidget>(QStringLiteral("CommandButton1_0"))->mask();
    // The key measures 30 by 26, so the first point is its middle and the other two lie at
    // opposite corners, which the rounding cuts away.
    EXPECT_TRUE(mask.contains(QPoint(15, 13)));
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_FALSE(mask.contains(QPoint(28, 25)));
}

TEST_F(PanelWindow, BuiltInPicturesAndLabelColoursPerMode)
{
    // The stored colour has red in its lowest byte, the reverse of the usual RGB notation:
    // 0x0000FF comes out as QColor(0xFF, 0, 0).
    model.setValue(QStringLiteral("SeiriNumColorOn1"), 0x0000FF);
    // A tiny picture first, so that the size of 599 x 410 can only come from the mode's own
    // picture.
    board.setPicture(QImage(4, 4, QImage::Format_RGB32));
    click(QStringLiteral("Option4_1"));
    EXPECT_EQ(board.Picture().size(), QSize(599, 410));
    EXPECT_EQ(labelColour(1), QColor(0xFF, 0, 0));
    EXPECT_EQ(labelColour(70), QColor(0xFF, 0, 0));
    EXPECT_EQ(panel.backlightMode(), 1);
    click(QStringLiteral("Option4_0"));
    EXPECT_EQ(labelColour(35), QColor(0xFF, 0xFF, 0xFF));
}

TEST_F(PanelWindow, UserPictureOfTheMode)
{
    // One flat colour, written to a format without loss, lets a single pixel identify the picture
    // exactly.
    QImage picture(599, 410, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    const QString file = path(QStringLiteral("on2.bmp"));
    ASSERT_TRUE(picture.save(file));
    perModeUserFile("PanelOn2User", "PanelOn2File", file);
    click(QStringLiteral("Option4_2"));
    EXPECT_EQ(board.Picture().pixelColor(5, 5), QColor(10, 20, 30));
}

TEST_F(PanelWindow, DeletedUserPictureLeavesThePictureWithoutMessage)
{
    const QImage before = board.Picture();
    // The file was never written, which for the panel is the same as a deleted one. The picture
    // stays, but the labels still take the mode's colour. No box handler is armed here, as no box
    // is expected.
    perModeUserFile("PanelOn1User", "PanelOn1File", path(QStringLiteral("gone.bmp")));
    model.setValue(QStringLiteral("SeiriNumColorOn1"), 0x00FF00);
    click(QStringLiteral("Option4_1"));
    EXPECT_EQ(board.Picture(), before);
    EXPECT_EQ(labelColour(1), QColor(0, 0xFF, 0));
}

TEST_F(PanelWindow, FileThatIsNoPictureShowsCode481AndStillColoursTheLabels)
{
    const QString file = path(QStringLiteral("notes.gif"));
    soundtest::writeBytes(file, QByteArray("this is no picture"));
    perModeUserFile("PanelOn2User", "PanelOn2File", file);
    model.setValue(QStringLiteral("SeiriNumColorOn2"), 0xFF0000);
    const QImage before = board.Picture();
    QString title, text;
    QStringList shownLines;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Everything is copied out while the box is open, because the click on OK closes it and the
    // checks run after that. The wrapped lines in particular depend on the width the label has on
    // screen.
    helperlib::testing::onNextModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        icon = box->icon();
        // This is the object name Qt itself gives the label that holds a message box's text.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        text = label->text().remove(QChar(0x2060));  // the word joiners show nothing
        shownLines = wrappedLines(*label);
        box->button(QMessageBox::Ok)->click();
    });
    click(QStringLiteral("Option4_2"));
    EXPECT_EQ(title, QStringLiteral("エラー"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(text, QStringLiteral("エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。"));
    // Where the box wraps the long line, it does so after a sentence.
    ASSERT_FALSE(shownLines.isEmpty());
    // An empty line comes from the blank line between heading and message; every other line has to
    // end with the full stop of a sentence.
    for (const QString &line : shownLines)
        EXPECT_TRUE(line.isEmpty() || line.endsWith(u'。')) << line.toStdString();
    EXPECT_EQ(board.Picture(), before);
    // 0xFF0000 has its high byte set, which is blue here. The colour is applied although the
    // picture could not be read.
    EXPECT_EQ(labelColour(1), QColor(0, 0, 0xFF));
}

TEST(BacklightFailure, ReaderFailuresMapOntoCodes)
{
    QTemporaryDir dir;
    const QString unreadable = dir.filePath(QStringLiteral("locked.bmp"));
    soundtest::writeBytes(unreadable, QByteArray("BM"));
    QFile(unreadable).setPermissions(QFileDevice::WriteOwner);
    struct Case {
        QString path;
        int code;
    };
    // A missing file in an existing folder gives 53, a missing folder on the way gives 76, and a
    // path that is itself a folder gives 75, the same code as a file without read access.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.bmp")), 53},
        {dir.filePath(QStringLiteral("no/such/folder.bmp")), 76},
        {dir.path(), 75},
    };
    for (const Case &c : cases)
        EXPECT_EQ(console::loadPanelPicture(c.path).failureCode, c.code) << c.path.toStdString();
    // Root reads every file, so no access can only be shown to other users.
    if (!QFileInfo(unreadable).isReadable()) {
        EXPECT_EQ(console::loadPanelPicture(unreadable).failureCode, 75);
    }
    // A code without a text of its own shows the number alone, while 57 is followed by its
    // sentence.
    EXPECT_EQ(console::backlightFailureText(1000), QStringLiteral("エラーです。\r\n\r\nエラーコード：1000"));
    EXPECT_TRUE(console::backlightFailureText(57).endsWith(QStringLiteral("　デバイスエラーもしくは準備が出来ていません。")));
}

TEST_F(PanelWindow, EitherScrollBarSetsSpeedAndPauseOfTheLine)
{
    auto *pause = ctl<QScrollBar>(QStringLiteral("HScroll1_1"));
    auto *speed = ctl<QScrollBar>(QStringLiteral("HScroll1_0"));
    // The speed is set first and the pause bar moved after it, so the checks show that moving one
    // bar leaves the other's value in force on the line.
    speed->setValue(400);
    // Goes through the slider's action, as a user's movement does, and ends at the bar's maximum
    // of 3000.
    pause->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label1_1"))->text(), QStringLiteral("3000"));
    EXPECT_EQ(board.stopNameLine()->ScrollStartWait(), 3000);
    EXPECT_EQ(board.stopNameLine()->Speed(), 400);
    EXPECT_EQ(model.ctrlDataInfo().ScrollWait, 3000);
    EXPECT_EQ(model.ctrlDataInfo().ScrollSpeed, 400);
    // A value from the settings file moves the bar and runs the handler.
    model.setValue(QStringLiteral("ScrollSpeed"), 1500);
    EXPECT_EQ(speed->value(), 1500);
    EXPECT_EQ(board.stopNameLine()->Speed(), 1500);
    EXPECT_EQ(ctl<QLabel>(QStringLiteral("Label1_0"))->text(), QStringLiteral("1500"));
}

// The grey levels of the middle row of the bar as drawn.
std::vector<int> middleRow(QScrollBar &bar)
{
    // The grab renders the widget into an image, so the bar need not be visible on the screen.
    const QImage image = bar.grab().toImage();
    std::vector<int> row;
    for (int x = 0; x < image.width(); ++x)
        row.push_back(qGray(image.pixel(x, image.height() / 2)));
    return row;
}

TEST_F(PanelWindow, ScrollBarsShowTheirThumbAndMoveItTheWayTheyPoint)
{
    for (const char *name : {"HScroll1_0", "HScroll1_1"}) {
        SCOPED_TRACE(name);
        auto *bar = ctl<QScrollBar>(QLatin1String(name));
        bar->setValue(bar->minimum());
        const std::vector<int> atMinimum = middleRow(*bar);
        bar->setValue(bar->maximum());
        const std::vector<int> atMaximum = middleRow(*bar);
        // Where the thumb is, it stands out from the trough: lighter by a
        // good step. The smallest value has it at the right end.
        int thumbAtMinimum = 0, thumbAtMaximum = 0, seenAtMinimum = 0, seenAtMaximum = 0;
        for (int x = 0; x < int(atMinimum.size()); ++x) {
            // Subtracting the two pictures cancels what does not move, such as the arrows. A
            // positive step marks the thumb's place at the minimum, a negative one its place at
            // the maximum. With a thumb of 200 on a trough of 120 the step would be 80, well over
            // the 48 asked for.
            const int step = atMinimum[std::size_t(x)] - atMaximum[std::size_t(x)];
            if (step >= 48) {
                thumbAtMinimum += x;
                ++seenAtMinimum;
            } else if (step <= -48) {
                thumbAtMaximum += x;
                ++seenAtMaximum;
            }
        }
        // These two also protect the divisions below, where the sum of the positions over their
        // number gives the middle of the thumb.
        ASSERT_GT(seenAtMinimum, 4) << "no thumb to be seen";
        ASSERT_GT(seenAtMaximum, 4) << "no thumb to be seen";
        EXPECT_GT(thumbAtMinimum / seenAtMinimum, bar->width() / 2);
        EXPECT_LT(thumbAtMaximum / seenAtMaximum, bar->width() / 2);

        // The arrow at the left end moves the thumb left, towards larger
        // values; the one at the right end back; a click into the trough
        // left of the thumb moves it left by a page.
        bar->setValue(bar->minimum());
        // Three pixels in from either end is inside the arrow button.
        const QPoint leftArrow(3, bar->height() / 2), rightArrow(bar->width() - 4, bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, leftArrow);
        EXPECT_EQ(bar->value(), bar->minimum() + bar->singleStep());
        QTest::mouseClick(bar, Qt::LeftButton, {}, rightArrow);
        EXPECT_EQ(bar->value(), bar->minimum());
        // At the minimum the thumb is at the right, so a point a third of the way along lies in
        // the trough to its left.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 3, bar->height() / 2));
        EXPECT_EQ(bar->value(), bar->minimum() + bar->pageStep());
        // The wheel turned up moves the thumb left as well.
        bar->setValue(bar->minimum());
        const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
        QWheelEvent up(at, bar->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                       false);
        QApplication::sendEvent(bar, &up);
        EXPECT_GT(bar->value(), bar->minimum());
    }
}

double meanGrey(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    // Four pixels are left out on each side, so the border does not weigh in the mean. The right
    // and bottom of a QRect belong to it, hence the loops that include them.
    const QRect face = image.rect().adjusted(4, 4, -4, -4);
    double sum = 0;
    for (int y = face.top(); y <= face.bottom(); ++y)
        for (int x = face.left(); x <= face.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (face.width() * face.height());
}

TEST_F(PanelWindow, PressedKeysReadAsPressed)
{
    for (const char *name : {"Check1", "Option4_1", "Check4"}) {
        SCOPED_TRACE(name);
        QAbstractButton *key = ctl(QLatin1String(name));
        // Check1 is enabled by a reset, which this test does not do, and a disabled key could be
        // drawn in other shades.
        key->setEnabled(true);
        key->setChecked(false);
        const double raised = meanGrey(*key);
        key->setChecked(true);
        // The same key is measured in both states, so its caption and base colour largely cancel;
        // pressed, it has to be more than 40 grey levels darker on average.
        EXPECT_LT(meanGrey(*key), raised - 40);
    }
}

TEST_F(PanelWindow, KeypadDigitBoxHasAllFourEdges)
{
    auto *keypad = ctl<QWidget>(QStringLiteral("Frame1_1"));
    const QImage image = keypad->grab().toImage();
    // The geometry is relative to the keypad frame, the widget that was grabbed, so its points can
    // be used in the image as they are.
    const QRect box = ctl<QWidget>(QStringLiteral("Label9"))->geometry();
    // The middle of each side, then two points three pixels from the bottom left corner, where the
    // bottom and left edges should still be drawn.
    const QPoint edges[] = {{box.left(), box.center().y()}, {box.right(), box.center().y()},
                            {box.center().x(), box.top()}, {box.center().x(), box.bottom()},
                            {box.left() + 3, box.bottom()}, {box.left(), box.bottom() - 3}};
    for (QPoint at : edges)
        EXPECT_EQ(QColor(image.pixel(at)), QColor(0xFF, 0x80, 0x00)) << at.x() << "," << at.y();
}

TEST_F(PanelWindow, PreviewSwitchOpensAndClosesTheArea)
{
    auto *check4 = ctl(QStringLiteral("Check4"));
    click(QStringLiteral("Check4"));
    EXPECT_EQ(panel.width(), 594);
    EXPECT_EQ(check4->text(), QStringLiteral("<<"));
    EXPECT_EQ(check4->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    EXPECT_EQ(model.ctrlDataInfo().PreviewOpen, settings::CheckOn);
    click(QStringLiteral("Check4"));
    EXPECT_EQ(panel.width(), 353);
    EXPECT_EQ(check4->text(), QStringLiteral(">>"));
    EXPECT_EQ(check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
}

TEST_F(PanelWindow, PreviewIsClearedAndDrawnByTheDrawer)
{
    writeRoute(12, 3);
    model.setValue(QStringLiteral("UseSeiriPrev"), 1);
    std::vector<fare::PreviewRequest> requests;
    panel.setPreviewDrawer([&](QImage &image, const fare::PreviewRequest &request) {
        requests.push_back(request);
        // One black pixel shows that the drawer's image is the one the box displays. Once the
        // preview is off, the same pixel has to be white again.
        image.setPixelColor(0, 0, Qt::black);
    });
    resetByKeypad(QStringLiteral("00012"), QStringLiteral("2"));
    ASSERT_EQ(requests.size(), 1u);
    // The typed 00012 reaches the drawer as the number 12, the row counts from one, and -1 stands
    // for no company chosen.
    EXPECT_EQ(requests[0].routeNumber, 12);
    EXPECT_EQ(requests[0].row, 2);
    EXPECT_EQ(requests[0].company, -1);
    EXPECT_EQ(panel.previewBox()->image().pixelColor(0, 0), QColor(Qt::black));

    model.setValue(QStringLiteral("UseSeiriPrev"), 0);
    click(QStringLiteral("Command2_1"));
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(panel.previewBox()->image().pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(PanelWindow, RightButtonMenuCopiesThePreview)
{
    auto *preview = panel.previewBox();
    // Painted straight into the box's own image, so the colour can be recognised on the clipboard
    // without any drawer.
    preview->image().fill(QColor(1, 2, 3));
    auto *menu = ctl<QMenu>(QStringLiteral("MnuHide"));
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
    // The press alone opens the menu, so no release is sent. Triggering the action from code does
    // not close the menu, which is why it is hidden by hand afterwards.
    QTest::mousePress(preview, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(menu->isVisible());
    QAction *copy = menu->findChild<QAction *>(QStringLiteral("MnuHideCopy"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text(), QStringLiteral("コピー(&C)"));
    copy->trigger();
    menu->hide();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.pixelColor(5, 5), QColor(1, 2, 3));
}

TEST_F(PanelWindow, VersionBoxWhileTheBoardIsDisabled)
{
    QString text;
    // Begins as true, so the check below fails if the handler never runs.
    bool boardEnabled = true;
    helperlib::testing::onNextModal<QDialog>([&](QDialog *box) {
        boardEnabled = board.isEnabled();
        // The box may hold its text in either kind of text widget; both give it back as plain
        // text.
        if (auto *plain = box->findChild<QPlainTextEdit *>())
            text = plain->toPlainText();
        else if (auto *rich = box->findChild<QTextEdit *>())
            text = rich->toPlainText();
        box->accept();
    });
    click(QStringLiteral("Command8"));
    EXPECT_FALSE(boardEnabled);
    EXPECT_TRUE(board.isEnabled());
    EXPECT_THAT(text.toStdString(), ::testing::HasSubstr("バージョン：4.0.0  ServiceRelease 1  （Mirune "
                                                         + qEnvironmentVariable("MIRUNE_VERSION").toStdString()
                                                         + "）"));
    EXPECT_THAT(text.toStdString(), ::testing::HasSubstr(std::to_string(QDate::currentDate().year())));
}

TEST_F(PanelWindow, OptionsButtonDisablesBothWindowsAndRewritesTheName)
{
    writeRoute(3, 4);
    resetByKeypad(QStringLiteral("3"), QStringLiteral("1"));
    bool boardEnabled = true, panelEnabled = true;
    // The handler runs inside the click, while both windows are disabled, and the click returns
    // after they are enabled again. Both flags begin as true, so a signal that never came would
    // fail the checks.
    QObject::connect(&panel, &console::FrmCtl::settingsRequested, [&] {
        boardEnabled = board.isEnabled();
        panelEnabled = panel.isEnabled();
        // The dialog changes the prefix option and sets it on the line.
        board.stopNameLine()->setTsugiwaMode(2);
    });
    click(QStringLiteral("Command4"));
    EXPECT_FALSE(boardEnabled);
    EXPECT_FALSE(panelEnabled);
    EXPECT_TRUE(board.isEnabled());
    EXPECT_TRUE(panel.isEnabled());
    // Row 1 now carries the prefix the dialog set, until the next update.
    EXPECT_EQ(board.stopNameLine()->strip(), nameStrip(QStringLiteral("停留所1"), 2));
}

TEST_F(PanelWindow, QuitAnsweredNoKeepsRunningAndYesShutsDown)
{
    int shutdowns = 0;
    // Stands in for the program's shutdown, so the test can count the calls and go on running.
    panel.setShutdown([&] { ++shutdowns; });
    panel.show();
    answer = false;
    EXPECT_FALSE(panel.close());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(shutdowns, 0);
    answer = true;
    panel.close();
    // Each attempt to close asks once, the refused one too.
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(PanelWindow, QuitQuestionAsWorded)
{
    // Removes the fixture's prepared answer, so that the panel shows its real message box.
    panel.setQuitQuestion(nullptr);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    helperlib::testing::onNextModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        EXPECT_TRUE(box->button(QMessageBox::Yes));
        box->button(QMessageBox::No)->click();
    });
    panel.show();
    EXPECT_FALSE(panel.close());
    EXPECT_EQ(title, QStringLiteral("ミルネの終了確認"));
    EXPECT_EQ(text, QStringLiteral("ミルネを終了しますか？"));
    EXPECT_EQ(icon, QMessageBox::Question);
}

TEST_F(PanelWindow, PlacedInTheBottomRightCornerAndKeptInTheModel)
{
    // The frame is part of the place measured below, and a window has its frame only once it is
    // shown.
    panel.show();
    panel.placeAtBottomRight();
    const QRect available = panel.screen()->availableGeometry();
    EXPECT_EQ(panel.frameGeometry().bottomRight(), available.bottomRight());
    // The model keeps places in units of a fifteenth of a pixel: x = 100 is stored as 1500.
    EXPECT_EQ(model.ctrlDataInfo().CtlLeft, panel.x() * 15);
    EXPECT_EQ(model.ctrlDataInfo().CtlTop, panel.y() * 15);
}

} // namespace

namespace {

using namespace console::testing;

TEST_F(PanelTest, StoredPlaceMovesThePanelToBothCoordinates)
{
    // A copy of all the values with both coordinates changed goes in as one step. Moving the panel
    // must not write an old coordinate back over the new one, so the model is read again after the
    // move.
    settings::CtrlDataInfo stored = model.ctrlDataInfo();
    stored.CtlLeft = 150 * 15;
    stored.CtlTop = 90 * 15;
    model.setCtrlDataInfo(stored);
    EXPECT_EQ(panel.pos(), QPoint(150, 90));
    EXPECT_EQ(model.ctrlDataInfo().CtlLeft, 150 * 15);
    EXPECT_EQ(model.ctrlDataInfo().CtlTop, 90 * 15);
}

} // namespace

namespace {

using namespace console::testing;

TEST_F(PanelTest, OpenedPreviewStaysOnTheScreenAndThePanelComesBackWhenItCloses)
{
    panel.show();
    panel.placeAtBottomRight();
    // Widening from 353 to 594 at the right edge would put 241 pixels off the screen, so the panel
    // has to move left; this is the place it returns to.
    const QPoint usersPlace = panel.pos();
    click(QStringLiteral("Check4"));
    const QRect available = panel.screen()->availableGeometry();
    EXPECT_EQ(panel.width(), 594);
    EXPECT_LE(panel.frameGeometry().right(), available.right());
    EXPECT_LT(panel.x(), usersPlace.x());
    // The place kept is the user's, not the one the preview made.
    EXPECT_EQ(model.ctrlDataInfo().CtlLeft, usersPlace.x() * 15);
    click(QStringLiteral("Check4"));
    EXPECT_EQ(panel.pos(), usersPlace);
    EXPECT_EQ(model.ctrlDataInfo().CtlLeft, usersPlace.x() * 15);
}

TEST_F(PanelTest, APanelMovedWhileThePreviewIsOpenStaysWhereTheUserPutIt)
{
    panel.show();
    panel.placeAtBottomRight();
    click(QStringLiteral("Check4"));
    // Up and to the left of where the opened panel stands, so the move itself does not push it
    // over the right or bottom edge.
    const QPoint usersPlace = panel.pos() - QPoint(40, 30);
    panel.move(usersPlace);
    EXPECT_EQ(model.ctrlDataInfo().CtlLeft, usersPlace.x() * 15);
    click(QStringLiteral("Check4"));
    // A move by the user replaces the place remembered at opening, so closing the preview does not
    // bring the panel back to the corner.
    EXPECT_EQ(panel.pos(), usersPlace);
    EXPECT_EQ(model.ctrlDataInfo().CtlTop, usersPlace.y() * 15);
}

TEST_F(PanelTest, AStoredPlaceWithThePreviewOpenStandsAsideAndKeepsTheStoredPlace)
{
    panel.show();
    click(QStringLiteral("Check4"));
    const QRect available = panel.screen()->availableGeometry();
    settings::CtrlDataInfo stored = model.ctrlDataInfo();
    // Leaves room for the closed panel of 353 but not for the open one of 594. With a right edge
    // at 1919 the stored x is 1559: closed, the panel ends at 1911, but open it would reach 2152.
    stored.CtlLeft = (available.right() - 360) * 15;
    stored.CtlTop = 90 * 15;
    model.setCtrlDataInfo(stored);
    EXPECT_LE(panel.frameGeometry().right(), available.right());
    EXPECT_EQ(model.ctrlDataInfo().CtlLeft, stored.CtlLeft);
    click(QStringLiteral("Check4"));
    // The closed panel fits there, so it goes to the stored place it could not take while open.
    EXPECT_EQ(panel.pos(), QPoint(available.right() - 360, 90));
}

} // namespace
