#pragma once
// A push button whose face is the colour it holds, as the colour buttons of
// the options dialog are. A click lets the user pick a new colour with the
// helper library's colour chooser.

#include "settings/settings_records.h"

#include <QPushButton>

namespace binding {

class ColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourButton(QWidget *parent = nullptr);

    settings::ColorRef colour() const { return colour_; }
    void setColour(settings::ColorRef c);

    // Runs the colour chooser over this button's window, starting at the
    // face colour, with the custom colours of custom. On a confirmed pick the
    // face takes the colour, custom holds the chooser's table, picked() is
    // emitted and the result is true; a cancel changes nothing.
    bool choose(settings::CustColors &custom);

Q_SIGNALS:
    void picked(settings::ColorRef c);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    settings::ColorRef colour_ = 0xC0C0C0;
};

} // namespace binding
