// Which picture the backlight switch puts behind the panels: a user picture
// only when the mode's file is there; a missing file or a folder keeps the
// picture as it is.
#include "console/backlight.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using console::BacklightPicture;

TEST(BacklightChoice, OnlyAnExistingFileIsTakenAsTheModesPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("on1.bmp"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.bmp")));

    struct Case {
        QString file;
        BacklightPicture picture;
    };
    const Case cases[] = {
        {picture, BacklightPicture::UserFile},
        {dir.filePath(QStringLiteral("folder.bmp")), BacklightPicture::Unchanged},
        {dir.path(), BacklightPicture::Unchanged},
        {dir.filePath(QStringLiteral("none.bmp")), BacklightPicture::Unchanged},
        {QString(), BacklightPicture::Unchanged},
    };
    settings::PanelInfo panel;
    panel.PanelPerMode = settings::Chosen;
    panel.PanelOn1User = settings::Chosen;
    panel.SeiriNumColorOn1 = 0x123456;
    for (const Case &c : cases) {
        panel.PanelOn1File = c.file;
        const console::BacklightChoice choice = console::backlightChoice(1, panel);
        EXPECT_EQ(choice.picture, c.picture) << c.file.toStdString();
        EXPECT_EQ(choice.labelColor, 0x123456u);
    }
    panel.PanelOn1User = settings::NotChosen;
    panel.PanelOn1File = picture;
    EXPECT_EQ(console::backlightChoice(1, panel).picture, BacklightPicture::BuiltIn);
}

} // namespace
