/*
 * Runs the file and folder choosers against a temporary folder and works them as a user would, by
 * clicking a listed file, typing a name or cancelling. An action queued with onNextModal runs
 * while the chooser blocks, copies what it sees into locals and closes the dialog; the checks come
 * after the call has returned. The folder is read in the background, so the actions that pick from
 * the list or type a name first wait until a file is listed.
 */
#include "helperlib/file_dialogs.h"
#include "modal_driver.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QTemporaryDir>

#include <string_view>

#include <gtest/gtest.h>

using helperlib::Vel3FileDlg;
using helperlib::Vel3FolderDlg;
using helperlib::testing::clickButton;
using helperlib::testing::onNextModal;

namespace {

using namespace std::string_view_literals;
// Label and pattern alternate, each ended by a NUL, and one more NUL ends the list. The sv suffix
// keeps the full length; a plain pointer would be read only up to the first NUL.
constexpr std::u16string_view soundFilterText =
    u"Waveサウンド(*.wav)\0*.wav\0MIDIサウンド(*.mid)\0*.mid\0\0"sv;
const QString soundFilter = QString::fromUtf16(soundFilterText.data(), soundFilterText.size());

class FileDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        for (const char *name : {"chime.wav", "tune.mid", "notes.txt"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir folder;
};

// The visible file list of the dialog (list or detail view).
QAbstractItemView *fileView(QFileDialog *d)
{
    // Qt's own dialog holds both views under these object names and shows one at a time, so
    // visibility decides which one a user could click.
    for (const char *name : {"listView", "treeView"})
        if (auto *view = d->findChild<QAbstractItemView *>(QLatin1String(name)); view && view->isVisible())
            return view;
    return nullptr;
}

// The row of the file list that shows fileName, once the dialog has had time
// to read the folder; an invalid index if it never shows it.
QModelIndex listedRow(QFileDialog *d, const QString &fileName, int waitMs = 5000)
{
    QAbstractItemView *view = fileView(d);
    if (!view)
        return {};
    QModelIndex found;
    // qWaitFor runs the event loop between tries, which lets the rows arrive. Each try scans again
    // from the first row, since earlier indexes can go stale while the model fills and sorts.
    const bool shown = QTest::qWaitFor([&] {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            if (index.data().toString() == fileName)
                found = index;
        }
        return found.isValid();
    }, waitMs);
    return shown ? found : QModelIndex();
}

// Clicks the file in the dialog's list, as a user picks one.
void clickListedFile(QFileDialog *d, const QString &fileName)
{
    const QModelIndex row = listedRow(d, fileName);
    ASSERT_TRUE(row.isValid()) << "the dialog never listed " << fileName.toStdString();
    QAbstractItemView *view = fileView(d);
    // visualRect is in viewport coordinates, so the row has to be scrolled into view before its
    // centre can be clicked.
    view->scrollTo(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
}

TEST_F(FileDialogs, FileDialogOffersTheFiltersAndReturnsTheChosenFile)
{
    // Two pairs make four NULs and the end of the list makes the fifth; fewer would mean the text
    // was cut short on the way into QString.
    ASSERT_EQ(soundFilter.count(QChar(u'\0')), 5);
    QStringList filters;
    QString title, startFolder;
    // Starts as true so that the check below fails if the action never gets this far.
    bool wavFilterListsMidi = true;
    onNextModal<QFileDialog>([&](QFileDialog *d) {
        filters = d->nameFilters();
        title = d->windowTitle();
        startFolder = d->directory().absolutePath();
        // The first filter shows the wave file only; the user switches to MIDI.
        ASSERT_TRUE(listedRow(d, QStringLiteral("chime.wav")).isValid());
        // The wave file is already listed, so the folder has been read and a short wait is enough
        // to show that the MIDI file is filtered out.
        wavFilterListsMidi = listedRow(d, QStringLiteral("tune.mid"), 200).isValid();
        d->selectNameFilter(filters.value(1));
        clickListedFile(d, QStringLiteral("tune.mid"));
        clickButton(d, QDialogButtonBox::Open);
    });
    const QString chosen = Vel3FileDlg(nullptr, 0, soundFilter, folder.path(),
                                       QString::fromUtf16(u"サウンドの選択"));
    EXPECT_EQ(chosen, QDir::toNativeSeparators(folder.filePath(QStringLiteral("tune.mid"))));
    // The labels come back in Qt's filter form, with a space before the bracket that the input
    // does not have.
    EXPECT_EQ(filters, (QStringList{QString::fromUtf16(u"Waveサウンド (*.wav)"),
                                    QString::fromUtf16(u"MIDIサウンド (*.mid)")}));
    EXPECT_FALSE(wavFilterListsMidi);
    EXPECT_EQ(title, QString::fromUtf16(u"サウンドの選択"));
    EXPECT_EQ(startFolder, QDir(folder.path()).absolutePath());
}

TEST_F(FileDialogs, FileDialogAcceptsATypedNameOnlyWhenTheFileIsThere)
{
    bool enabledForMissing = true;
    onNextModal<QFileDialog>([&](QFileDialog *d) {
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *open = d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open);
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(listedRow(d, QStringLiteral("chime.wav")).isValid());
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("missing.wav"));
        // Gives the dialog time to react to the typed name before the state of its button is read.
        QTest::qWait(50);
        enabledForMissing = open->isEnabled();
        name->clear();
        QTest::keyClicks(name, QStringLiteral("chime.wav"));
        clickButton(d, QDialogButtonBox::Open);
    });
    EXPECT_EQ(Vel3FileDlg(nullptr, 0, soundFilter, folder.path(), QStringLiteral("t")),
              QDir::toNativeSeparators(folder.filePath(QStringLiteral("chime.wav"))));
    EXPECT_FALSE(enabledForMissing);
}

TEST_F(FileDialogs, FileDialogCancelReturnsEmpty)
{
    onNextModal<QFileDialog>([&](QFileDialog *d) {
        // A file is selected before the dialog is rejected, so an empty result shows that the
        // selection is dropped on cancel.
        d->selectFile(folder.filePath(QStringLiteral("chime.wav")));
        d->reject();
    });
    EXPECT_EQ(Vel3FileDlg(nullptr, 0, soundFilter, QString(), QStringLiteral("t")), QString());
}

TEST_F(FileDialogs, FolderDialogReturnsTheChosenFolderWithItsPrompt)
{
    QString title;
    // Starts with a mode other than the expected Directory, so the check cannot pass on the
    // initial value.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    onNextModal<QFileDialog>([&](QFileDialog *d) {
        title = d->windowTitle();
        mode = d->fileMode();
        d->setDirectory(folder.path());
        d->selectFile(folder.filePath(QStringLiteral("sub")));
        clickButton(d, QDialogButtonBox::Open);
    });
    const QString chosen = Vel3FolderDlg(nullptr, QString::fromUtf16(u"フォルダーを選択してください"));
    EXPECT_EQ(chosen, QDir::toNativeSeparators(folder.filePath(QStringLiteral("sub"))));
    EXPECT_EQ(title, QString::fromUtf16(u"フォルダーを選択してください"));
    EXPECT_EQ(mode, QFileDialog::Directory);
}

TEST_F(FileDialogs, FolderDialogCancelReturnsEmpty)
{
    onNextModal<QFileDialog>([&](QFileDialog *d) {
        d->setDirectory(folder.path());
        d->reject();
    });
    EXPECT_EQ(Vel3FolderDlg(nullptr, QStringLiteral("t")), QString());
}

} // namespace
