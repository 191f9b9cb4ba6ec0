/*
 * Carries panel formats and the window position between board and settings model. Construction
 * puts the model's values on the board; after that the model's changed signal brings values in,
 * while panel signals, the dialog's signal and move events take them out. showing_ marks the
 * stretches in which this object itself is changing the board or storing the position, and
 * notifications that arrive then are dropped.
 */
#include "board/board_settings_link.h"

#include "board/board_layout.h"
#include "board/fare_board.h"
#include "controls/seven_segment.h"
#include "settings/settings_model.h"

#include <QEvent>

namespace board {

namespace {

// The panel number of "DegitPanelInfo(k).Field", or 0 for any other name.
int panelOf(const QString &name)
{
    static const QString prefix = QStringLiteral("DegitPanelInfo(");
    if (!name.startsWith(prefix))
        return 0;
    const qsizetype close = name.indexOf(u')', prefix.size());
    // "DegitPanelInfo(12).Shift" gives 12; a missing bracket or text that is no number gives 0,
    // which the caller's range check turns away.
    return close < 0 ? 0 : name.mid(prefix.size(), close - prefix.size()).toInt();
}

} // namespace

BoardSettingsLink::BoardSettingsLink(FareBoard &board, settings::SettingsModel &model)
    : QObject(&board), board_(board), model_(model)
{
    for (int k = 1; k <= layout::PanelCount; ++k) {
        showFormat(k);
        controls::M_Degit *panel = board_.farePanel(k);
        for (auto changed : {&controls::M_Degit::ShiftChanged, &controls::M_Degit::ZeroModeChanged,
                             &controls::M_Degit::FillZeroChanged})
            connect(panel, changed, this, [this, k] { writeFormat(k); });
    }
    // The digit settings dialog stores its values in the panel without the
    // setters, confirmed or not.
    connect(&board_, &FareBoard::digitFormatChosen, this, &BoardSettingsLink::writeFormat);
    connect(&model_, &settings::SettingsModel::changed, this, &BoardSettingsLink::onModelChanged);
    moveToModel();
    board_.installEventFilter(this);
}

void BoardSettingsLink::onModelChanged(const QString &name)
{
    if (showing_)
        return;
    if (name == u"BoardLeft" || name == u"BoardTop")
        moveToModel();
    else if (const int panel = panelOf(name); panel >= 1 && panel <= layout::PanelCount)
        showFormat(panel);
}

// The panel keeps its value and shows it again in the stored format.
void BoardSettingsLink::showFormat(int panel)
{
    const settings::DegitPanelInfo &format = model_.degitPanels()[std::size_t(panel - 1)];
    controls::M_Degit &degit = *board_.farePanel(panel);
    if (degit.Shift() == format.Shift && degit.ZeroMode() == format.ZeroMode && degit.FillZero() == format.FillZero)
        return;
    // Without the flag, a signal from setShift would reach writeFormat while FillZero and ZeroMode
    // are still the old ones, and that mix would be stored.
    showing_ = true;
    const QVariant value = degit.Value();
    degit.setShift(format.Shift);
    degit.setFillZero(format.FillZero);
    degit.setZeroMode(format.ZeroMode);
    degit.setValue(value);
    showing_ = false;
}

void BoardSettingsLink::writeFormat(int panel)
{
    if (showing_)
        return;
    const controls::M_Degit &degit = *board_.farePanel(panel);
    // showing_ stays false here: when the model reports the change, showFormat compares first and
    // leaves a panel that already matches alone.
    model_.setDegitPanel(panel, {degit.Shift(), degit.ZeroMode(), degit.FillZero()});
}

void BoardSettingsLink::moveToModel()
{
    const settings::FormInfo &form = model_.formInfo();
    const QPoint place(twips::toPixels(form.BoardLeft), twips::toPixels(form.BoardTop));
    // Compared in pixels, so twips values that fall on the same pixel do not move the window.
    if (board_.pos() == place)
        return;
    showing_ = true;
    board_.move(place);
    showing_ = false;
}

bool BoardSettingsLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &board_ && event->type() == QEvent::Move && !showing_)
        writePosition();
    return QObject::eventFilter(watched, event);
}

void BoardSettingsLink::writePosition()
{
    // Starts from a copy of the whole record, so the fields other than the position go back
    // unchanged.
    settings::FormInfo next = model_.formInfo();
    next.BoardLeft = twips::toTwips(board_.x());
    next.BoardTop = twips::toTwips(board_.y());
    showing_ = true;
    model_.setFormInfo(next);
    showing_ = false;
}

} // namespace board
