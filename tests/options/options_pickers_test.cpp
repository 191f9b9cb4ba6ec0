// The "..." pickers, the colour buttons and the folder-opening buttons,
// driven to OK and to Cancel.
#include "binding/colour_button.h"
#include "controls/seven_segment.h"
#include "dialog_fixture.h"
#include "modal_driver.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using helperlib::testing::clickButton;
using helperlib::testing::onNextModal;
using options::testing::DialogTest;

// Adds real files and a subfolder to the dialog fixture, since the pickers are driven to select
// entries that exist on disk.
class Pickers : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no picker is driven
        // against a folder that could not be prepared.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("routes")));
        for (const char *name : {"chime.wav", "panel.bmp"}) {
            // Opening for writing creates the file, and the destructor closes it at the end of
            // each round. The files stay empty, which is enough because the tests look only at the
            // chosen paths.
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // Removes the directory and its contents when the fixture is destroyed, so each test starts
    // with a fresh folder.
    QTemporaryDir folder;
};

TEST_F(Pickers, AChosenFolderReplacesTheTextAndIsInForceAtOnce)
{
    QString prompt;
    // Has to be registered before the click that opens the picker: the click returns only once the
    // modal dialog has been answered. For the same reason the handler may write to the local
    // prompt by reference.
    onNextModal<QFileDialog>([&](QFileDialog *d) {
        prompt = d->windowTitle();
        d->setDirectory(folder.path());
        d->selectFile(folder.filePath(QStringLiteral("routes")));
        clickButton(d, QDialogButtonBox::Open);
    });
    QTest::mouseClick(find("Command3_0"), Qt::LeftButton);
    EXPECT_EQ(prompt, QStringLiteral("フォルダーを選択してください"));
    // Stored paths use the platform's own separators while QTemporaryDir gives forward slashes, so
    // the expected text is converted in the same way.
    const QString chosen = QDir::toNativeSeparators(folder.filePath(QStringLiteral("routes")));
    EXPECT_EQ(find<QLineEdit>("Text2_0")->text(), chosen);
    EXPECT_EQ(model.folderInfo().FareDataFolder, chosen) << "no OK needed";
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Pickers, ACancelledFolderPickerLeavesTheText)
{
    // The text typed first gives the cancel something to overwrite. Its trailing backslash also
    // shows that typed text reaches the model without being normalised.
    QTest::keyClicks(find("Text2_1"), QStringLiteral("D:\\tape\\"));
    onNextModal<QFileDialog>([](QFileDialog *d) { d->reject(); });
    QTest::mouseClick(find("Command3_1"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("Text2_1")->text(), QStringLiteral("D:\\tape\\"));
    EXPECT_EQ(model.folderInfo().TapeDataFolder, QStringLiteral("D:\\tape\\")) << "stored as typed";
}

TEST_F(Pickers, SoundAndPicturePickersFilterTheirKindsAndStoreThePick)
{
    // What differs between the two kinds of picker; the loop below runs the same steps for both. A
    // further picker can be covered by adding a row.
    struct Case {
        int page;
        const char *button;
        const char *text;
        const char *file;
        QStringList filters;
        const char16_t *title;
    };
    const Case cases[] = {
        {4, "cmdSelectSound_7", "txtSelectSound_7", "chime.wav",
         {QStringLiteral("Waveサウンド (*.wav)"), QStringLiteral("MIDIサウンド (*.mid)")}, u"サウンドの選択"},
        {1, "Command6_2", "txtSelectPanel_2", "panel.bmp",
         {QStringLiteral("ビットマップ (*.bmp)"), QStringLiteral("GIF画像 (*.gif)"), QStringLiteral("JPEG画像 (*.jpg)")},
         u"パネル画像の選択"},
    };
    // The per-mode picture frames start hidden and disabled, and a disabled button ignores clicks,
    // so this choice is made before the picture picker is used.
    model.setValue(QStringLiteral("PanelPerMode"), int(settings::Chosen));
    for (const Case &c : cases) {
        openPage(c.page);
        // The helper library lists each pair as Qt does, "label (pattern)".
        QStringList filters;
        QString title;
        onNextModal<QFileDialog>([&](QFileDialog *d) {
            filters = d->nameFilters();
            title = d->windowTitle();
            d->setDirectory(folder.path());
            d->selectFile(folder.filePath(QLatin1String(c.file)));
            clickButton(d, QDialogButtonBox::Open);
        });
        QTest::mouseClick(find(c.button), Qt::LeftButton);
        EXPECT_EQ(filters, c.filters) << c.button;
        EXPECT_EQ(title, QString::fromUtf16(c.title)) << c.button;
        EXPECT_EQ(find<QLineEdit>(c.text)->text(), QDir::toNativeSeparators(folder.filePath(QLatin1String(c.file))))
            << c.button;

        // Opens the same picker a second time, now that the line holds a path, because a cancel on
        // an empty line could not show whether the old text is kept.
        onNextModal<QFileDialog>([](QFileDialog *d) { d->reject(); });
        QTest::mouseClick(find(c.button), Qt::LeftButton);
        EXPECT_EQ(find<QLineEdit>(c.text)->text(), QDir::toNativeSeparators(folder.filePath(QLatin1String(c.file))))
            << c.button << ": a cancel keeps the path";
    }
    // Ties the control suffixes to the settings: txtSelectSound_7 edits StepSound and
    // txtSelectPanel_2 edits PanelOn2File. Reading them after the loop also shows that the second
    // pick did not disturb the first.
    EXPECT_EQ(model.soundInfo().StepSound, QDir::toNativeSeparators(folder.filePath(QStringLiteral("chime.wav"))));
    EXPECT_EQ(model.panelInfo().PanelOn2File, QDir::toNativeSeparators(folder.filePath(QStringLiteral("panel.bmp"))));
}

TEST_F(Pickers, ADigitColourPickShowsInThePreviewAtOnce)
{
    openPage(2);
    onNextModal<QColorDialog>([](QColorDialog *d) {
        d->setCurrentColor(QColor(0x00, 0x80, 0xFF));
        d->accept();
    });
    QTest::mouseClick(find("Command8_2"), Qt::LeftButton);
    // The picked colour has red 0x00, green 0x80 and blue 0xFF. With red in the low byte that is
    // stored as 0xFF8000, so a mix-up of red and blue would give 0x0080FF here.
    EXPECT_EQ(model.degitInfo().DegitLitColor, 0xFF8000u);
    EXPECT_EQ(find<binding::ColourButton>("Command8_2")->colour(), 0xFF8000u);
    const auto *preview = find<controls::M_Degit>("M_Degit1");
    EXPECT_EQ(preview->DegitForeColor(), 0xFF8000u);
    // Still the starting background: picking the lit colour must not touch the other colours of
    // the preview.
    EXPECT_EQ(preview->BackColor(), 0x808080u);

    // Changes the current colour before rejecting, so the test fails if the button takes the
    // dialog's current colour without checking that it was accepted.
    onNextModal<QColorDialog>([](QColorDialog *d) {
        d->setCurrentColor(QColor(0x11, 0x22, 0x33));
        d->reject();
    });
    QTest::mouseClick(find("Command8_0"), Qt::LeftButton);
    EXPECT_EQ(model.degitInfo().DegitBackColor, 0x808080u);
    EXPECT_EQ(preview->BackColor(), 0x808080u);
}

// Receives what the folder buttons ask the desktop to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // Called by its name through Qt's meta-object system, so it must remain a slot of a Q_OBJECT
    // class and its name must match the string passed to setUrlHandler.
    void open(const QUrl &url) { urls << url; }
};

TEST_F(DialogTest, FolderButtonsOpenTheFolderAndIgnoreAnEmptyOne)
{
    OpenedUrls opened;
    // Diverts file URLs from the desktop to the recorder, so the test can read the exact URL and
    // no file manager is started.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    // Text2_0 has not been filled in at this point, so the click must not produce a URL at all.
    QTest::mouseClick(find("Command10_0"), Qt::LeftButton);
    EXPECT_TRUE(opened.urls.isEmpty());
    // Mixes both separators on purpose. The backslash has to become a slash before the URL is
    // built, giving /srv/data/tape.
    QTest::keyClicks(find("Text2_1"), QStringLiteral("/srv/data\\tape"));
    QTest::mouseClick(find("Command10_1"), Qt::LeftButton);
    // Done before the ASSERT below, which returns from the test on failure. Otherwise the handler
    // could stay registered and point at the recorder after it has been destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(QStringLiteral("/srv/data/tape")));
    EXPECT_TRUE(dialog->isVisible());
}

// Where the desktop cannot open a folder (on Linux without xdg-open; the
// offscreen platform of the tests opens nothing), a message says so.
TEST_F(DialogTest, AFolderTheDesktopCannotOpenGetsAMessage)
{
    QTest::keyClicks(find("Text2_0"), QStringLiteral("/srv/data\\routes"));
    QString title, text;
    // No URL handler is registered in this test, so the request goes to the platform and fails,
    // which leads to the message box. The handler copies the texts out, because the box may be
    // gone once it has been accepted.
    onNextModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    QTest::mouseClick(find("Command10_0"), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("フォルダーを開けません"));
    // The folder is named with forward slashes although it was typed with a backslash, so the
    // message shows the converted path rather than the raw text.
    EXPECT_TRUE(text.startsWith(QStringLiteral("フォルダー /srv/data/routes をファイルマネージャーで開けませんでした。")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("xdg-utils"))) << text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace

#include "options_pickers_test.moc"
