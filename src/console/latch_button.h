#pragma once
// A push button that stays in when pressed (表示消去, the backlight buttons,
// the preview switch). Pressed, its face is a clear step darker and edged
// as a key pushed into the panel, so that it reads as pressed at real size.

#include <QPushButton>

namespace console {

class LatchButton : public QPushButton {
    Q_OBJECT
public:
    explicit LatchButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace console
