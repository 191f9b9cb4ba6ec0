/*
 * Adds ids to the hash table and doubles it as it fills.
 */
#include "gtfs/byte_keys.h"

namespace gtfs {

int IdNumbers::add(QByteArrayView id)
{
    size_t slot = slotOf(id);
    if (slots_[slot] >= 0)
        return slots_[slot];
    // The ninth id makes 18 > 16, so the table grows; slots depend on its size, hence the second
    // lookup.
    if (2 * (ids_.size() + 1) > slots_.size()) {
        grow();
        slot = slotOf(id);
    }
    slots_[slot] = int(ids_.size());
    ids_.push_back(id.toByteArray());
    return slots_[slot];
}

void IdNumbers::grow()
{
    slots_.assign(slots_.size() * 2, -1);
    for (size_t i = 0; i < ids_.size(); ++i)
        slots_[slotOf(ids_[i])] = int(i);
}

} // namespace gtfs
