#pragma once
// HScroll1: a scroll bar that shows on the black panel at real size. The
// style draws the arrows; the trough is a dark grey and the thumb a light,
// black-edged block, so both can be seen and hit.

#include <QScrollBar>

namespace console {

class PanelScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit PanelScrollBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace console
