// Qt's standard buttons and dialogs speak Japanese once the translation is
// installed. A program of its own: the translation is process-wide.
#include "helperlib/date_dialog.h"
#include "helperlib/qt_translation.h"
#include "modal_driver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslation, StandardButtonsReadJapanese)
{
    // Built before the translation is installed, to show that the text starts out in English and
    // that the later change comes from the installation.
    QDialogButtonBox before(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    ASSERT_EQ(before.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"));

    ASSERT_TRUE(helperlib::installQtJapanese(*QCoreApplication::instance()));
    // A second box is needed because standard buttons take their text when they are created. Only
    // the start of Yes and No is compared, which leaves room for a shortcut letter after the word.
    QDialogButtonBox after(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(after.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf16(u"キャンセル"));
    EXPECT_TRUE(after.button(QDialogButtonBox::Yes)->text().startsWith(QString::fromUtf16(u"はい")));
    EXPECT_TRUE(after.button(QDialogButtonBox::No)->text().startsWith(QString::fromUtf16(u"いいえ")));
}

TEST(QtTranslation, TheDateChooserNamesMonthsInJapanese)
{
    QString monthName;
    helperlib::testing::onNextModal<QDialog>([&monthName](QDialog *dialog) {
        auto *calendar = dialog->findChild<QCalendarWidget *>();
        ASSERT_NE(calendar, nullptr);
        // Month 1 is January. The name is taken from the calendar's own locale, so a default
        // locale set elsewhere is not enough by itself.
        monthName = calendar->locale().monthName(1);
        dialog->reject();
    });
    // The dialog is rejected, so neither the date nor the return value matters to this test.
    helperlib::PickedDate date{};
    helperlib::Call_dlg111(nullptr, date);
    EXPECT_EQ(monthName, QString::fromUtf16(u"1月"));
}

} // namespace
