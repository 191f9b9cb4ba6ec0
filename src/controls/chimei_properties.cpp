#include "chimei_properties.h"

#include <type_traits>

namespace controls {

namespace {

template <typename T>
T storedValue(const QVariantMap &stored, const QString &key, T missing)
{
    const auto found = stored.constFind(key);
    if (found == stored.constEnd())
        return missing;
    bool ok = false;
    const qlonglong value = found->toLongLong(&ok);
    if (!ok)
        return missing;
    if constexpr (std::is_same_v<T, bool>)
        return value != 0;
    else
        return T(value);
}

} // namespace

ChimeiProperties ChimeiProperties::missingKey()
{
    ChimeiProperties p;
    p.BackColor = 0x808080;
    p.ForeColor = 0x00BEFF;
    return p;
}

ChimeiProperties ChimeiProperties::fromStored(const QVariantMap &stored)
{
    const ChimeiProperties m = missingKey();
    ChimeiProperties p;
    p.BackColor = storedValue(stored, QStringLiteral("BackColor"), m.BackColor);
    p.ForeColor = storedValue(stored, QStringLiteral("ForeColor"), m.ForeColor);
    p.Speed = storedValue(stored, QStringLiteral("Speed"), m.Speed);
    p.ScrollStartWait = storedValue(stored, QStringLiteral("ScrollStartWait"), m.ScrollStartWait);
    p.Mode = storedValue(stored, QStringLiteral("Mode"), m.Mode);
    p.Appearance = storedValue(stored, QStringLiteral("Appearance"), m.Appearance);
    p.FontMode = storedValue(stored, QStringLiteral("FontMode"), m.FontMode);
    p.FontBold = storedValue(stored, QStringLiteral("FontBold"), m.FontBold);
    p.TsugiwaMode = storedValue(stored, QStringLiteral("TsugiwaMode"), m.TsugiwaMode);
    p.TsugiwaColor = storedValue(stored, QStringLiteral("TsugiwaColor"), m.TsugiwaColor);
    p.TsugiwaFontMode = storedValue(stored, QStringLiteral("TsugiwaFontMode"), m.TsugiwaFontMode);
    p.TsugiwaBold = storedValue(stored, QStringLiteral("TsugiwaBold"), m.TsugiwaBold);
    return p;
}

QVariantMap ChimeiProperties::toStored() const
{
    return {
        {QStringLiteral("BackColor"), BackColor},
        {QStringLiteral("ForeColor"), ForeColor},
        {QStringLiteral("Speed"), Speed},
        {QStringLiteral("ScrollStartWait"), ScrollStartWait},
        {QStringLiteral("Mode"), Mode},
        {QStringLiteral("Appearance"), Appearance},
        {QStringLiteral("FontMode"), FontMode},
        {QStringLiteral("FontBold"), FontBold},
        {QStringLiteral("TsugiwaMode"), TsugiwaMode},
        {QStringLiteral("TsugiwaColor"), TsugiwaColor},
        {QStringLiteral("TsugiwaFontMode"), TsugiwaFontMode},
        {QStringLiteral("TsugiwaBold"), TsugiwaBold},
    };
}

} // namespace controls
