#pragma once
// The twelve stored settings of the stop-name line, with the values of a new
// control and the values assumed when a stored key is missing. Kept apart
// from the widget so that a settings model can read, write and compare them
// without a window.

#include <QObject>
#include <QVariantMap>

namespace controls {

struct ChimeiProperties {
    Q_GADGET
    Q_PROPERTY(quint32 BackColor MEMBER BackColor)
    Q_PROPERTY(quint32 ForeColor MEMBER ForeColor)
    Q_PROPERTY(qint16 Speed MEMBER Speed)
    Q_PROPERTY(qint32 ScrollStartWait MEMBER ScrollStartWait)
    Q_PROPERTY(qint16 Mode MEMBER Mode)
    Q_PROPERTY(qint16 Appearance MEMBER Appearance)
    Q_PROPERTY(qint16 FontMode MEMBER FontMode)
    Q_PROPERTY(bool FontBold MEMBER FontBold)
    Q_PROPERTY(qint16 TsugiwaMode MEMBER TsugiwaMode)
    Q_PROPERTY(quint32 TsugiwaColor MEMBER TsugiwaColor)
    Q_PROPERTY(qint16 TsugiwaFontMode MEMBER TsugiwaFontMode)
    Q_PROPERTY(bool TsugiwaBold MEMBER TsugiwaBold)

public:
    quint32 BackColor = 0x404040;   // COLORREF 0x00BBGGRR
    quint32 ForeColor = 0x80C0FF;
    qint16 Speed = 5;
    qint32 ScrollStartWait = 1500;  // milliseconds
    qint16 Mode = 0;
    qint16 Appearance = 1;
    qint16 FontMode = 0;
    bool FontBold = false;
    qint16 TsugiwaMode = 0;
    quint32 TsugiwaColor = 0x79B9FF;
    qint16 TsugiwaFontMode = 0;
    bool TsugiwaBold = false;

    static ChimeiProperties newInstance() { return {}; }
    static ChimeiProperties missingKey();

    // Reads every key of stored, taking the missing-key value where a key is
    // absent or does not hold a number that fits.
    static ChimeiProperties fromStored(const QVariantMap &stored);
    // Every key with its value; a host may leave out values equal to
    // missingKey().
    QVariantMap toStored() const;

    bool operator==(const ChimeiProperties &) const = default;
};

} // namespace controls
