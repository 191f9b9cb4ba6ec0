#pragma once
// Ids numbered by their bytes, looked up by a view of a field without
// copying it. Ids are short, so a byte-wise hash and comparison are the
// cheap ones.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <string_view>
#include <vector>

namespace gtfs {

// Whether two ids are the same bytes. Compared here rather than by Qt's
// operator, which calls out of line twice for the few bytes of an id.
inline bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.data()[i] != b.data()[i])
            return false;
    return true;
}

inline std::string_view byteKey(QByteArrayView bytes)
{
    return {bytes.data(), size_t(bytes.size())};
}

// A view as a key of a Qt container, without a copy of its bytes; it must
// not outlive them.
inline QByteArray asKey(QByteArrayView bytes)
{
    return QByteArray::fromRawData(bytes.data(), bytes.size());
}

struct ByteKeyHash {
    size_t operator()(std::string_view bytes) const noexcept
    {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const char c : bytes)
            hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
        return size_t(hash);
    }
};

// Ids numbered from 0 in the order they come, for the lookups of every row
// of a long file: open addressing in a table of a power of two, at most
// half full.
class IdNumbers {
public:
    // The id's number, given the next one when it is new.
    int add(QByteArrayView id);
    // The id's number, or -1.
    int find(QByteArrayView id) const { return slots_[slotOf(id)]; }
    int size() const { return int(ids_.size()); }
    // The id of a number, sharing its bytes: a copy allocates nothing.
    const QByteArray &id(int number) const { return ids_[size_t(number)]; }

private:
    // The slot of the id, or the free one where it would go. In the header,
    // so that the lookup of every row is made in line.
    size_t slotOf(QByteArrayView id) const
    {
        const size_t mask = slots_.size() - 1;
        // FNV's low bits follow only the low bits of the bytes; the slot takes
        // the high bits of a further multiplication.
        const std::uint64_t hash = std::uint64_t(ByteKeyHash()(byteKey(id))) * 0x9E3779B97F4A7C15ull;
        size_t slot = size_t(hash >> 40) & mask;
        while (slots_[slot] >= 0 && !sameBytes(ids_[size_t(slots_[slot])], id))
            slot = (slot + 1) & mask;
        return slot;
    }
    void grow();

    std::vector<QByteArray> ids_;
    std::vector<int> slots_ = std::vector<int>(16, -1);  // numbers, -1 where free
};


} // namespace gtfs
