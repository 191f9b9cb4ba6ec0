/*
 * Looks a setting up by name in the model's field tables and gathers its kind, its range and, for
 * an option button, the name of its group, which is found by comparing member pointers.
 */
#include "binding/field_facts.h"

#include "settings/choice_groups.h"
#include "settings/settings_fields.h"

namespace binding {
namespace {

template <class R>
QString groupName(const settings::Field<R> &field)
{
    if (field.kind != settings::FieldKind::Choice)
        return {};
    return std::visit(
        [](auto member) -> QString {
            // Only a Choice member can be compared with a group's buttons, so other member types
            // drop out at compile time. Groups count from 0: "SoundInfo/1" is the second.
            if constexpr (std::is_same_v<decltype(member), settings::Choice R::*>) {
                const auto groups = settings::choiceGroups<R>();
                for (std::size_t i = 0; i < groups.size(); ++i)
                    for (settings::Choice R::*button : groups[i].buttons)
                        if (button == member)
                            return QStringLiteral("%1/%2").arg(QLatin1String(settings::record<R>().name)).arg(i);
            }
            return {};
        },
        field.member);
}

} // namespace

std::optional<FieldFacts> fieldFacts(const QString &name)
{
    std::optional<FieldFacts> facts;
    // The sample only supplies the record types; its values are not read here.
    const settings::Settings sample;
    settings::forEachRecord(sample, [&](const auto &rec) {
        using R = std::remove_cvref_t<decltype(rec)>;
        for (const settings::Field<R> &field : settings::record<R>().fields)
            if (!facts && name == QLatin1String(field.name))
                facts = FieldFacts{field.kind, field.minimum, field.maximum, groupName(field)};
    });
    return facts;
}

} // namespace binding
