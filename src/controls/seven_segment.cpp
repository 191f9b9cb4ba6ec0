#include "controls/seven_segment.h"

#include "controls/digit_format.h"
#include "controls/segment_glyphs.h"
#include "controls/stored_form.h"
#include "helperlib/colorref.h"
#include "helperlib/digit_settings_dialog.h"

#include <QCache>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace controls {

namespace fmt = digit_format;
namespace glyphs = segment_glyphs;

namespace {

// Pre-rendered pieces of a panel. Rasterising the segment outlines is by far
// the dearest part of a redraw, and a board redraws 70
// panels that look alike, so each lit cell and each unlit panel is rendered
// once per look and afterwards only copied.
struct CellLook {
    glyphs::Design design;
    int degitSize;
    QSize cell;
    qreal dpr;
    QRgb colour;
    glyphs::SegmentMask mask;
    bool operator==(const CellLook &) const = default;
};

size_t qHash(const CellLook &k, size_t seed = 0)
{
    return qHashMulti(seed, int(k.design), k.degitSize, k.cell.width(), k.cell.height(), k.dpr, k.colour, k.mask);
}

// The background with an unlit "8" in every cell from the left edge on.
struct UnlitLook {
    CellLook cells;
    QRgb back;
    int keta;
    QSize size;
    bool operator==(const UnlitLook &) const = default;
};

size_t qHash(const UnlitLook &k, size_t seed = 0)
{
    return qHashMulti(seed, k.cells, k.back, k.keta, k.size.width(), k.size.height());
}

// Looks change only when the user picks new colours, so a thousand looks
// are plenty; the one used longest ago goes first.
template <class Key>
const QImage &cached(QCache<Key, QImage> &cache, const Key &key, QImage (*render)(const Key &))
{
    if (const QImage *image = cache.object(key))
        return *image;
    cache.insert(key, new QImage(render(key)));
    return *cache.object(key);
}

QImage blankImage(QSize logical, qreal dpr, const QColor &fill)
{
    QImage img(logical * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(fill);
    return img;
}

QImage renderCell(const CellLook &look)
{
    QImage img = blankImage(look.cell, look.dpr, Qt::transparent);
    // At one device pixel per pixel the outlines lie on the pixel grid and
    // are filled pixel by pixel: solid bars, no half-lit edges. Denser
    // screens get the smooth, antialiased shapes.
    const bool pixelGrid = look.dpr < 1.5;
    const auto outline = glyphs::cellOutline(look.design, look.degitSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, !pixelGrid);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(look.colour));
    for (int s = 0; s < glyphs::SegmentCount; ++s)
        if (look.mask & (1u << s))
            p.drawPolygon(outline.segments[s]);
    return img;
}

const QImage &cellSprite(const CellLook &look)
{
    static QCache<CellLook, QImage> cache(1024);
    return cached(cache, look, &renderCell);
}

// Draws the cell sprite at x unless it lies wholly outside the panel.
void paintCell(QPainter &p, int x, int panelWidth, const CellLook &look)
{
    if (look.mask != 0 && x + look.cell.width() > 0 && x < panelWidth)
        p.drawImage(QPoint(x, 0), cellSprite(look));
}

// Each channel of a premultiplied pixel times alpha / 255, rounded.
QRgb scaledBy(QRgb c, uint alpha)
{
    uint redBlue = (c & 0xff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint alphaGreen = ((c >> 8) & 0xff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// Lays the cell sprite over the panel at x without a painter: the sprite is
// premultiplied, the panel opaque (its pixels read as premultiplied with
// full alpha) at the same pixel ratio, so "over" is a few integer operations
// per pixel and keeps the panel opaque; most sprite pixels are wholly clear
// or solid.
void blendCell(QImage &panel, int x, int panelWidth, const CellLook &look)
{
    if (look.mask == 0 || x + look.cell.width() <= 0 || x >= panelWidth)
        return;
    const QImage &sprite = cellSprite(look);
    const int left = qRound(x * look.dpr);
    const int from = std::max(0, -left);
    const int to = std::min(sprite.width(), panel.width() - left);
    const int rows = std::min(sprite.height(), panel.height());
    // scanLine() on the panel would check for a shared copy at every row.
    uchar *panelBits = panel.bits();
    const uchar *spriteBits = sprite.constBits();
    for (int y = 0; y < rows; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(spriteBits + y * sprite.bytesPerLine());
        auto *dst = reinterpret_cast<QRgb *>(panelBits + y * panel.bytesPerLine()) + left;
        for (int i = from; i < to; ++i) {
            const QRgb s = src[i];
            const uint alpha = qAlpha(s);
            if (alpha == 255)
                dst[i] = s;
            else if (alpha != 0)
                dst[i] = s + scaledBy(dst[i], 255 - alpha);
        }
    }
}

// A panel has no clear pixel: over its opaque background every pixel stays
// opaque. Marked so, it is copied onto the screen rather than blended.
QImage opaque(QImage image)
{
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

QImage renderUnlit(const UnlitLook &look)
{
    QImage img = blankImage(look.size, look.cells.dpr, QColor(look.back));
    {
        QPainter p(&img);
        const int step = look.cells.cell.width();
        for (int i = 0; i < look.keta && i * step < look.size.width(); ++i)
            paintCell(p, i * step, look.size.width(), look.cells);
    }
    return opaque(std::move(img));
}

const QImage &unlitPanel(const UnlitLook &look)
{
    static QCache<UnlitLook, QImage> cache(1024);
    return cached(cache, look, &renderUnlit);
}

// A whole panel: the unlit panel with the lit cells of text right-aligned.
// A route's fares are a few dozen values, so a step finds most panels drawn
// already.
struct PanelLook {
    UnlitLook unlit;
    QRgb lit;
    QString text;
    bool operator==(const PanelLook &) const = default;
};

size_t qHash(const PanelLook &k, size_t seed = 0)
{
    return qHashMulti(seed, k.unlit, k.lit, k.text);
}

QImage renderPanel(const PanelLook &look)
{
    // Shares the cached unlit panel; the first lit cell makes the copy.
    QImage image = unlitPanel(look.unlit);
    CellLook lit = look.unlit.cells;
    lit.colour = look.lit;
    const int width = look.unlit.size.width();
    const int start = width - int(look.text.size()) * lit.cell.width();
    for (int i = 0; i < look.text.size(); ++i) {
        lit.mask = glyphs::segmentsOf(look.text.at(i));
        blendCell(image, start + i * lit.cell.width(), width, lit);
    }
    return image;
}

// Shared with the cache, which holds about a thousand panels of the board's
// size at one device pixel per pixel.
template <class Key>
QImage cachedPanel(QCache<Key, QImage> &cache, const Key &key, QImage (*render)(const Key &))
{
    if (const QImage *image = cache.object(key))
        return *image;
    QImage image = render(key);
    if (image.sizeInBytes() <= cache.maxCost())
        cache.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

QImage panelImage(const PanelLook &look)
{
    static QCache<PanelLook, QImage> cache(4 << 20);
    return cachedPanel(cache, look, &renderPanel);
}

// A fare, an int, in a look and a format: a step finds its panel without
// working out its text. The images are the panel cache's, shared.
struct FareLook {
    UnlitLook unlit;
    QRgb lit;
    int value;
    qint16 zeroMode;
    qint16 fillZero;
    qint16 shift;
    bool operator==(const FareLook &) const = default;
};

size_t qHash(const FareLook &k, size_t seed = 0)
{
    return qHashMulti(seed, k.unlit, k.lit, k.value, k.zeroMode, k.fillZero, k.shift);
}

QImage renderFare(const FareLook &look)
{
    const QString text = fmt::panelText(QVariant(look.value), look.unlit.keta, look.zeroMode, look.fillZero, look.shift);
    return panelImage({look.unlit, look.lit, text});
}

QImage fareImage(const FareLook &look)
{
    static QCache<FareLook, QImage> cache(4 << 20);
    return cachedPanel(cache, look, &renderFare);
}

} // namespace

M_Degit::M_Degit(QWidget *parent) : QWidget(parent)
{
    // The image covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    dpr_ = devicePixelRatioF();
    resize(sizeHint());
    clearImage();
}

QSize M_Degit::sizeHint() const
{
    const QSize cell = glyphs::cellSize(p_.degitSize);
    return {cell.width() * p_.keta, cell.height()};
}

int M_Degit::ShowSetDlg()
{
    qint16 zeroMode = p_.zeroMode, shift = p_.shift, fillZero = p_.fillZero;
    const int result = helperlib::Call_dlg100(this, p_.keta, zeroMode, shift, fillZero);
    p_.zeroMode = zeroMode;
    p_.shift = shift;
    p_.fillZero = fillZero;
    DrawDegit();
    return result;
}

quint32 M_Degit::BaseForeColor() const { return p_.baseForeColor; }
void M_Degit::setBaseForeColor(quint32 New_BaseForeColor)
{
    p_.baseForeColor = New_BaseForeColor;
    Q_EMIT BaseForeColorChanged();
    DrawDegit();
}

quint32 M_Degit::DegitForeColor() const { return p_.degitForeColor; }
void M_Degit::setDegitForeColor(quint32 New_DegitForeColor)
{
    p_.degitForeColor = New_DegitForeColor;
    Q_EMIT DegitForeColorChanged();
    DrawDegit();
}

qint16 M_Degit::FillZero() const { return p_.fillZero; }
void M_Degit::setFillZero(qint16 New_FillZero)
{
    p_.fillZero = fmt::normalizedFillZero(New_FillZero, p_.keta);
    Q_EMIT FillZeroChanged();
}

qint16 M_Degit::ZeroMode() const { return p_.zeroMode; }
void M_Degit::setZeroMode(qint16 New_ZeroMode)
{
    p_.zeroMode = fmt::normalizedZeroMode(New_ZeroMode);
    Q_EMIT ZeroModeChanged();
}

qint16 M_Degit::Shift() const { return p_.shift; }
void M_Degit::setShift(qint16 New_Shift)
{
    p_.shift = fmt::normalizedShift(New_Shift, p_.keta);
    Q_EMIT ShiftChanged();
}

qint16 M_Degit::Keta() const { return p_.keta; }
void M_Degit::setKeta(qint16 New_Keta)
{
    p_.keta = fmt::normalizedKeta(New_Keta);
    Q_EMIT KetaChanged();
    fitToCells();
}

qint16 M_Degit::DegitSize() const { return p_.degitSize; }
void M_Degit::setDegitSize(qint16 New_DegitSize)
{
    p_.degitSize = fmt::normalizedDegitSize(New_DegitSize);
    Q_EMIT DegitSizeChanged();
    fitToCells();
}

qint16 M_Degit::DegitStyle() const { return p_.degitStyle; }
void M_Degit::setDegitStyle(qint16 New_DegitStyle)
{
    p_.degitStyle = New_DegitStyle;
    Q_EMIT DegitStyleChanged();
    DrawDegit();
}

QVariant M_Degit::Value() const { return p_.value; }
void M_Degit::setValue(const QVariant &New_Value)
{
    p_.value = New_Value;
    Q_EMIT ValueChanged();
    DrawDegit();
}

void M_Degit::ResetDegit(qint16 nMode)
{
    // The text is drawn unformatted, and the format is back at once: the
    // format itself never changed, so nothing but the value is notified.
    const DegitProperties kept = p_;
    p_.shift = 0;
    p_.zeroMode = 0;
    p_.fillZero = 0;
    setValue(nMode == -1 ? QString(p_.keta, QLatin1Char('8')) : QString(QLatin1String("")));
    p_.shift = kept.shift;
    p_.zeroMode = kept.zeroMode;
    p_.fillZero = kept.fillZero;
}

bool M_Degit::UserSet() const { return p_.userSet; }
void M_Degit::setUserSet(bool New_UserSet)
{
    p_.userSet = New_UserSet;
    Q_EMIT UserSetChanged();
}

quint32 M_Degit::BackColor() const { return p_.backColor; }
void M_Degit::setBackColor(quint32 New_BackColor)
{
    p_.backColor = New_BackColor;
    Q_EMIT BackColorChanged();
    DrawDegit();
}

bool DegitProperties::operator==(const DegitProperties &o) const
{
    // A value of another type may show another text (5 and 5.0, say).
    return baseForeColor == o.baseForeColor && degitForeColor == o.degitForeColor && fillZero == o.fillZero
           && zeroMode == o.zeroMode && shift == o.shift && keta == o.keta && degitSize == o.degitSize
           && degitStyle == o.degitStyle && value.typeId() == o.value.typeId() && value == o.value
           && userSet == o.userSet && backColor == o.backColor;
}

QVariantMap M_Degit::storedSettings() const
{
    return storedForm(p_);
}

void M_Degit::applyStoredSettings(const QVariantMap &settings)
{
    p_ = fromStoredForm(settings, DegitProperties());
    clearImage();
}

const QImage &M_Degit::image() const { return image_; }

void M_Degit::fitToCells()
{
    resize(sizeHint());
    DrawDegit();
}

void M_Degit::clearImage()
{
    drawn_ = false;
    renderImage();
}

// The picture follows from the properties alone, so a panel given what it
// shows already is neither drawn nor painted again: a step that writes all
// 70 fares repaints only the panels whose fare changed.
void M_Degit::DrawDegit()
{
    if (drawn_ && drawnWith_ == p_)
        return;
    drawn_ = true;
    renderImage();
}

// Renders the whole image: the background and, once the panel has been
// drawn, an unlit "8" in every cell with the value right-aligned on top.
void M_Degit::renderImage()
{
    const QColor back = helperlib::fromColorRef(p_.backColor);
    update();
    if (!drawn_ || size().isEmpty()) {
        image_ = opaque(blankImage(size(), dpr_, back));
        return;
    }
    const QSize cell = glyphs::cellSize(p_.degitSize);
    const auto design = glyphs::designForStyle(p_.degitStyle);
    const CellLook unlit{design, fmt::normalizedDegitSize(p_.degitSize), cell, dpr_, helperlib::fromColorRef(p_.baseForeColor).rgb(),
                         glyphs::AllSegments};
    const UnlitLook panel{unlit, back.rgb(), p_.keta, size()};
    const QRgb lit = helperlib::fromColorRef(p_.degitForeColor).rgb();
    if (p_.value.typeId() == QMetaType::Int) {
        const int fare = *static_cast<const int *>(p_.value.constData());
        image_ = fareImage({panel, lit, fare, p_.zeroMode, p_.fillZero, p_.shift});
    } else {
        image_ = panelImage({panel, lit, fmt::panelText(p_.value, p_.keta, p_.zeroMode, p_.fillZero, p_.shift)});
    }
    drawnWith_ = p_;
}

void M_Degit::paintEvent(QPaintEvent *)
{
    // A move to a screen with another pixel ratio renders once more; every
    // other paint only copies the image.
    if (const qreal dpr = devicePixelRatioF(); image_.devicePixelRatio() != dpr) {
        dpr_ = dpr;
        renderImage();
    }
    QPainter(this).drawImage(0, 0, image_);
}

bool M_Degit::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::ScreenChangeInternal)
        dpr_ = devicePixelRatioF();
    return QWidget::event(event);
}

void M_Degit::resizeEvent(QResizeEvent *)
{
    renderImage();
}

void M_Degit::mousePressEvent(QMouseEvent *event)
{
    // The panel takes its own clicks: pressing on it must not start a drag
    // of the window behind it.
    event->accept();
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // Only the primary button opens anything; a right double-click is two
    // context clicks.
    if (event->button() == Qt::LeftButton)
        Q_EMIT DblClick();
}

} // namespace controls
