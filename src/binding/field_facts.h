#pragma once
// What the binder needs to know of a setting it finds by name: its kind, the
// values its control accepts and, for an option button, the group it belongs
// to. Read from the settings model's own field and group tables.

#include "settings/setting_kinds.h"

#include <QString>

#include <optional>

namespace binding {

struct FieldFacts {
    settings::FieldKind kind;
    qint64 minimum;
    qint64 maximum;
    // For an option button the name of its group ("SoundInfo/1"), empty for
    // every other kind and for a button in no group.
    QString group;
};

// Empty for a name that is no field of the eight named records.
std::optional<FieldFacts> fieldFacts(const QString &name);

} // namespace binding
