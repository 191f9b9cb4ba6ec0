#pragma once
// Settings whose every text is as long as the file can hold it: 32,767
// full-width characters, 65,534 bytes in Shift_JIS.

#include "settings/settings_fields.h"
#include "settings/settings_records.h"

inline settings::Settings maximalTextSettings()
{
    settings::Settings s = settings::firstRunSettings(QDate(2026, 12, 20), QPoint(13500, 9000));
    const QString longest(32767, QChar(u'駅'));
    settings::forEachRecord(s, [&longest](auto &rec) {
        using R = std::remove_cvref_t<decltype(rec)>;
        for (const settings::Field<R> &field : settings::record<R>().fields)
            std::visit(
                [&](auto member) {
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(rec.*member)>, QString>)
                        rec.*member = longest;
                },
                field.member);
    });
    return s;
}
