#include "controls/seven_segment.h"

#include "controls/digit_format.h"
#include "controls/segment_glyphs.h"
#include "helperlib/colorref.h"
#include "helperlib/digit_settings_dialog.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

namespace fmt = digit_format;
namespace glyphs = segment_glyphs;

namespace {

const QString kBaseForeColor = QStringLiteral("BaseForeColor");
const QString kDegitForeColor = QStringLiteral("DegitForeColor");
const QString kFillZero = QStringLiteral("FillZero");
const QString kZeroMode = QStringLiteral("ZeroMode");
const QString kShift = QStringLiteral("Shift");
const QString kKeta = QStringLiteral("Keta");
const QString kDegitSize = QStringLiteral("DegitSize");
const QString kDegitStyle = QStringLiteral("DegitStyle");
const QString kValue = QStringLiteral("Value");
const QString kUserSet = QStringLiteral("UserSet");
const QString kBackColor = QStringLiteral("BackColor");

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

// A bounded cache: looks change only when the user picks new colours.
template <class Key>
const QImage &cached(QHash<Key, QImage> &cache, const Key &key, QImage (*render)(const Key &))
{
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= 1024)
        cache.clear();
    return *cache.insert(key, render(key));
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
    static QHash<CellLook, QImage> cache;
    return cached(cache, look, &renderCell);
}

// Draws the cell sprite at x unless it lies wholly outside the panel.
void paintCell(QPainter &p, int x, int panelWidth, const CellLook &look)
{
    if (look.mask != 0 && x + look.cell.width() > 0 && x < panelWidth)
        p.drawImage(QPoint(x, 0), cellSprite(look));
}

QImage renderUnlit(const UnlitLook &look)
{
    QImage img = blankImage(look.size, look.cells.dpr, QColor(look.back));
    QPainter p(&img);
    const int step = look.cells.cell.width();
    for (int i = 0; i < look.keta && i * step < look.size.width(); ++i)
        paintCell(p, i * step, look.size.width(), look.cells);
    return img;
}

const QImage &unlitPanel(const UnlitLook &look)
{
    static QHash<UnlitLook, QImage> cache;
    return cached(cache, look, &renderUnlit);
}

qint16 readInt16(const QVariantMap &m, const QString &key, qint16 fallback)
{
    bool ok = false;
    const int v = m.value(key).toInt(&ok);
    return ok && v >= -32768 && v <= 32767 ? qint16(v) : fallback;
}

quint32 readColor(const QVariantMap &m, const QString &key, quint32 fallback)
{
    bool ok = false;
    const qlonglong v = m.value(key).toLongLong(&ok);
    return ok ? quint32(v & 0xFFFFFFFF) : fallback;
}

} // namespace

M_Degit::M_Degit(QWidget *parent) : QWidget(parent)
{
    // The image covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    Q_EMIT storedPropertyChanged(kBaseForeColor);
    DrawDegit();
}

quint32 M_Degit::DegitForeColor() const { return p_.degitForeColor; }
void M_Degit::setDegitForeColor(quint32 New_DegitForeColor)
{
    p_.degitForeColor = New_DegitForeColor;
    Q_EMIT storedPropertyChanged(kDegitForeColor);
    DrawDegit();
}

qint16 M_Degit::FillZero() const { return p_.fillZero; }
void M_Degit::setFillZero(qint16 New_FillZero)
{
    p_.fillZero = fmt::normalizedFillZero(New_FillZero, p_.keta);
    Q_EMIT storedPropertyChanged(kFillZero);
}

qint16 M_Degit::ZeroMode() const { return p_.zeroMode; }
void M_Degit::setZeroMode(qint16 New_ZeroMode)
{
    p_.zeroMode = fmt::normalizedZeroMode(New_ZeroMode);
    Q_EMIT storedPropertyChanged(kZeroMode);
}

qint16 M_Degit::Shift() const { return p_.shift; }
void M_Degit::setShift(qint16 New_Shift)
{
    p_.shift = fmt::normalizedShift(New_Shift, p_.keta);
    Q_EMIT storedPropertyChanged(kShift);
}

qint16 M_Degit::Keta() const { return p_.keta; }
void M_Degit::setKeta(qint16 New_Keta)
{
    p_.keta = fmt::normalizedKeta(New_Keta);
    Q_EMIT storedPropertyChanged(kKeta);
    fitToCells();
}

qint16 M_Degit::DegitSize() const { return p_.degitSize; }
void M_Degit::setDegitSize(qint16 New_DegitSize)
{
    p_.degitSize = fmt::normalizedDegitSize(New_DegitSize);
    Q_EMIT storedPropertyChanged(kDegitSize);
    fitToCells();
}

qint16 M_Degit::DegitStyle() const { return p_.degitStyle; }
void M_Degit::setDegitStyle(qint16 New_DegitStyle)
{
    p_.degitStyle = New_DegitStyle;
    Q_EMIT storedPropertyChanged(kDegitStyle);
    DrawDegit();
}

QVariant M_Degit::Value() const { return p_.value; }
void M_Degit::setValue(const QVariant &New_Value)
{
    p_.value = New_Value;
    Q_EMIT storedPropertyChanged(kValue);
    DrawDegit();
}

void M_Degit::ResetDegit(qint16 nMode)
{
    const qint16 shift = p_.shift, zeroMode = p_.zeroMode, fillZero = p_.fillZero;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode == -1 ? QString(p_.keta, QLatin1Char('8')) : QString(QLatin1String("")));
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

bool M_Degit::UserSet() const { return p_.userSet; }
void M_Degit::setUserSet(bool New_UserSet)
{
    p_.userSet = New_UserSet;
    Q_EMIT storedPropertyChanged(kUserSet);
}

quint32 M_Degit::BackColor() const { return p_.backColor; }
void M_Degit::setBackColor(quint32 New_BackColor)
{
    p_.backColor = New_BackColor;
    Q_EMIT storedPropertyChanged(kBackColor);
    DrawDegit();
}

QVariantMap M_Degit::storedSettings() const
{
    return {{kBaseForeColor, p_.baseForeColor}, {kDegitForeColor, p_.degitForeColor},
            {kFillZero, p_.fillZero},           {kZeroMode, p_.zeroMode},
            {kShift, p_.shift},                 {kKeta, p_.keta},
            {kDegitSize, p_.degitSize},         {kDegitStyle, p_.degitStyle},
            {kValue, p_.value},                 {kUserSet, p_.userSet},
            {kBackColor, p_.backColor}};
}

void M_Degit::applyStoredSettings(const QVariantMap &settings)
{
    const Properties defaults;
    p_.baseForeColor = readColor(settings, kBaseForeColor, defaults.baseForeColor);
    p_.degitForeColor = readColor(settings, kDegitForeColor, defaults.degitForeColor);
    p_.fillZero = readInt16(settings, kFillZero, defaults.fillZero);
    p_.zeroMode = readInt16(settings, kZeroMode, defaults.zeroMode);
    p_.shift = readInt16(settings, kShift, defaults.shift);
    p_.keta = readInt16(settings, kKeta, defaults.keta);
    p_.degitSize = readInt16(settings, kDegitSize, defaults.degitSize);
    p_.degitStyle = readInt16(settings, kDegitStyle, defaults.degitStyle);
    p_.value = settings.value(kValue, defaults.value);
    p_.userSet = settings.value(kUserSet, defaults.userSet).toBool();
    p_.backColor = readColor(settings, kBackColor, defaults.backColor);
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

void M_Degit::DrawDegit()
{
    drawn_ = true;
    renderImage();
}

// Renders the whole image: the background and, once the panel has been
// drawn, an unlit "8" in every cell with the value right-aligned on top.
void M_Degit::renderImage()
{
    const qreal dpr = devicePixelRatioF();
    const QColor back = helperlib::fromColorRef(p_.backColor);
    update();
    if (!drawn_ || size().isEmpty()) {
        image_ = blankImage(size(), dpr, back);
        return;
    }
    const QSize cell = glyphs::cellSize(p_.degitSize);
    const auto design = glyphs::designForStyle(p_.degitStyle);
    const CellLook unlit{design, fmt::normalizedDegitSize(p_.degitSize), cell, dpr, helperlib::fromColorRef(p_.baseForeColor).rgb(),
                         glyphs::AllSegments};
    // Shares the cached unlit panel; the first lit cell makes the copy.
    image_ = unlitPanel({unlit, back.rgb(), p_.keta, size()});

    const QString tail = fmt::panelText(p_.value, p_.keta, p_.zeroMode, p_.fillZero, p_.shift);
    CellLook lit{design, unlit.degitSize, cell, dpr, helperlib::fromColorRef(p_.degitForeColor).rgb(), 0};
    QPainter p(&image_);
    const int start = width() - int(tail.size()) * cell.width();
    for (int i = 0; i < tail.size(); ++i) {
        lit.mask = glyphs::segmentsOf(tail.at(i));
        paintCell(p, start + i * cell.width(), width(), lit);
    }
}

void M_Degit::paintEvent(QPaintEvent *)
{
    // A move to a screen with another pixel ratio renders once more; every
    // other paint only copies the image.
    if (image_.devicePixelRatio() != devicePixelRatioF())
        renderImage();
    QPainter(this).drawImage(0, 0, image_);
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
