// Every dialog of the helper library has a fixed size and no minimise or
// maximise button, only the close button.
#include "helperlib/color_dialog.h"
#include "helperlib/date_dialog.h"
#include "helperlib/digit_settings_dialog.h"
#include "helperlib/file_dialogs.h"
#include "helperlib/text_box_dialog.h"
#include "modal_driver.h"

#include <QDialog>
#include <QTest>

#include <array>
#include <functional>

#include <gtest/gtest.h>

using helperlib::testing::onNextModal;

namespace {

// Pairs a dialog's name, used in failure messages, with a call that opens it and blocks until it
// closes.
struct Opened {
    const char *name;
    std::function<void()> open;
};

// Window properties copied while the dialog is open, since the dialog may be gone once the opening
// call returns.
struct Frame {
    Qt::WindowFlags flags;
    QSize minimum, maximum, size;
    // Starts as true, the value the test rejects, so a handler that never ran cannot pass for a
    // dialog without a grip. The default QSize is invalid and fails its check likewise.
    bool gripEnabled = true;
};

Frame frameOfNextDialog(const std::function<void()> &open)
{
    Frame frame;
    // QDialog is the common base of the dialogs opened here, so one handler serves the colour,
    // file and custom ones. It must be queued before open(), which returns only after reject().
    onNextModal<QDialog>([&frame](QDialog *dialog) {
        // The fixed size is in force once the dialog is shown and laid out.
        QTest::qWait(20);
        frame = {dialog->windowFlags(), dialog->minimumSize(), dialog->maximumSize(), dialog->size(),
                 dialog->isSizeGripEnabled()};
        dialog->reject();
    });
    open();
    return frame;
}

TEST(DialogFrame, EveryDialogIsFixedInSizeWithOnlyACloseButton)
{
    // The lambdas below hold references to these locals, so they must outlive the loop that runs
    // them.
    qint16 zeroMode = 0, shift = 0, fillZero = 0;
    helperlib::PickedDate date{};
    quint32 colour = 0x00FF8000;
    std::array<quint32, helperlib::CustomColorTableSize> custom{};
    const Opened dialogs[] = {
        {"Call_dlg100", [&] { helperlib::Call_dlg100(nullptr, 4, zeroMode, shift, fillZero); }},
        {"Call_dlg110", [] { helperlib::Call_dlg110(nullptr, 1, QStringLiteral("Mirune 1.0")); }},
        {"Call_dlg111", [&] { helperlib::Call_dlg111(nullptr, date); }},
        {"Vel3FileDlg", [] { helperlib::Vel3FileDlg(nullptr, 0, QString(), QString(), QStringLiteral("file")); }},
        {"Vel3FolderDlg", [] { helperlib::Vel3FolderDlg(nullptr, QStringLiteral("folder")); }},
        {"Vel3ChooseColor", [&] { helperlib::Vel3ChooseColor(nullptr, colour, custom.data()); }},
    };
    for (const auto &d : dialogs) {
        const Frame frame = frameOfNextDialog(d.open);
        EXPECT_FALSE(frame.flags & Qt::WindowMinimizeButtonHint) << d.name;
        EXPECT_FALSE(frame.flags & Qt::WindowMaximizeButtonHint) << d.name;
        EXPECT_TRUE(frame.flags & Qt::WindowCloseButtonHint) << d.name;
        EXPECT_TRUE(frame.flags & Qt::WindowTitleHint) << d.name;
        EXPECT_FALSE(frame.gripEnabled) << d.name;
        EXPECT_TRUE(frame.size.isValid() && !frame.size.isEmpty()) << d.name;
        // Equal minimum and maximum sizes are what stop the user from resizing the window;
        // comparing both with the actual size also shows that the limits match what is displayed.
        EXPECT_EQ(frame.minimum, frame.size) << d.name;
        EXPECT_EQ(frame.maximum, frame.size) << d.name;
    }
}

} // namespace
