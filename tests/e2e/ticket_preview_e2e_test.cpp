// The real mirune on a private X display: the barcode plug-in chosen on the
// options dialog's ticket page, the preview opened, route 1 reset; the
// ticket of the stop shows in the preview (its barcode read off a
// screenshot), and "コピー(&C)" puts that ticket on the clipboard.
#include "mirune_run.h"
#include "panel_points.h"

#include "support/barcode_reader.h"

#include <QProcess>
#include <gmock/gmock.h>

#include <utility>

namespace {

using namespace e2e;
using namespace e2e::panel;

constexpr QSize Ticket(220, 116);  // seiriken_barcode.4SP
constexpr int WidePanel = 500;      // 9000 twips open, 5385 closed

// Options dialog pixels: page button 5, chkUseSeiriPrev, "..." and OK.
constexpr QPoint TicketPage(45, 304);
constexpr QPoint UsePreview(112, 34);
constexpr QPoint ChoosePlugin(566, 89);
constexpr QPoint Ok(586, 323);
constexpr QSize DialogSize(632, 344);
constexpr QRect UsePreviewBox(104, 26, 18, 16);
constexpr QRect PropertyList(110, 118, 278, 60);

int darkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return n;
}

// Pixel by pixel: a screenshot carries a colour profile that the pasted
// picture has not, which QImage's == counts.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}

bool isWhite(const QImage &image, QPoint at)
{
    return (image.pixel(at) & 0xFFFFFF) == 0xFFFFFF;
}

class TicketPreviewE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_THROW(run.start());
        program = &run.program();
        panel = run.panel();
    }

    void moveIn(const QString &window, QPoint at) { run.moveIn(window, at); }
    void clickIn(const QString &window, QPoint at, int button = 1) { run.clickIn(window, at, button); }
    QPoint screenPointIn(const QString &window, QPoint at) { return run.screenPointIn(window, at); }
    QImage windowShot(const QString &window, QSize size)
    {
        return x.screenshot().copy(QRect(screenPointIn(window, QPoint(0, 0)), size));
    }
    QImage previewShot() { return x.screenshot().copy(QRect(screenPointIn(panel, PreviewTopLeft), Ticket)); }
    bool shown(const QString &title) { return run.windowShown(title); }
    void pause() { run.pause(); }
    // The picture on the clipboard, as another program pastes it.
    QImage clipboardPicture()
    {
        QProcess xclip;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        xclip.setProcessEnvironment(env);
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                              QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-o")});
        EXPECT_TRUE(xclip.waitForFinished(10000)) << "xclip (tools/setup.sh installs it)";
        return QImage::fromData(xclip.readAllStandardOutput(), "PNG");
    }
    void saveScreen(const QString &name) { run.saveScreen(name); }

    const QString bin = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin");
    XSession x;
    MiruneRun run{x};
    QProcess *program = nullptr;
    QString panel;
};

TEST_F(TicketPreviewE2E, TheChosenPluginDrawsTheTicketOfEachStopAndTheCopyIsThatTicket)
{
    clickIn(panel, Settings);
    const QString dialog = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("オプション"));
    ASSERT_FALSE(dialog.isEmpty());
    // The dialog takes clicks once it is up. On the ticket page with the
    // preview off, the check box is empty; checked, the white list of the
    // plug-in's properties shows.
    ASSERT_TRUE(pollUntil([&] {
        clickIn(dialog, TicketPage);
        pause();
        const QImage shot = windowShot(dialog, DialogSize);
        if (isWhite(shot, PropertyList.center()))
            return true;
        if (darkPixels(shot, UsePreviewBox) == 0) {
            clickIn(dialog, UsePreview);
            pause();
        }
        return false;
    }, 20s)) << "the ticket page never showed", saveScreen(QStringLiteral("preview_no_page.png"));
    clickIn(dialog, ChoosePlugin);
    const QString picker = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("プラグインの選択"));
    ASSERT_FALSE(picker.isEmpty());
    // On a loaded machine the picker may show before its name field has the
    // keyboard, and the typed path is lost: it is typed again, over whatever
    // the field holds, until the picker closes.
    ASSERT_TRUE(pollUntil([&] {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+a")});
        x.run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"),
                                          bin + QStringLiteral("/plugins/seiriken_barcode.4SP")});
        x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        return pollUntil([&] { return !shown(QStringLiteral("プラグインの選択")); }, 3s);
    }, 20s)) << "the plug-in picker did not take the path", saveScreen(QStringLiteral("preview_picker_open.png"));
    // SetPlgin filled the property lines.
    ASSERT_TRUE(pollUntil([&] { return darkPixels(windowShot(dialog, DialogSize), PropertyList) > 100; }, 20s))
        << "no properties listed", saveScreen(QStringLiteral("preview_no_properties.png"));
    saveScreen(QStringLiteral("preview_page.png"));
    clickIn(dialog, Ok);
    ASSERT_TRUE(pollUntil([&] { return !shown(QStringLiteral("オプション")); }, 20s)) << "the dialog stayed open";

    // ">>" widens the panel by the preview. It sits at the screen's
    // bottom-right corner, so the wider panel reaches past the screen: bring
    // it in.
    ASSERT_TRUE(pollUntil([&] {
        if (x.geometry(panel).width() < WidePanel)
            clickIn(panel, OpenPreview);
        x.run(QStringLiteral("xdotool"), {QStringLiteral("sleep"), QStringLiteral("1")});
        return x.geometry(panel).width() >= WidePanel;
    }, 30s)) << "the preview never opened", saveScreen(QStringLiteral("preview_closed.png"));
    ASSERT_TRUE(pollUntil([&] {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), panel, QStringLiteral("200"),
                                          QStringLiteral("450")});
        return x.geometry(panel).right() < x.screenSize().width();
    }, 20s)) << "the panel stayed past the screen's edge", saveScreen(QStringLiteral("preview_off_screen.png"));
    // A loaded window manager may still be moving the panel; a click sent
    // meanwhile lands where the panel was. Go on once it has held still.
    QRect settled = x.geometry(panel);
    ASSERT_TRUE(pollUntil([&] {
        pause();
        const QRect now = x.geometry(panel);
        return std::exchange(settled, now) == now;
    }, 10s)) << "the panel never held still";
    moveIn(panel, ListFrame);
    x.run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                      QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")});
    pause();
    for (QPoint k : ResetRouteOne)
        clickIn(panel, k);
    // Route 00001, stop 1, ticket 1 in five, three and two digits.
    ASSERT_TRUE(pollUntil([&] {
        return testsupport::decodeBarcodes(previewShot()) == QStringList{QStringLiteral("CODE-128:0000100101")};
    }, 30s)) << "no ticket in the preview", saveScreen(QStringLiteral("preview_no_ticket.png"));
    clickIn(panel, StepForward);
    ASSERT_TRUE(pollUntil([&] {
        return testsupport::decodeBarcodes(previewShot()) == QStringList{QStringLiteral("CODE-128:0000100202")};
    }, 30s)) << "the step drew no new ticket", saveScreen(QStringLiteral("preview_no_step.png"));
    saveScreen(QStringLiteral("preview_ticket.png"));
    const QImage shown = previewShot().convertToFormat(QImage::Format_RGB32);

    // The right button's menu; its item by its accelerator.
    clickIn(panel, PreviewTopLeft + QPoint(100, 50), 3);
    x.run(QStringLiteral("xdotool"), {QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("key"),
                                      QStringLiteral("c")});
    QImage copied;
    ASSERT_TRUE(pollUntil([&] {
        copied = clipboardPicture();
        return !copied.isNull();
    }, 20s)) << "nothing on the clipboard", saveScreen(QStringLiteral("preview_no_copy.png"));
    EXPECT_EQ(copied.size(), Ticket);
    EXPECT_TRUE(samePixels(copied, shown)) << "the ticket as it was on the screen";
    EXPECT_THAT(testsupport::decodeBarcodes(copied), ::testing::ElementsAre(QStringLiteral("CODE-128:0000100202")));
    EXPECT_EQ(program->state(), QProcess::Running);
}

} // namespace
