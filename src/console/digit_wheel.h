#pragma once
// A digit wheel of the route entry: a list of the ten digits "0" to "9", one
// item high, nothing chosen until the user picks one. A click chooses the
// digit in view; the mouse wheel and the arrow keys turn to the next or
// previous digit and choose it.

#include <QListWidget>

namespace console {

class DigitWheel : public QListWidget {
    Q_OBJECT
public:
    explicit DigitWheel(QWidget *parent = nullptr);

    // The chosen digit, -1 when none is.
    int chosenDigit() const;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    int wheelRest_ = 0;  // wheel turn not yet worth a whole step
};

} // namespace console
