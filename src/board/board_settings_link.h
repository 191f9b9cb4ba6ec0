#pragma once
// Ties the board's own state to the settings model, both ways: the digit
// format of each fare panel (DegitPanelInfo(k): Shift, ZeroMode, FillZero)
// and the window's place (BoardLeft, BoardTop, in twips). A value the model
// receives, from the settings file for example, shows on the board at once;
// a change on the board (the double-click's digit settings, a drag) is
// written to the model as it happens, so the model always holds what a save
// must write.

#include <QObject>

namespace settings {
class SettingsModel;
}

namespace board {

class FareBoard;

class BoardSettingsLink : public QObject {
    Q_OBJECT
public:
    // The panels take the model's formats and the board the model's place.
    BoardSettingsLink(FareBoard &board, settings::SettingsModel &model);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onModelChanged(const QString &name);
    void showFormat(int panel);
    void writeFormat(int panel);
    void moveToModel();
    void writePosition();

    FareBoard &board_;
    settings::SettingsModel &model_;
    // Set while a model value is put on the board, so the board's own change
    // notifications do not write a half-applied state back.
    bool showing_ = false;
};

} // namespace board
