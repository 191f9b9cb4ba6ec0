#include "chimei_ctl.h"

#include "helperlib/cp932.h"
#include "helperlib/colorref.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

constexpr int kControlHeight = 56;
constexpr int kStripHeight = 56;
// The strip sits one pixel above the line's top edge.
constexpr int kStripTop = -1;
constexpr int kSmallGlyphTop = 4;
// The longest stretch of strip kept rendered, a little over two lines: a
// short name is rendered once, the longest name a route file holds a
// stretch at a time.
constexpr int kShownStripColumns = 1024;

ChimeiCtl_DX::Clock steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return ScrollTime(timer->elapsed()); };
}

// The text a cell shows for its two bytes (one at the end of an odd name).
// A new name is drawn at every step and the decoder is dear to start for two
// bytes, while the names of a route share a few hundred characters.
const QString &cellText(const QByteArray &bytes)
{
    static QHash<int, QString> decoded;
    int key = 0x20000;
    if (bytes.size() == 2)
        key = uchar(bytes[0]) << 8 | uchar(bytes[1]);
    else if (bytes.size() == 1)
        key = 0x10000 | uchar(bytes[0]);
    auto it = decoded.find(key);
    if (it == decoded.end())
        it = decoded.insert(key, substituteCellText(helperlib::fromCp932(bytes)));
    return *it;
}

} // namespace

ChimeiCtl_DX::ChimeiCtl_DX(QWidget *parent)
    : QWidget(parent)
    , clock_(steadyClock())
{
    // The line paints every pixel of itself: the board need not paint
    // under it at each step of a scroll.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kLineWidth, kControlHeight);
    clearStrip(kLineWidth);
    scrollTimer_.setTimerType(Qt::PreciseTimer);
    connect(&scrollTimer_, &QTimer::timeout, this, &ChimeiCtl_DX::advanceScroll);
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, &ChimeiCtl_DX::advanceScroll);
}

ChimeiCtl_DX::~ChimeiCtl_DX()
{
    // The scroll must not tick into a control that is half destroyed.
    stopScroll();
}

QSize ChimeiCtl_DX::sizeHint() const
{
    return {kLineWidth, kControlHeight};
}

void ChimeiCtl_DX::setBackColor(quint32 New_BackColor)
{
    props_.BackColor = New_BackColor;
    clearStrip(stripWidth_);
    update();
    Q_EMIT BackColorChanged();
}

void ChimeiCtl_DX::setForeColor(quint32 New_ForeColor)
{
    props_.ForeColor = New_ForeColor;
    Q_EMIT ForeColorChanged();
}

void ChimeiCtl_DX::Refresh()
{
    repaint();
}

void ChimeiCtl_DX::setSpeed(qint16 New_Speed)
{
    props_.Speed = New_Speed;
    if (isScrolling())
        scroll_.setSpeed(clock_(), New_Speed);
    Q_EMIT SpeedChanged();
}

void ChimeiCtl_DX::setScrollStartWait(qint32 New_ScrollStartWait)
{
    props_.ScrollStartWait = New_ScrollStartWait;
    if (isScrolling()) {
        scroll_.setStartWait(clock_(), New_ScrollStartWait);
        setLeft(scroll_.left());
    }
    Q_EMIT ScrollStartWaitChanged();
}

void ChimeiCtl_DX::setMode(qint16 New_Mode)
{
    props_.Mode = New_Mode;
    Q_EMIT ModeChanged();
}

void ChimeiCtl_DX::setAppearance(qint16 New_Appearance)
{
    // The line has no border, so flat and 3-D look the same; the value is
    // kept for the host's settings.
    props_.Appearance = New_Appearance;
    Q_EMIT AppearanceChanged();
}

void ChimeiCtl_DX::setFontMode(qint16 New_FontMode)
{
    props_.FontMode = New_FontMode;
    Q_EMIT FontModeChanged();
}

void ChimeiCtl_DX::setFontBold(bool New_FontBold)
{
    props_.FontBold = New_FontBold;
    raster_.setBold(New_FontBold);
    Q_EMIT FontBoldChanged();
}

void ChimeiCtl_DX::setTsugiwaMode(qint16 New_TsugiwaMode)
{
    props_.TsugiwaMode = New_TsugiwaMode < 0 || New_TsugiwaMode > 2 ? qint16(0) : New_TsugiwaMode;
    Q_EMIT TsugiwaModeChanged();
}

void ChimeiCtl_DX::setTsugiwaColor(quint32 New_TsugiwaColor)
{
    props_.TsugiwaColor = New_TsugiwaColor;
    Q_EMIT TsugiwaColorChanged();
}

void ChimeiCtl_DX::setTsugiwaFontMode(qint16 New_TsugiwaFontMode)
{
    props_.TsugiwaFontMode = New_TsugiwaFontMode;
    Q_EMIT TsugiwaFontModeChanged();
}

void ChimeiCtl_DX::setTsugiwaBold(bool New_TsugiwaBold)
{
    props_.TsugiwaBold = New_TsugiwaBold;
    Q_EMIT TsugiwaBoldChanged();
}

void ChimeiCtl_DX::applyStored(const ChimeiProperties &stored)
{
    props_ = stored;
    raster_.setBold(stored.FontBold);
    // A running scroll reads its speed and pause from the properties.
    if (isScrolling()) {
        scroll_.setSpeed(clock_(), stored.Speed);
        scroll_.setStartWait(clock_(), stored.ScrollStartWait);
    }
    clearStrip(stripWidth_);
    update();
}

void ChimeiCtl_DX::clearStrip(int width)
{
    stripWidth_ = width;
    drawn_.clear();
    name_.reset();
    latin_.reset();
    shown_ = {};
}

ChimeiCtl_DX::DrawnCell ChimeiCtl_DX::NameRun::cell(int index) const
{
    const QString &text = cellText(bytes.mid(2 * qsizetype(index), 2));
    return {layout.cellX(index), 0, text, faceForCell(fontMode, text), pixelSize, bold, 0, colour};
}

void ChimeiCtl_DX::drawCell(int x, int y, const QString &text, int top, quint32 colorRef)
{
    drawn_.push_back({x, y, text, raster_.face(), raster_.pixelSize(), raster_.bold(), top,
                      helperlib::fromColorRef(colorRef).rgb()});
    shown_ = {};
}

const CellDots &ChimeiCtl_DX::dotsOf(const DrawnCell &cell) const
{
    const GlyphKey key{cell.text, cell.face, cell.pixelSize, cell.bold, cell.top};
    if (const CellDots *dots = glyphs_.object(key))
        return *dots;
    glyphRaster_.setFace(cell.face);
    glyphRaster_.setPixelSize(cell.pixelSize);
    glyphRaster_.setBold(cell.bold);
    ++renderedGlyphs_;
    glyphs_.insert(key, new CellDots(glyphRaster_.render(cell.text, cell.top)));
    return *glyphs_.object(key);
}

void ChimeiCtl_DX::paintCell(QImage &image, int x, const QRect &bounds, const DrawnCell &cell) const
{
    if (cell.text.isEmpty() || cell.x + kCellWidth <= bounds.left() || cell.x > bounds.right())
        return;
    const CellDots &dots = dotsOf(cell);
    for (int j = 0; j < kCellDots; ++j) {
        for (int i = 0; i < kCellDots; ++i) {
            if (!dots.test(std::size_t(j * kCellDots + i)))
                continue;
            const QRect dot = QRect(cell.x + kDotPitch * i, cell.y + kDotPitch * j, kDotSize, kDotSize) & bounds;
            for (int py = dot.top(); py <= dot.bottom(); ++py) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
                for (int px = dot.left(); px <= dot.right(); ++px)
                    line[px - x] = cell.colour;
            }
        }
    }
}

QImage ChimeiCtl_DX::renderStrip(int x, int width) const
{
    QImage image(std::max(width, 0), kStripHeight, QImage::Format_RGB32);
    image.fill(helperlib::fromColorRef(props_.BackColor).rgb());
    // Only the part of the strip that exists is drawn on.
    const QRect bounds = QRect(0, 0, stripWidth_, kStripHeight).intersected(QRect(x, 0, width, kStripHeight));
    if (bounds.isEmpty())
        return image;
    const std::size_t before = name_ ? name_->drawnBefore : drawn_.size();
    for (std::size_t k = 0; k < before; ++k)
        paintCell(image, x, bounds, drawn_[k]);
    if (name_ && name_->layout.cells > 0) {
        // The cells of the name that can reach into the bounds.
        const ChimeiLayout &l = name_->layout;
        int from = 0, to = l.cells - 1;
        if (l.pitch > 0) {
            from = std::clamp((bounds.left() - l.first - kCellWidth) / l.pitch, 0, l.cells - 1);
            to = std::clamp((bounds.right() - l.first) / l.pitch + 1, 0, l.cells - 1);
        }
        for (int i = from; i <= to; ++i)
            paintCell(image, x, bounds, name_->cell(i));
    }
    for (std::size_t k = before; k < drawn_.size(); ++k)
        paintCell(image, x, bounds, drawn_[k]);
    if (latin_)
        paintLatin(image, x, bounds);
    return image;
}

void ChimeiCtl_DX::paintLatin(QImage &image, int x, const QRect &bounds) const
{
    const LatinRun &run = *latin_;
    const int from = std::max(0, (bounds.left() - run.first) / kDotPitch - 1);
    const int to = std::min(run.dots.width() - 1, (bounds.right() - run.first) / kDotPitch + 1);
    for (int c = from; c <= to; ++c) {
        const DotColumn &column = run.dots.columns[std::size_t(c)];
        const QRgb colour = c < run.prefixColumns ? run.prefixColour : run.colour;
        for (int j = 0; j < kCellDots; ++j) {
            if (!column.test(std::size_t(j)))
                continue;
            const QRect dot = QRect(run.first + kDotPitch * c, kDotPitch * j, kDotSize, kDotSize) & bounds;
            for (int py = dot.top(); py <= dot.bottom(); ++py) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
                for (int px = dot.left(); px <= dot.right(); ++px)
                    line[px - x] = colour;
            }
        }
    }
}

void ChimeiCtl_DX::DrawDot54(int X, int Y, const QString &strText)
{
    if (strText.isEmpty())
        return;
    const QString text = substituteCellText(strText);
    raster_.setFace(faceForCell(props_.FontMode, text));
    raster_.setBold(props_.FontBold);
    drawCell(X, Y, text, 0, props_.ForeColor);
    update();
}

void ChimeiCtl_DX::DrawTsugiwa()
{
    raster_.setPixelSize(kGlyphPixels);
    raster_.setBold(props_.TsugiwaBold);
    if (const auto face = prefixFace(props_.TsugiwaFontMode, false))
        raster_.setFace(*face);
    drawCell(0, 0, QStringLiteral("次"), 0, props_.TsugiwaColor);

    const bool smallHa = props_.TsugiwaMode == 1;
    raster_.setPixelSize(smallHa ? kSmallGlyphPixels : kGlyphPixels);
    if (const auto face = prefixFace(props_.TsugiwaFontMode, true))
        raster_.setFace(*face);
    drawCell(kCellWidth, 0, QStringLiteral("は"), smallHa ? kSmallGlyphTop : 0, props_.TsugiwaColor);

    // The name's cells that follow are rendered at the full size; their
    // own bold setting is applied per cell.
    raster_.setPixelSize(kGlyphPixels);
    raster_.setBold(false);
    update();
}

void ChimeiCtl_DX::SetChimei(const QString &strText)
{
    holdTimer_.stop();
    japanese_ = strText;
    japaneseTsugiwaMode_ = props_.TsugiwaMode;
    alternation_.start(clock_(), QString(), ScrollTime{0});
    showJapanese(strText);
}

void ChimeiCtl_DX::setEnglishName(const QString &prefix, const QString &name, ScrollTime hold)
{
    englishPrefix_ = prefix;
    alternation_.start(clock_(), name, hold);
    alternation_.setShownFits(!isScrolling());
    waitForHold();
}

void ChimeiCtl_DX::showEnglish()
{
    const QString &name = alternation_.english();
    LatinRun run;
    const GlyphFace face = faceForCell(props_.FontMode, QStringLiteral("A"));
    run.dots = latinDotsOf(englishPrefix_, face, props_.TsugiwaBold);
    run.prefixColumns = run.dots.width();
    const LatinDots &nameDots = latinDotsOf(name, face, props_.FontBold);
    run.dots.columns.insert(run.dots.columns.end(), nameDots.columns.begin(), nameDots.columns.end());
    run.prefixColour = helperlib::fromColorRef(props_.TsugiwaColor).rgb();
    run.colour = helperlib::fromColorRef(props_.ForeColor).rgb();
    // The last column's dot ends short of the next pitch.
    const int width = run.dots.width() * kDotPitch;
    const bool scrolls = width > kLineWidth;
    run.first = scrolls ? 0 : (kLineWidth - width) / 2;
    clearStrip(scrolls ? width : kLineWidth);
    latin_ = std::move(run);
    update();
    if (scrolls) {
        ChimeiLayout layout;
        layout.stripWidth = width;
        layout.initialLeft = kLineWidth;
        layout.scrolls = true;
        startScroll(layout);
    } else {
        stopScroll();
        setLeft(0);
    }
}

const LatinDots &ChimeiCtl_DX::latinDotsOf(const QString &text, GlyphFace face, bool bold)
{
    const QString key = QString::number(int(face) * 2 + int(bold)) + u'|' + text;
    if (const LatinDots *dots = latinDots_.object(key))
        return *dots;
    auto *dots = new LatinDots(renderLatinDots(text, face, bold));
    latinDots_.insert(key, dots);
    return *dots;
}

void ChimeiCtl_DX::switchLanguage()
{
    if (alternation_.next(clock_()) == NameLanguage::English) {
        showEnglish();
    } else {
        // The Japanese name comes back as it was first shown, 「次は」 or not.
        const qint16 mode = props_.TsugiwaMode;
        props_.TsugiwaMode = japaneseTsugiwaMode_;
        showJapanese(japanese_);
        props_.TsugiwaMode = mode;
    }
    alternation_.setShownFits(!isScrolling());
    waitForHold();
}

void ChimeiCtl_DX::waitForHold()
{
    holdTimer_.stop();
    if (!alternation_.alternates() || !alternation_.shownFits())
        return;
    // advanceScroll asks the clock; the timer only wakes it at the right time.
    holdTimer_.start(int(std::max<qint64>(alternation_.holdLeft(clock_()).count(), 1)));
}

void ChimeiCtl_DX::showJapanese(const QString &strText)
{
    clearStrip(stripWidth_);
    update();
    if (strText.isEmpty())
        return;

    QByteArray bytes = helperlib::toCp932(strText);
    const ChimeiLayout layout = chimeiLayout(int(bytes.size()), props_.TsugiwaMode != 0);
    clearStrip(layout.stripWidth);
    if (props_.TsugiwaMode != 0)
        DrawTsugiwa();
    // Each cell as DrawDot54 would draw it (cut as chimeiCells cuts the
    // name), kept as a run rather than cell by cell.
    raster_.setBold(props_.FontBold);
    name_ = NameRun{std::move(bytes), layout, props_.FontMode, raster_.pixelSize(), props_.FontBold,
                    helperlib::fromColorRef(props_.ForeColor).rgb(), drawn_.size()};
    // The raster is left in the face of the last cell, as drawing the cells
    // one by one leaves it.
    if (layout.cells > 0)
        raster_.setFace(name_->cell(layout.cells - 1).face);
    update();

    if (layout.scrolls) {
        startScroll(layout);
    } else {
        stopScroll();
        setLeft(0);
    }
}

void ChimeiCtl_DX::startScroll(const ChimeiLayout &layout)
{
    if (props_.Speed == 0)
        setSpeed(1);
    setLeft(layout.initialLeft);
    scroll_.start(clock_(), layout.initialLeft, layout.stripWidth, kLineWidth, props_.Speed,
                  props_.ScrollStartWait);
    scrollTimer_.start(scrollInterval());
}

void ChimeiCtl_DX::stopScroll()
{
    scrollTimer_.stop();
}

void ChimeiCtl_DX::setScrollClock(Clock clock)
{
    clock_ = std::move(clock);
}

void ChimeiCtl_DX::advanceScroll()
{
    const ScrollTime now = clock_();
    if (isScrolling()) {
        const qint64 passes = scroll_.passesThrough();
        scroll_.advanceTo(now);
        setLeft(scroll_.left());
        // The name has left the line at the left: its pass is over.
        if (alternation_.alternates() && scroll_.passesThrough() != passes) {
            switchLanguage();
            return;
        }
    }
    if (alternation_.holdIsOver(now))
        switchLanguage();
}

void ChimeiCtl_DX::setLeft(double left)
{
    // Repaint only when the strip lands on another device pixel.
    const qreal ratio = devicePixelRatioF();
    const bool moved = std::lround(left * ratio) != std::lround(left_ * ratio);
    left_ = left;
    if (moved)
        update();
}

int ChimeiCtl_DX::scrollInterval() const
{
    // One frame of the screen the line is on, within sane bounds.
    const QScreen *s = screen();
    const qreal hz = s && s->refreshRate() > 1 ? s->refreshRate() : 60.0;
    return qBound(4, int(std::lround(1000.0 / hz)), 50);
}

// The strip is rendered once for a name and afterwards only copied; a name
// whose strip is too long to hold is rendered a stretch at a time, from the
// column the line has reached.
const QImage &ChimeiCtl_DX::shownStrip(int from, int width) const
{
    if (shown_.image.isNull() || from < shown_.from || from + width > shown_.from + shown_.image.width()) {
        // A new strip is first shown as fast as it can be: the columns under
        // the line. Once it moves, from here to where the strip has left the
        // line, at most a stretch.
        const int rest = std::max(stripWidth_ - from, 0) + width;
        const int columns = shown_.image.isNull() ? width : std::clamp(rest, width, std::max(width, kShownStripColumns));
        shown_.from = from;
        shown_.image = renderStrip(from, columns);
    }
    return shown_.image;
}

void ChimeiCtl_DX::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The strip covers the line from edge to edge; only a line taller than
    // the strip has background of its own.
    if (height() > kStripTop + kStripHeight)
        painter.fillRect(rect(), helperlib::fromColorRef(props_.BackColor));
    // Dots stay crisp on high-DPI screens: the strip is scaled without
    // smoothing and placed on whole device pixels.
    const qreal ratio = devicePixelRatioF();
    const qreal x = std::round(left_ * ratio) / ratio;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only the columns of the strip under the line, and one more for a
    // position between two pixels.
    const int from = int(std::floor(-x));
    const int columns = width() + 1;
    const QImage &strip = shownStrip(from, columns);
    painter.drawImage(QPointF(x + from, kStripTop), strip, QRectF(from - shown_.from, 0, columns, strip.height()));
}

} // namespace controls
