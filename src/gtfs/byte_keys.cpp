#include "gtfs/byte_keys.h"

namespace gtfs {

// The slot of the id, or the free one where it would go.
size_t IdNumbers::slotOf(QByteArrayView id) const
{
    const size_t mask = slots_.size() - 1;
    // FNV's low bits follow only the low bits of the bytes; the slot takes
    // the high bits of a further multiplication.
    const std::uint64_t hash = std::uint64_t(ByteKeyHash()(byteKey(id))) * 0x9E3779B97F4A7C15ull;
    size_t slot = size_t(hash >> 40) & mask;
    while (slots_[slot] >= 0 && ids_[size_t(slots_[slot])] != id)
        slot = (slot + 1) & mask;
    return slot;
}

int IdNumbers::find(QByteArrayView id) const
{
    return slots_[slotOf(id)];
}

int IdNumbers::add(QByteArrayView id)
{
    size_t slot = slotOf(id);
    if (slots_[slot] >= 0)
        return slots_[slot];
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
