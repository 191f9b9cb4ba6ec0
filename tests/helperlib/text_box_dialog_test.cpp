/*
 * Opens the text dialog, inspects it from inside its modal loop and closes it with OK or by
 * rejecting it. The action copies the state of the box into locals, and the checks follow once the
 * blocking call has returned 1 for OK or 0 otherwise.
 */
#include "helperlib/text_box_dialog.h"
#include "modal_driver.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using helperlib::Call_dlg110;
using helperlib::testing::clickButton;
using helperlib::testing::onNextModal;

namespace {

TEST(TextBoxDialog, ShowsTheTextReadOnlyAndSelectable)
{
    // Three CR LF pairs make four lines, the third of them empty; counting a CR and an LF
    // separately would give seven.
    const QString text = QString::fromUtf16(u"Mirune 0.1.0\r\n運賃表示器シミュレーター\r\n\r\n3 行目");
    QString shown;
    bool readOnly = false;
    bool selectable = false;
    onNextModal<QDialog>([&](QDialog *d) {
        auto *box = d->findChild<QPlainTextEdit *>(QStringLiteral("TextBox"));
        ASSERT_NE(box, nullptr);
        shown = box->toPlainText();
        readOnly = box->isReadOnly();
        selectable = box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
        clickButton(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(Call_dlg110(nullptr, 1, text), 1);
    // QPlainTextEdit shows CR LF as one line break each.
    EXPECT_EQ(shown.split(u'\n').size(), 4);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Mirune 0.1.0")));
    EXPECT_TRUE(shown.endsWith(QString::fromUtf16(u"3 行目")));
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(selectable);
}

TEST(TextBoxDialog, ClosingWithoutOkReturnsZero)
{
    onNextModal<QDialog>([](QDialog *d) { d->reject(); });
    EXPECT_EQ(Call_dlg110(nullptr, 1, QStringLiteral("x")), 0);
}

} // namespace
