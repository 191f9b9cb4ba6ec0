// Page 5, the numbered-ticket preview: choosing a plug-in fills the property
// lines, the notes, the operation panel's company list and its preview size
// (SetPlgin); a rejected file keeps the page as it was; the date frame.
#include "dialog_fixture.h"
#include "modal_driver.h"

#include "options/plugin_properties.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <tuple>

namespace {

using helperlib::testing::clickButton;
using helperlib::testing::onNextModal;
using options::testing::clickIndicator;
using options::testing::DialogTest;

// Builds the path of a plug-in in the build tree from the MIRUNE_BINARY_DIR environment variable,
// which must be set for these tests to find the files. Native separators are used because the
// result is compared directly with the stored path.
QString shipped(const char *name)
{
    return QDir::toNativeSeparators(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/plugins/")
                                    + QString::fromLatin1(name));
}

// Opens the preview page ready for use and stands in for the operation panel: it owns the company
// list and records the preview size that the dialog asks for.
class PreviewPage : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The operation panel's Combo1 and preview box, as the program wires them.
        dialog->setCompanyList(&companies);
        // The size reaches the panel only by this signal. previewSize starts as an invalid QSize,
        // so isValid() tells a test whether any request has arrived.
        QObject::connect(dialog.get(), &options::OptionsDialog::previewSizeRequested,
                         [this](QSize size) { previewSize = size; });
        openPage(5);
        // The preview option is off at first and its frames are hidden and disabled, so it is
        // switched on before Command1 can be clicked.
        clickIndicator(find("chkUseSeiriPrev"));
    }

    // "..." and a file chosen in the picker; the title and filter are kept.
    void choose(const QString &path)
    {
        // The handler is registered ahead of the click and takes the path by value. The title and
        // filters are saved in members because the picker is gone by the time a test compares
        // them.
        onNextModal<QFileDialog>([this, path](QFileDialog *d) {
            pickerTitle = d->windowTitle();
            pickerFilters = d->nameFilters();
            d->selectFile(path);
            clickButton(d, QDialogButtonBox::Open);
        });
        QTest::mouseClick(find("Command1"), Qt::LeftButton);
    }

    QStringList lines() const
    {
        QStringList texts;
        auto *list = find<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    QString notes() const { return find<QPlainTextEdit>("txtPlginComment")->toPlainText(); }

    // The dialog works on this very object and not on a copy, so the tests read the effect of a
    // plug-in directly from it.
    QComboBox companies;
    QSize previewSize;
    QString pickerTitle;
    QStringList pickerFilters;
};

TEST_F(PreviewPage, APluginWithoutBarcodesShowsSixLinesAndNoCompanies)
{
    // A leftover entry from an earlier plug-in. Without it, the count of 0 below would hold even
    // if the list were never cleared.
    companies.addItems({QStringLiteral("前のプラグインの社名")});
    choose(shipped("seiriken_plain.4SP"));
    EXPECT_EQ(pickerTitle, QStringLiteral("プラグインの選択"));
    EXPECT_EQ(pickerFilters, QStringList{QStringLiteral("整理券プラグイン (*.4SP)")});
    // Four lines fewer than for a plug-in with barcodes: the barcode count, the scheme and the two
    // ranges are left out when barcodes cannot be printed.
    EXPECT_EQ(lines(), (QStringList{
                           QStringLiteral("日付の印字 ---> 可能"),
                           QStringLiteral("時刻の印字 ---> 不可"),
                           QStringLiteral("系統番号の印字 ---> 不可"),
                           QStringLiteral("停名の印字 ---> 可能"),
                           QStringLiteral("バーコード印字 ---> 不可"),
                           QStringLiteral("社名切り替え:---> 不可"),
                       }));
    EXPECT_EQ(companies.count(), 0) << "CorpSwitch 0: the list cleared before stays empty";
    EXPECT_TRUE(notes().startsWith(QStringLiteral("標準の整理券です。")));
    EXPECT_EQ(previewSize, QSize(220, 93));
    EXPECT_EQ(model.seiriPrevInfo().SeiriPlgPath, shipped("seiriken_plain.4SP"));
    EXPECT_EQ(find<QLineEdit>("txtSeiriPlgDir")->text(), shipped("seiriken_plain.4SP"));
}

TEST_F(PreviewPage, APluginWithBarcodesShowsTenLinesAndItsCompanies)
{
    choose(shipped("seiriken_test.4SP"));
    EXPECT_EQ(lines(), (QStringList{
                           QStringLiteral("日付の印字 ---> 可能"),
                           QStringLiteral("時刻の印字 ---> 可能"),
                           QStringLiteral("系統番号の印字 ---> 可能"),
                           QStringLiteral("停名の印字 ---> 可能"),
                           QStringLiteral("バーコード印字 ---> 可能"),
                           QStringLiteral("バーコード本数 ---> 2"),
                           QStringLiteral("バーコード系統方式 ---> 連番式"),
                           QStringLiteral("設定可能な系統範囲 ---> 1 \uFF5E 99999"),
                           QStringLiteral("停留所認識範囲 ---> 1 \uFF5E 301"),
                           QStringLiteral("社名切り替え:---> 可能"),
                       }));
    // An ASSERT, because the next line reads item 0 and is meaningful only if the list was filled.
    ASSERT_EQ(companies.count(), 2) << "CorpSwitch 2 counts as switching";
    EXPECT_EQ(companies.itemText(0), QStringLiteral("試験交通"));
    EXPECT_EQ(previewSize, QSize(320, 210));
}

TEST(PluginProperties, EveryOtherSchemeIsRouteNumberAndFlag)
{
    helperlib::PlgInfo info;
    // The scheme line exists only when barcodes can be printed, so this has to be set for index 6
    // to hold it.
    info.CanPrintBarcode = 1;
    for (const qint32 mode : {0, 2}) {
        info.BarcodeRouteMode = mode;
        // Index 6 is the seventh line: four printing lines, the barcode line and the barcode count
        // come before it. value() gives an empty string if the list is too short, so the check
        // fails instead of reading out of range.
        EXPECT_EQ(options::plgInfoLines(info).value(6), QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"));
    }
    info.CanPrintDate = 2;  // only 1 means printed
    // The company switch follows a different rule from the printing flags: 5 still counts as
    // possible, while a date flag of 2 counts as not possible.
    info.CorpSwitch = 5;
    EXPECT_EQ(options::plgInfoLines(info).first(), QStringLiteral("日付の印字 ---> 不可"));
    EXPECT_EQ(options::plgInfoLines(info).last(), QStringLiteral("社名切り替え:---> 可能"));
}

TEST_F(PreviewPage, ARejectedFileKeepsThePageAsItWas)
{
    // Loads a good plug-in first, so there are lines, notes, a path and company names that the
    // rejected file could damage.
    choose(shipped("seiriken_test.4SP"));
    const QStringList before = lines();
    const QString notesBefore = notes();
    QTemporaryDir dir;
    const QString broken = QDir::toNativeSeparators(dir.filePath(QStringLiteral("broken.4SP")));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Has the format entry but none of the plug-in's data, so it tests a file that can be read yet
    // has unusable contents, rather than one that cannot be opened.
    file.write("{ \"format\": \"mirune-ticket-plugin\" }");
    // Closing flushes the text to disk before the dialog reads the file through its own handle.
    file.close();

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextModal<QFileDialog>([broken](QFileDialog *d) {
        d->selectFile(broken);
        clickButton(d, QDialogButtonBox::Open);
    });
    // One click leads to two modal windows, first the picker and then the error message. Both
    // handlers are registered beforehand, because the test gets control back only after both
    // windows are closed.
    onNextModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    QTest::mouseClick(find("Command1"), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("プラグインロードエラー"));
    EXPECT_EQ(text, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(notes(), notesBefore);
    EXPECT_EQ(model.seiriPrevInfo().SeiriPlgPath, shipped("seiriken_test.4SP"));
    // The one visible change after a rejection: the two names loaded above are gone, because the
    // list is emptied before the file is read. The path, lines and notes stay.
    EXPECT_EQ(companies.count(), 0) << "cleared before the file was tried";
}

TEST_F(PreviewPage, ACancelledPickerChangesNothing)
{
    choose(shipped("seiriken_test.4SP"));
    onNextModal<QFileDialog>([](QFileDialog *d) { d->reject(); });
    QTest::mouseClick(find("Command1"), Qt::LeftButton);
    // Differs from the rejected file above: after a cancel the company list is not cleared either,
    // so clearing must wait until a file has been chosen.
    EXPECT_EQ(companies.count(), 2);
    EXPECT_EQ(lines().size(), 10);
}

TEST_F(PreviewPage, TheCrossClearsThePathTheLinesAndTheNotesOnly)
{
    choose(shipped("seiriken_test.4SP"));
    // Forgets the size requested while loading, so the last check can tell whether the cross sends
    // a request of its own.
    previewSize = {};
    QTest::mouseClick(find("Command11"), Qt::LeftButton);
    EXPECT_EQ(model.seiriPrevInfo().SeiriPlgPath, QString());
    EXPECT_EQ(find<QLineEdit>("txtSeiriPlgDir")->text(), QString());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_EQ(companies.count(), 2) << "the operation panel's list is left as it is";
    EXPECT_FALSE(previewSize.isValid());
}

TEST_F(PreviewPage, BothFramesFollowTheCheckBoxAndThePathStays)
{
    // Loads a plug-in so there is a path to keep. The box is already on from SetUp, so the click
    // below turns it off.
    choose(shipped("seiriken_plain.4SP"));
    for (const char *frame : {"Frame10", "Frame7"})
        EXPECT_TRUE(find(frame)->isVisible() && find(frame)->isEnabled()) << frame;
    clickIndicator(find("chkUseSeiriPrev"));
    EXPECT_EQ(model.seiriPrevInfo().UseSeiriPrev, settings::CheckOff);
    for (const char *frame : {"Frame10", "Frame7"})
        EXPECT_FALSE(find(frame)->isVisible() || find(frame)->isEnabled()) << frame;
    EXPECT_EQ(model.seiriPrevInfo().SeiriPlgPath, shipped("seiriken_plain.4SP"));
}

TEST_F(PreviewPage, SetPlginOfAFileThatIsGoneIsSilentAndChangesNothing)
{
    // A result of 0 means that no plug-in was loaded. An empty path and a missing file are treated
    // alike.
    EXPECT_EQ(dialog->SetPlgin(QString()), 0);
    EXPECT_EQ(dialog->SetPlgin(QStringLiteral("/nonexistent/gone.4SP")), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message at a settings load";
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_FALSE(previewSize.isValid());
    // Called again for the same plug-in, as every settings load does: the
    // company names appear once.
    EXPECT_NE(dialog->SetPlgin(shipped("seiriken_test.4SP")), 0);
    // The second call has to replace the names and not add to them; appending would give 4 entries
    // in place of 2.
    EXPECT_NE(dialog->SetPlgin(shipped("seiriken_test.4SP")), 0);
    EXPECT_EQ(companies.count(), 2);
}

TEST_F(PreviewPage, TheDateFrameStartsAtTodayAndOneOfThreeModes)
{
    EXPECT_EQ(find<QLabel>("Label10")->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_TRUE(find<QAbstractButton>("Option4_0")->isChecked());
    clickIndicator(find("Option4_2"));
    // Kept as a reference on purpose: the check after the second click reads the new state through
    // it. This works only while seiriPrevInfo() refers to the model's own data; with a copy, the
    // second comparison would see old values.
    const settings::SeiriPrevInfo &chosen = model.seiriPrevInfo();
    // Compares the three fields at once, so a click that sets the new mode without clearing the
    // previous one is caught.
    EXPECT_EQ(std::tuple(chosen.DateEachPrint, chosen.DateAtRouteSet, chosen.DateFixed),
              std::tuple(settings::NotChosen, settings::NotChosen, settings::Chosen));
    clickIndicator(find("Option4_1"));
    EXPECT_EQ(std::tuple(chosen.DateEachPrint, chosen.DateAtRouteSet, chosen.DateFixed),
              std::tuple(settings::NotChosen, settings::Chosen, settings::NotChosen));
}

TEST_F(PreviewPage, TheChosenDateGoesIntoLabel10WithoutChoosingTheFixedMode)
{
    onNextModal<QDialog>([](QDialog *d) {
        // Finds the calendar by its object name inside the date dialog, so renaming that widget
        // would leave a null pointer here.
        d->findChild<QCalendarWidget *>(QStringLiteral("Calendar"))->setSelectedDate(QDate(2008, 1, 5));
        clickButton(d, QDialogButtonBox::Ok);
    });
    QTest::mouseClick(find("Command7"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>("Label10")->text(), QStringLiteral("2008/01/05"));
    EXPECT_EQ(model.seiriPrevInfo().FixedDate, QStringLiteral("2008/01/05"));
    // Picking a date only stores it. The mode stays as it was until the user chooses the fixed
    // date with its own option button.
    EXPECT_EQ(model.seiriPrevInfo().DateFixed, settings::NotChosen);

    // Selects another day before cancelling, so the caption would change if the selection were
    // used without OK.
    onNextModal<QDialog>([](QDialog *d) {
        d->findChild<QCalendarWidget *>(QStringLiteral("Calendar"))->setSelectedDate(QDate(2010, 10, 10));
        clickButton(d, QDialogButtonBox::Cancel);
    });
    QTest::mouseClick(find("Command7"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>("Label10")->text(), QStringLiteral("2008/01/05"));
}

TEST(PluginProperties, TheFixedDateHasTwoDigitMonthAndDay)
{
    // Tests the formatting without a dialog. Month 1 and day 5 need a leading zero to give
    // 2008/01/05, while 12 and 31 must stay as they are.
    helperlib::PickedDate picked;
    picked.year = 2008;
    picked.month = 1;
    picked.day = 5;
    EXPECT_EQ(options::pickedDateCaption(picked), QStringLiteral("2008/01/05"));
    picked.month = 12;
    picked.day = 31;
    EXPECT_EQ(options::pickedDateCaption(picked), QStringLiteral("2008/12/31"));
}

} // namespace
