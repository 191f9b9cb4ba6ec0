#pragma once
// ChimeiCtl_DX: the stop-name line of the fare board, eight cells of 18 x 18
// amber dots. The dots of a name are drawn once into a strip image; a name
// too long for the line scrolls by moving that strip, driven by a timer, so
// SetChimei returns at once and a newer name simply replaces a running
// scroll. Layout, motion and glyph sampling live in chimei_layout.h,
// chimei_scroll.h and dot_glyph.h; this widget holds the properties and
// paints the strip.

#include "chimei_layout.h"
#include "chimei_properties.h"
#include "chimei_scroll.h"
#include "dot_glyph.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace controls {

class ChimeiCtl_DX : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<ScrollTime()>;

    explicit ChimeiCtl_DX(QWidget *parent = nullptr);
    ~ChimeiCtl_DX() override;

    quint32 BackColor() const { return props_.BackColor; } // COLORREF 0x00BBGGRR
    void setBackColor(quint32 New_BackColor);
    quint32 ForeColor() const { return props_.ForeColor; }
    void setForeColor(quint32 New_ForeColor);

    // Repaints the line at once.
    void Refresh();

    qint16 Speed() const { return props_.Speed; }
    void setSpeed(qint16 New_Speed);
    qint32 ScrollStartWait() const { return props_.ScrollStartWait; }
    void setScrollStartWait(qint32 New_ScrollStartWait);

    // Draws the dots of one cell with its top-left dot at (X, Y) of the strip.
    void DrawDot54(int X, int Y, const QString &strText);
    // Shows strText as the stop name; an empty text clears the line (and
    // leaves a running scroll running).
    void SetChimei(const QString &strText);

    qint16 Mode() const { return props_.Mode; }
    void setMode(qint16 New_Mode);
    qint16 Appearance() const { return props_.Appearance; }
    void setAppearance(qint16 New_Appearance);
    qint16 FontMode() const { return props_.FontMode; }
    void setFontMode(qint16 New_FontMode);
    bool FontBold() const { return props_.FontBold; }
    void setFontBold(bool New_FontBold);

    qint16 TsugiwaMode() const { return props_.TsugiwaMode; }
    void setTsugiwaMode(qint16 New_TsugiwaMode);
    quint32 TsugiwaColor() const { return props_.TsugiwaColor; }
    void setTsugiwaColor(quint32 New_TsugiwaColor);
    // Draws "次は" into the first two cells of the strip.
    void DrawTsugiwa();
    qint16 TsugiwaFontMode() const { return props_.TsugiwaFontMode; }
    void setTsugiwaFontMode(qint16 New_TsugiwaFontMode);
    bool TsugiwaBold() const { return props_.TsugiwaBold; }
    void setTsugiwaBold(bool New_TsugiwaBold);

    // All stored settings at once.
    ChimeiProperties properties() const { return props_; }
    // Applies stored settings as they are, without the setters' rules: the
    // colours clear the line, the rest is stored. Nothing is drawn.
    void applyStored(const ChimeiProperties &stored);

    // The strip as drawn, in strip pixels (the line is its first 432
    // columns when it stands still), and its position on the line.
    const QImage &strip() const { return strip_; }
    double stripLeft() const { return left_; }
    bool isScrolling() const { return scrollTimer_.isActive(); }

    // Time source of the scroll (a steady clock unless a test sets one).
    void setScrollClock(Clock clock);
    // Moves a scrolling strip to where the clock says it is now.
    void advanceScroll();

    QSize sizeHint() const override;

Q_SIGNALS:
    // A stored property changed (the host may save it; nothing at run time).
    void storedPropertyChanged(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void clearStrip(int width);
    void paintDots(const CellDots &dots, int x, int y, quint32 colorRef);
    void startScroll(const ChimeiLayout &layout);
    void stopScroll();
    void setLeft(double left);
    int scrollInterval() const;

    ChimeiProperties props_;
    DotGlyphRaster raster_;
    QImage strip_;
    double left_ = 0;
    ChimeiScroll scroll_;
    QTimer scrollTimer_;
    Clock clock_;
};

} // namespace controls
