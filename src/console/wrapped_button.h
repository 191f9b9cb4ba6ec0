#pragma once
// A push button whose caption wraps onto several lines when it is wider than
// the button, as the stepping buttons' captions do ("データ" over "戻し").

#include <QPushButton>

namespace console {

class WrappedButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace console
