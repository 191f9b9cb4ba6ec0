#pragma once
// A ticket-number label over a fare panel: a QLabel that draws its plain,
// centred one-line text from the font's glyphs directly.

#include <QLabel>
#include <QRawFont>

namespace board {

// The board's seventy labels each laid their text out through Qt's full text
// layout and shaping at every paint, a tenth of the program's start. Their
// texts are short runs of digits, kana and kanji in a face without kerning or
// ligatures, which need neither: this label places the glyphs side by side
// with the font's advances, as the layout would. Any other text, or a label
// set up in any other way, is drawn by QLabel itself.
class TicketNumberLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawsItself() const;
    const QRawFont &rawFont();

    QFont rawFontOf_;
    QRawFont rawFont_;
};

} // namespace board
