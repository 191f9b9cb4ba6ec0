#pragma once
// ChimeiCtl_DX: the stop-name line of the fare board, eight cells of 18 x 18
// amber dots. A name is laid out on a strip of fixed-width cells; a name too
// long for the line scrolls by moving that strip, driven by a timer, so
// SetChimei returns at once and a newer name simply replaces a running
// scroll. The strip is a list of the cells drawn on it: only the stretch of
// it under the line is turned into dots, when the line is painted, and kept
// for the frames that follow, as are each glyph's dots, so the longest name
// a route file holds (32,767 characters) shows as fast as a short one. Layout, motion and glyph sampling live in chimei_layout.h,
// chimei_scroll.h and dot_glyph.h; this widget holds the properties and
// paints the strip.

#include "chimei_layout.h"
#include "chimei_properties.h"
#include "chimei_scroll.h"
#include "dot_glyph.h"
#include "latin_dots.h"
#include "name_alternation.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace controls {

class ChimeiCtl_DX : public QWidget {
    Q_OBJECT
    // The stored settings; ChimeiProperties holds their stored form.
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY BackColorChanged)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor NOTIFY ForeColorChanged)
    Q_PROPERTY(qint16 Speed READ Speed WRITE setSpeed NOTIFY SpeedChanged)
    Q_PROPERTY(qint32 ScrollStartWait READ ScrollStartWait WRITE setScrollStartWait NOTIFY ScrollStartWaitChanged)
    Q_PROPERTY(qint16 Mode READ Mode WRITE setMode NOTIFY ModeChanged)
    Q_PROPERTY(qint16 Appearance READ Appearance WRITE setAppearance NOTIFY AppearanceChanged)
    Q_PROPERTY(qint16 FontMode READ FontMode WRITE setFontMode NOTIFY FontModeChanged)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold NOTIFY FontBoldChanged)
    Q_PROPERTY(qint16 TsugiwaMode READ TsugiwaMode WRITE setTsugiwaMode NOTIFY TsugiwaModeChanged)
    Q_PROPERTY(quint32 TsugiwaColor READ TsugiwaColor WRITE setTsugiwaColor NOTIFY TsugiwaColorChanged)
    Q_PROPERTY(qint16 TsugiwaFontMode READ TsugiwaFontMode WRITE setTsugiwaFontMode NOTIFY TsugiwaFontModeChanged)
    Q_PROPERTY(bool TsugiwaBold READ TsugiwaBold WRITE setTsugiwaBold NOTIFY TsugiwaBoldChanged)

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
    // leaves a running scroll running). Any English name is forgotten.
    void SetChimei(const QString &strText);
    // An English name for the stop SetChimei just showed: from now on the
    // line shows the two by turns, each for hold when it fits the line, or
    // until it has scrolled through once. prefix ("Next: ") goes in front
    // in the prefix colour; an empty name keeps the Japanese one alone.
    void setEnglishName(const QString &prefix, const QString &name, ScrollTime hold);
    NameLanguage shownLanguage() const { return alternation_.shown(); }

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
    // columns when it stands still), and its position on the line. strip()
    // renders the whole strip: meant for short names.
    int stripWidth() const { return stripWidth_; }
    QImage strip() const { return renderStrip(0, stripWidth_); }
    // Columns x to x + width - 1 of the strip.
    QImage renderStrip(int x, int width) const;
    double stripLeft() const { return left_; }
    // How many glyphs have been turned into dots so far (each one once).
    int renderedGlyphs() const { return renderedGlyphs_; }
    bool isScrolling() const { return scrollTimer_.isActive(); }

    // Time source of the scroll (a steady clock unless a test sets one).
    void setScrollClock(Clock clock);
    // Moves a scrolling strip to where the clock says it is now, and turns
    // to the other language when the name shown has had its time.
    void advanceScroll();

    QSize sizeHint() const override;

Q_SIGNALS:
    // Each setter of a stored property notifies it (the host may save it;
    // nothing at run time).
    void BackColorChanged();
    void ForeColorChanged();
    void SpeedChanged();
    void ScrollStartWaitChanged();
    void ModeChanged();
    void AppearanceChanged();
    void FontModeChanged();
    void FontBoldChanged();
    void TsugiwaModeChanged();
    void TsugiwaColorChanged();
    void TsugiwaFontModeChanged();
    void TsugiwaBoldChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A cell drawn on the strip, with the raster settings in force then.
    struct DrawnCell {
        int x, y;
        QString text;
        GlyphFace face;
        int pixelSize;
        bool bold;
        int top;
        QRgb colour;
    };
    struct GlyphKey {
        QString text;
        GlyphFace face;
        int pixelSize;
        bool bold;
        int top;
        bool operator==(const GlyphKey &) const = default;
        friend size_t qHash(const GlyphKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, int(k.face), k.pixelSize, k.bold, k.top);
        }
    };

    // A name's cells, kept as the name's CP932 bytes: a cell's text and face
    // are worked out only when the cell comes under the line.
    struct NameRun {
        QByteArray bytes;
        ChimeiLayout layout;
        qint16 fontMode = 0;
        int pixelSize = kGlyphPixels;
        bool bold = false;
        QRgb colour = 0;
        std::size_t drawnBefore = 0; // cells drawn on the strip before the name
        DrawnCell cell(int index) const;
    };

    // An English name as one run of dot columns, the prefix's first.
    struct LatinRun {
        LatinDots dots;
        int prefixColumns = 0;
        int first = 0; // x of the first column on the strip
        QRgb prefixColour = 0;
        QRgb colour = 0;
    };

    void showJapanese(const QString &strText);
    void showEnglish();
    void switchLanguage();
    void waitForHold();
    void paintLatin(QImage &image, int x, const QRect &bounds) const;
    void clearStrip(int width);
    void drawCell(int x, int y, const QString &text, int top, quint32 colorRef);
    const CellDots &dotsOf(const DrawnCell &cell) const;
    void paintCell(QImage &image, int x, const QRect &bounds, const DrawnCell &cell) const;
    const QImage &shownStrip(int from, int width) const;
    void startScroll(const ChimeiLayout &layout);
    void stopScroll();
    void setLeft(double left);
    int scrollInterval() const;

    ChimeiProperties props_;
    // Holds the font settings the drawing operations leave for the next one.
    DotGlyphRaster raster_;
    int stripWidth_ = kLineWidth;
    std::vector<DrawnCell> drawn_;
    std::optional<NameRun> name_;
    // Turns cells into dots on demand, with its own settings per cell.
    mutable DotGlyphRaster glyphRaster_;
    // A name of many different characters keeps a few thousand at most.
    mutable QCache<GlyphKey, CellDots> glyphs_{4096};
    // The rendered strip from column from on, empty once the strip changes.
    struct ShownStrip {
        int from = 0;
        QImage image;
    };
    mutable ShownStrip shown_;
    mutable int renderedGlyphs_ = 0;
    double left_ = 0;
    ChimeiScroll scroll_;
    QTimer scrollTimer_;
    Clock clock_;
    // The stop shown in two languages by turns.
    NameAlternation alternation_;
    QString japanese_;
    qint16 japaneseTsugiwaMode_ = 0; // the prefix mode the Japanese name was shown with
    QString englishPrefix_;
    std::optional<LatinRun> latin_;
    // English names turn up again at every turn: drawn once each.
    QCache<QString, LatinDots> latinDots_{64};
    const LatinDots &latinDotsOf(const QString &text, GlyphFace face, bool bold);
    QTimer holdTimer_;
};

} // namespace controls
