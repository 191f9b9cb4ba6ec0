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
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

namespace controls {

class M_Degit : public QWidget {
    Q_OBJECT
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
    // A stored property changed (the host may save it; nothing at run time).
    void storedPropertyChanged(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void DrawDegit();
    void clearImage();
    void renderImage();
    void fitToCells();

    // The stored properties, with the defaults of a new instance.
    struct Properties {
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
    Properties p_;

    QImage image_;
    // Whether the image shows the value (else only the background), so a
    // resize or a new pixel ratio renders the same state again.
    bool drawn_ = false;
};

} // namespace controls
