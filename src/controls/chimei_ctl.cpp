#include "chimei_ctl.h"

#include "helperlib/byte_text.h"
#include "helperlib/colorref.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace controls {

namespace {

constexpr int kControlHeight = 56;
constexpr int kStripHeight = 56;
// The strip sits one pixel above the line's top edge.
constexpr int kStripTop = -1;
constexpr int kSmallGlyphTop = 4;

ChimeiCtl_DX::Clock steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return ScrollTime(timer->elapsed()); };
}

} // namespace

ChimeiCtl_DX::ChimeiCtl_DX(QWidget *parent)
    : QWidget(parent)
    , clock_(steadyClock())
{
    resize(kLineWidth, kControlHeight);
    clearStrip(kLineWidth);
    scrollTimer_.setTimerType(Qt::PreciseTimer);
    connect(&scrollTimer_, &QTimer::timeout, this, &ChimeiCtl_DX::advanceScroll);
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
    clearStrip(strip_.width());
    update();
    Q_EMIT storedPropertyChanged(QStringLiteral("BackColor"));
}

void ChimeiCtl_DX::setForeColor(quint32 New_ForeColor)
{
    props_.ForeColor = New_ForeColor;
    Q_EMIT storedPropertyChanged(QStringLiteral("ForeColor"));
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
    Q_EMIT storedPropertyChanged(QStringLiteral("Speed"));
}

void ChimeiCtl_DX::setScrollStartWait(qint32 New_ScrollStartWait)
{
    props_.ScrollStartWait = New_ScrollStartWait;
    if (isScrolling()) {
        scroll_.setStartWait(clock_(), New_ScrollStartWait);
        setLeft(scroll_.left());
    }
    Q_EMIT storedPropertyChanged(QStringLiteral("ScrollStartWait"));
}

void ChimeiCtl_DX::setMode(qint16 New_Mode)
{
    props_.Mode = New_Mode;
    Q_EMIT storedPropertyChanged(QStringLiteral("Mode"));
}

void ChimeiCtl_DX::setAppearance(qint16 New_Appearance)
{
    // The line has no border, so flat and 3-D look the same; the value is
    // kept for the host's settings.
    props_.Appearance = New_Appearance;
    Q_EMIT storedPropertyChanged(QStringLiteral("Appearance"));
}

void ChimeiCtl_DX::setFontMode(qint16 New_FontMode)
{
    props_.FontMode = New_FontMode;
    Q_EMIT storedPropertyChanged(QStringLiteral("FontMode"));
}

void ChimeiCtl_DX::setFontBold(bool New_FontBold)
{
    props_.FontBold = New_FontBold;
    raster_.setBold(New_FontBold);
    Q_EMIT storedPropertyChanged(QStringLiteral("FontBold"));
}

void ChimeiCtl_DX::setTsugiwaMode(qint16 New_TsugiwaMode)
{
    props_.TsugiwaMode = New_TsugiwaMode < 0 || New_TsugiwaMode > 2 ? qint16(0) : New_TsugiwaMode;
    Q_EMIT storedPropertyChanged(QStringLiteral("TsugiwaMode"));
}

void ChimeiCtl_DX::setTsugiwaColor(quint32 New_TsugiwaColor)
{
    props_.TsugiwaColor = New_TsugiwaColor;
    Q_EMIT storedPropertyChanged(QStringLiteral("TsugiwaColor"));
}

void ChimeiCtl_DX::setTsugiwaFontMode(qint16 New_TsugiwaFontMode)
{
    props_.TsugiwaFontMode = New_TsugiwaFontMode;
    Q_EMIT storedPropertyChanged(QStringLiteral("TsugiwaFontMode"));
}

void ChimeiCtl_DX::setTsugiwaBold(bool New_TsugiwaBold)
{
    props_.TsugiwaBold = New_TsugiwaBold;
    Q_EMIT storedPropertyChanged(QStringLiteral("TsugiwaBold"));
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
    clearStrip(strip_.width());
    update();
}

void ChimeiCtl_DX::clearStrip(int width)
{
    if (strip_.width() != width || strip_.isNull())
        strip_ = QImage(width, kStripHeight, QImage::Format_RGB32);
    strip_.fill(helperlib::fromColorRef(props_.BackColor).rgb());
}

void ChimeiCtl_DX::paintDots(const CellDots &dots, int x, int y, quint32 colorRef)
{
    const QRgb color = helperlib::fromColorRef(colorRef).rgb();
    const QRect bounds = strip_.rect();
    for (int j = 0; j < kCellDots; ++j) {
        for (int i = 0; i < kCellDots; ++i) {
            if (!dots.test(std::size_t(j * kCellDots + i)))
                continue;
            const QRect dot = QRect(x + kDotPitch * i, y + kDotPitch * j, kDotSize, kDotSize) & bounds;
            for (int py = dot.top(); py <= dot.bottom(); ++py) {
                auto *line = reinterpret_cast<QRgb *>(strip_.scanLine(py));
                for (int px = dot.left(); px <= dot.right(); ++px)
                    line[px] = color;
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
    paintDots(raster_.render(text), X, Y, props_.ForeColor);
    update();
}

void ChimeiCtl_DX::DrawTsugiwa()
{
    raster_.setPixelSize(kGlyphPixels);
    raster_.setBold(props_.TsugiwaBold);
    if (const auto face = prefixFace(props_.TsugiwaFontMode, false))
        raster_.setFace(*face);
    paintDots(raster_.render(QStringLiteral("次")), 0, 0, props_.TsugiwaColor);

    const bool smallHa = props_.TsugiwaMode == 1;
    raster_.setPixelSize(smallHa ? kSmallGlyphPixels : kGlyphPixels);
    if (const auto face = prefixFace(props_.TsugiwaFontMode, true))
        raster_.setFace(*face);
    paintDots(raster_.render(QStringLiteral("は"), smallHa ? kSmallGlyphTop : 0), kCellWidth, 0,
              props_.TsugiwaColor);

    // The name's cells that follow are rendered at the full size; their
    // own bold setting is applied per cell.
    raster_.setPixelSize(kGlyphPixels);
    raster_.setBold(false);
    update();
}

void ChimeiCtl_DX::SetChimei(const QString &strText)
{
    clearStrip(strip_.width());
    update();
    if (strText.isEmpty())
        return;

    const ChimeiLayout layout = chimeiLayout(helperlib::LenB_ASCII(strText), props_.TsugiwaMode != 0);
    clearStrip(layout.stripWidth);
    if (props_.TsugiwaMode != 0)
        DrawTsugiwa();
    const QStringList cells = chimeiCells(strText);
    for (int i = 0; i < cells.size(); ++i)
        DrawDot54(layout.cellX(i), 0, cells.at(i));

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
    if (!isScrolling())
        return;
    scroll_.advanceTo(clock_());
    setLeft(scroll_.left());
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

void ChimeiCtl_DX::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), helperlib::fromColorRef(props_.BackColor));
    // Dots stay crisp on high-DPI screens: the strip is scaled without
    // smoothing and placed on whole device pixels.
    const qreal ratio = devicePixelRatioF();
    const qreal x = std::round(left_ * ratio) / ratio;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPointF(x, kStripTop), strip_);
}

} // namespace controls
