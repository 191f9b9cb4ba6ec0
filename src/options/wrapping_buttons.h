#pragma once
// Buttons whose captions wrap onto more lines, as the dialog's long option
// captions and its two-line page buttons need; Qt's own buttons keep their
// text on one line.

#include <QPushButton>
#include <QRadioButton>

namespace options {

// A push button (also a checkable, push-button-style option button) whose
// caption is centred and wrapped to the button's width.
class WrapPushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// An option button whose caption wraps beside its indicator; the whole
// button takes the click.
class WrapRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

} // namespace options
