/*
 * Turns a gadget's properties into a QVariantMap and back by walking its metaobject. Writing
 * copies each value out as it stands; reading passes each stored value through a check against the
 * property's declared type, and one that does not fit gives way to the fallback's value.
 */
#include "controls/stored_form.h"

#include <QMetaProperty>

#include <limits>
#include <optional>

namespace controls {

namespace {

std::optional<qint64> numberOf(const QVariant &value)
{
    // Text is turned down first, because toLongLong would parse "12" as 12.
    if (value.typeId() == QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

template <class T>
std::optional<QVariant> inRange(std::optional<qint64> number)
{
    // Compared in 64 bits before narrowing: 40000 for a qint16 gives nothing instead of wrapping
    // to -25536.
    if (!number || *number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max())
        return std::nullopt;
    return QVariant::fromValue(T(*number));
}

// The stored value as the property's own type, or nothing when it does not fit.
std::optional<QVariant> fitted(QMetaType type, const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    switch (type.id()) {
    // Such a property takes any valid value unconverted, text included.
    case QMetaType::QVariant:
        return value;
    case QMetaType::Bool:
        if (value.typeId() == QMetaType::Bool)
            return value;
        if (const std::optional<qint64> number = numberOf(value))
            return QVariant(*number != 0);
        return std::nullopt;
    case QMetaType::Short:
        return inRange<qint16>(numberOf(value));
    case QMetaType::Int:
        return inRange<qint32>(numberOf(value));
    case QMetaType::UInt:
        if (const std::optional<qint64> number = numberOf(value))
            return QVariant::fromValue(quint32(*number & 0xFFFFFFFF));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

QVariantMap storedForm(const QMetaObject &meta, const void *gadget)
{
    QVariantMap stored;
    // Starting at propertyOffset leaves out properties inherited from a base metaobject.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        stored.insert(QString::fromLatin1(property.name()), property.readOnGadget(gadget));
    }
    return stored;
}

void readStoredForm(const QMetaObject &meta, void *gadget, const QVariantMap &stored, const void *fallback)
{
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // A missing key yields an invalid QVariant, which fitted rejects.
        const std::optional<QVariant> value = fitted(property.metaType(), stored.value(QString::fromLatin1(property.name())));
        property.writeOnGadget(gadget, value ? *value : property.readOnGadget(fallback));
    }
}

} // namespace controls
