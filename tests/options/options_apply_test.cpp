// A change in the dialog is in the model at once; the board shows it only
// when OK applies the options, as the program wires applied() to the board.
#include "board/board_layout.h"
#include "board/fare_board.h"
#include "board/look_settings.h"
#include "controls/seven_segment.h"
#include "dialog_fixture.h"
#include "image_pixels.h"
#include "modal_driver.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>

namespace {

using helperlib::testing::onNextModal;
using testing_support::pixelsOf;
using options::testing::DialogTest;

// Keeps a board beside the dialog, joined by applied(). The handler reads backlightMode when the
// signal arrives, so a test can change the mode between two presses of OK without connecting
// again.
class Applying : public DialogTest {
protected:
    void SetUp() override
    {
        // The base class creates the dialog, so this has to come before the connection.
        DialogTest::SetUp();
        // Gives the panel digits to light, so their colour can be counted in its pixels.
        board.farePanel(1)->setValue(230);
        QObject::connect(dialog.get(), &options::OptionsDialog::applied, &board,
                         [this] { board::applyLookSettings(board, model.settings(), backlightMode); });
        dialog->SetProp();
    }

    // The RGB32 format makes each pixel opaque, so it compares equal to a qRgb value.
    QImage boardImage() { return board.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    board::FareBoard board;
    int backlightMode = 0;
};

TEST_F(Applying, DigitColourAndNumberingReachTheBoardOnlyAtOk)
{
    const QRect panel = board::layout::panelRect(1);
    const QRgb orange = qRgb(0xFF, 0x80, 0x00);
    openPage(2);
    // Set up before the click, because the colour dialog is modal and has to be answered while it
    // is open.
    onNextModal<QColorDialog>([orange](QColorDialog *d) {
        d->setCurrentColor(QColor(orange));
        d->accept();
    });
    QTest::mouseClick(find("Command8_2"), Qt::LeftButton);
    openPage(1);
    auto *style = find<QComboBox>("Combo2");
    style->setFocus();
    QTest::keyClick(style, Qt::Key_Down);
    QTest::keyClick(style, Qt::Key_Down);
    QTest::keyClick(style, Qt::Key_Down);

    // The model keeps red in the lowest byte: FF, 80, 00 for red, green, blue becomes 0x0080FF.
    EXPECT_EQ(model.degitInfo().DegitLitColor, 0x0080FFu);
    EXPECT_EQ(model.panelInfo().SeiriNumStyle, 3);
    EXPECT_EQ(pixelsOf(boardImage(), panel, orange), 0);
    EXPECT_EQ(board.seiriNumLabel(1)->text(), QStringLiteral("１"));

    QTest::mouseClick(find("Command4"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_GT(pixelsOf(boardImage(), panel, orange), 10);
    // Style 3 replaces the text of label 1, while label 2 keeps its number.
    EXPECT_EQ(board.seiriNumLabel(1)->text(), QStringLiteral("な し"));
    EXPECT_EQ(board.seiriNumLabel(2)->text(), QStringLiteral("２"));
}

TEST_F(Applying, OkColoursTheLabelsForTheBacklightInForce)
{
    const QRect label = board::layout::labelRect(5);
    openPage(1);
    for (const char *button : {"Command5_0", "Command5_1", "Command5_2"}) {
        onNextModal<QColorDialog>([button](QColorDialog *d) {
            // Index 9 is the digit that ends the button's name: Command5_0 picks red, Command5_1
            // green and Command5_2 blue.
            d->setCurrentColor(button[9] == '0' ? QColor(Qt::red) : button[9] == '1' ? QColor(Qt::green) : QColor(Qt::blue));
            d->accept();
        });
        QTest::mouseClick(find(button), Qt::LeftButton);
    }
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int mode = 0; mode < 3; ++mode) {
        backlightMode = mode;
        // OK hides the dialog, so each pass shows it again. The colours stay as chosen above; only
        // the mode differs.
        dialog->show();
        QTest::mouseClick(find("Command4"), Qt::LeftButton);
        const QImage image = boardImage();
        // In mode 1, green must cover more than 4 pixels of the label, and red and blue at most 4
        // each.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(pixelsOf(image, label, expected[other]) > 4, other == mode) << "mode " << mode << " colour " << other;
    }
}

TEST_F(Applying, UncheckingTheLabelsHidesThemAtOk)
{
    openPage(1);
    options::testing::clickIndicator(find("Check1"));
    // The fixture never shows the board, so isVisible() would be false either way; isVisibleTo()
    // tells whether the label itself is hidden.
    EXPECT_TRUE(board.seiriNumLabel(1)->isVisibleTo(&board));
    QTest::mouseClick(find("Command4"), Qt::LeftButton);
    EXPECT_FALSE(board.seiriNumLabel(1)->isVisibleTo(&board));
    EXPECT_FALSE(board.seiriNumLabel(70)->isVisibleTo(&board));
}

} // namespace
