#pragma once
// M_Degit: a row of seven-segment digit cells, the LED panel of a fare board.
// Every segment of every cell is always visible: unlit segments in
// BaseForeColor, lit ones in DegitForeColor, the value right-aligned.
// The formatting rules (zero mode, zero fill, shift, tail) live in
// digit_format.h and are plain functions; this widget holds the properties,
// renders into its own image and paints that image.
//
// The segments are drawn as polygons (segment_glyphs.h) at the design's one
// weight, which stands for the bold digits of current systems; there is no
// extra spacing between cells.

#include <QImage>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

namespace controls {

// The eleven stored settings of a panel under their names, with the
// defaults of a new instance; the stored form is read and written through
// these property declarations.
struct DegitProperties {
    Q_GADGET
    Q_PROPERTY(quint32 BaseForeColor MEMBER baseForeColor)
    Q_PROPERTY(quint32 DegitForeColor MEMBER degitForeColor)
    Q_PROPERTY(qint16 FillZero MEMBER fillZero)
    Q_PROPERTY(qint16 ZeroMode MEMBER zeroMode)
    Q_PROPERTY(qint16 Shift MEMBER shift)
    Q_PROPERTY(qint16 Keta MEMBER keta)
    Q_PROPERTY(qint16 DegitSize MEMBER degitSize)
    Q_PROPERTY(qint16 DegitStyle MEMBER degitStyle)
    Q_PROPERTY(QVariant Value MEMBER value)
    Q_PROPERTY(bool UserSet MEMBER userSet)
    Q_PROPERTY(quint32 BackColor MEMBER backColor)

public:
    bool operator==(const DegitProperties &other) const;

    quint32 baseForeColor = 0x969696;
    quint32 degitForeColor = 0x72D2F8;
    qint16 fillZero = 0;
    qint16 zeroMode = 0;
    qint16 shift = 0;
    qint16 keta = 4;
    qint16 degitSize = 0;
    qint16 degitStyle = 0;
    QVariant value = 0;
    bool userSet = true;
    quint32 backColor = 0x808080;
};

class M_Degit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BaseForeColor READ BaseForeColor WRITE setBaseForeColor NOTIFY BaseForeColorChanged)
    Q_PROPERTY(quint32 DegitForeColor READ DegitForeColor WRITE setDegitForeColor NOTIFY DegitForeColorChanged)
    Q_PROPERTY(qint16 FillZero READ FillZero WRITE setFillZero NOTIFY FillZeroChanged)
    Q_PROPERTY(qint16 ZeroMode READ ZeroMode WRITE setZeroMode NOTIFY ZeroModeChanged)
    Q_PROPERTY(qint16 Shift READ Shift WRITE setShift NOTIFY ShiftChanged)
    Q_PROPERTY(qint16 Keta READ Keta WRITE setKeta NOTIFY KetaChanged)
    Q_PROPERTY(qint16 DegitSize READ DegitSize WRITE setDegitSize NOTIFY DegitSizeChanged)
    Q_PROPERTY(qint16 DegitStyle READ DegitStyle WRITE setDegitStyle NOTIFY DegitStyleChanged)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue NOTIFY ValueChanged)
    Q_PROPERTY(bool UserSet READ UserSet WRITE setUserSet NOTIFY UserSetChanged)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY BackColorChanged)

public:
    explicit M_Degit(QWidget *parent = nullptr);

    // Opens the digit settings dialog (zero mode, shift, zero fill) and stores
    // what comes back without the setters' rules; returns the dialog's result
    // (1 = confirmed).
    int ShowSetDlg();

    quint32 BaseForeColor() const;   // COLORREF 0x00BBGGRR
    void setBaseForeColor(quint32 New_BaseForeColor);
    quint32 DegitForeColor() const;
    void setDegitForeColor(quint32 New_DegitForeColor);
    qint16 FillZero() const;
    void setFillZero(qint16 New_FillZero);
    qint16 ZeroMode() const;
    void setZeroMode(qint16 New_ZeroMode);
    qint16 Shift() const;
    void setShift(qint16 New_Shift);
    qint16 Keta() const;
    void setKeta(qint16 New_Keta);
    qint16 DegitSize() const;
    void setDegitSize(qint16 New_DegitSize);
    qint16 DegitStyle() const;
    void setDegitStyle(qint16 New_DegitStyle);
    // A number (int or double) or a text, exactly as last set.
    QVariant Value() const;
    void setValue(const QVariant &New_Value);
    // -1 lights every segment of every cell; any other value blanks the panel.
    // Shift, ZeroMode and FillZero are kept.
    void ResetDegit(qint16 nMode);
    bool UserSet() const;
    void setUserSet(bool New_UserSet);
    quint32 BackColor() const;
    void setBackColor(quint32 New_BackColor);

    // The eleven stored settings under their keys ("BaseForeColor",
    // "DegitForeColor", "FillZero", "ZeroMode", "Shift", "Keta", "DegitSize",
    // "DegitStyle", "Value", "UserSet", "BackColor").
    QVariantMap storedSettings() const;
    // Puts stored settings straight into the properties: no setter rule, no
    // resizing, no notification; a missing or unreadable key gives the
    // default. The background is cleared to BackColor; nothing is drawn until
    // a redrawing property is set.
    void applyStoredSettings(const QVariantMap &settings);

    // The rendered panel, at the widget's logical size times its device pixel ratio.
    const QImage &image() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void DblClick();
    // Each setter of a stored property notifies it (the host may save it;
    // nothing at run time).
    void BaseForeColorChanged();
    void DegitForeColorChanged();
    void FillZeroChanged();
    void ZeroModeChanged();
    void ShiftChanged();
    void KetaChanged();
    void DegitSizeChanged();
    void DegitStyleChanged();
    void ValueChanged();
    void UserSetChanged();
    void BackColorChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void DrawDegit();
    void clearImage();
    void renderImage();
    void fitToCells();

    DegitProperties p_;

    QImage image_;
    // The device pixel ratio the image is rendered at, read again where it
    // can change (a new parent or screen, a paint) rather than for each value.
    qreal dpr_ = 1;
    // Whether the image shows the value (else only the background), so a
    // resize or a new pixel ratio renders the same state again.
    bool drawn_ = false;
    // The properties the image was last drawn from.
    DegitProperties drawnWith_;
};

} // namespace controls
