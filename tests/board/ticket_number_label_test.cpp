// The ticket-number label draws its texts without Qt's text layout: each
// must come out pixel for pixel as a plain QLabel draws it.
#include "board/board_layout.h"
#include "board/seiriken_numbering.h"
#include "board/ticket_number_label.h"
#include "helperlib/japanese_fonts.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace board {
namespace {

QFont boardLabelFont(double pointSize)
{
    QFont font = helperlib::japaneseFont(helperlib::JapaneseFace::PGothic);
    // The setter for fractional sizes is needed: 12.75 is one of the sizes tried, and setPointSize
    // takes whole points only.
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

// Both labels go through this one function, so that any difference between their pictures comes
// from the drawing and not from the settings.
void setUp(QLabel &label, const QString &text, const QFont &font, const QSize &size)
{
    label.setAlignment(Qt::AlignCenter);
    label.setAutoFillBackground(false);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(palette);
    label.setFont(font);
    label.resize(size);
    label.setText(text);
}

QImage drawn(QLabel &label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents. Without the fill, two equal drawings could differ in
    // the pixels that the text leaves alone.
    image.fill(Qt::black);
    // With DrawChildren as the only flag the window background is left out, so the white text
    // lands on the black just filled in.
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Every text the numbering styles give, and the labels' first texts.
QStringList boardTexts()
{
    QStringList texts;
    for (int style = 0; style < SeiriNumStyleCount; ++style)
        for (qint16 zeroPad : {0, 1}) {
            SeiriLabelTexts labels;
            SeirikenNumSet(qint16(style), zeroPad, labels);
            // The styles share most of their numbers, for example "７０" in styles 0 and 3, so each
            // text is kept once to spare repeated drawing.
            for (const QString &t : labels)
                if (!texts.contains(t))
                    texts << t;
        }
    // The second text mixes full-width and ASCII characters and the third is half-width katakana,
    // so the comparison covers glyphs of different widths in one label.
    texts << QStringLiteral("１０") << QStringLiteral("Ａ1-b") << QStringLiteral("ｶﾅ");
    return texts;
}

TEST(TicketNumberLabel, DrawsEveryBoardTextAsAPlainLabelDoes)
{
    const QSize size = layout::labelRect(1).size();
    // 12.75 is there because a fractional size is where a different rounding of glyph positions
    // would show.
    for (double points : {12.0, 12.75, 9.0, 20.0}) {
        const QFont font = boardLabelFont(points);
        for (const QString &text : boardTexts()) {
            QLabel plain;
            TicketNumberLabel ours;
            setUp(plain, text, font, size);
            setUp(ours, text, font, size);
            EXPECT_EQ(drawn(ours), drawn(plain)) << text.toStdString() << " at " << points << " pt";
        }
    }
}

// Texts that need shaping, and labels set up otherwise, go to QLabel.
TEST(TicketNumberLabel, LeavesOtherTextsAndLayoutsToTheLabel)
{
    const QSize size = layout::labelRect(1).size();
    const QFont font = boardLabelFont(12);
    // A letter with a combining accent, two Hebrew letters that run right to left, and a text with
    // a line break: in none of them can the characters simply be set one after another from left
    // to right.
    for (const QString &text : {QStringLiteral("e\u0301"), QStringLiteral("\u05D0\u05D1"), QStringLiteral("二\n行")}) {
        QLabel plain;
        TicketNumberLabel ours;
        setUp(plain, text, font, size);
        setUp(ours, text, font, size);
        EXPECT_EQ(drawn(ours), drawn(plain)) << text.toStdString();
    }
    QLabel plain;
    TicketNumberLabel ours;
    for (QLabel *label : {static_cast<QLabel *>(&plain), static_cast<QLabel *>(&ours)}) {
        setUp(*label, QStringLiteral("１２"), font, size);
        // Has to come after setUp, which centres the text and would undo it.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setEnabled(false);
    }
    EXPECT_EQ(drawn(ours), drawn(plain));
}

} // namespace
} // namespace board
