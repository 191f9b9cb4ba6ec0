#pragma once
// M_Degit: a row of seven-segment digit cells, the LED panel of a fare board.
// Every segment of every cell is always visible: unlit segments in
// BaseForeColor, lit ones in DegitForeColor, the value right-aligned.
// The formatting rules (zero mode, zero fill, shift, tail) live in
// digit_format.h and are plain functions; this widget holds the properties,
// renders into its own image and paints that image.

#include <QImage>
#include <QVariant>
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
    void ResetDegit(qint16 nMode);
    bool UserSet() const;
    void setUserSet(bool New_UserSet);
    quint32 BackColor() const;
    void setBackColor(quint32 New_BackColor);

    // The rendered panel, at the widget's logical size times its device pixel ratio.
    const QImage &image() const;

Q_SIGNALS:
    void DblClick();
    // A stored property changed (the host may save it; nothing at run time).
    void storedPropertyChanged(const QString &key);
};

} // namespace controls
