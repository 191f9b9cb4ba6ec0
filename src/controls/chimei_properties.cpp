/*
 * Converts the settings to and from a map through the shared stored-form helpers.
 */
#include "chimei_properties.h"

#include "controls/stored_form.h"

namespace controls {

ChimeiProperties ChimeiProperties::missingKey()
{
    // Only the two colours differ from a new control's values.
    ChimeiProperties p;
    p.BackColor = 0x808080;
    p.ForeColor = 0x00BEFF;
    return p;
}

ChimeiProperties ChimeiProperties::fromStored(const QVariantMap &stored)
{
    return fromStoredForm(stored, missingKey());
}

QVariantMap ChimeiProperties::toStored() const
{
    return storedForm(*this);
}

} // namespace controls
