#pragma once
// The stored form of a control's settings: every property of a Q_GADGET
// under its own name, read and written through the gadget's metaobject, so
// the names exist once, in the property declarations.

#include <QMetaObject>
#include <QVariantMap>

namespace controls {

QVariantMap storedForm(const QMetaObject &meta, const void *gadget);

// Sets every property of gadget from stored. A key that is missing or whose
// value does not fit the property's type (a text for a number, a number
// outside a 16- or 32-bit range) takes the value of fallback instead.
// Colours (unsigned) keep their low 32 bits.
void readStoredForm(const QMetaObject &meta, void *gadget, const QVariantMap &stored, const void *fallback);

template <class Gadget>
QVariantMap storedForm(const Gadget &gadget)
{
    return storedForm(Gadget::staticMetaObject, &gadget);
}

template <class Gadget>
Gadget fromStoredForm(const QVariantMap &stored, const Gadget &fallback)
{
    Gadget gadget = fallback;
    readStoredForm(Gadget::staticMetaObject, &gadget, stored, &fallback);
    return gadget;
}

} // namespace controls
