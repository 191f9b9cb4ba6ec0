#pragma once
// Hash maps keyed by the bytes of an id, looked up by a view of a field
// without copying it. Ids are short, so a byte-wise hash is the cheap one.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gtfs {

struct ByteKeyHash {
    using is_transparent = void;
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
    int find(QByteArrayView id) const;
    int size() const { return int(ids_.size()); }

private:
    size_t slotOf(QByteArrayView id) const;
    void grow();

    std::vector<QByteArray> ids_;
    std::vector<int> slots_ = std::vector<int>(16, -1);  // numbers, -1 where free
};

template <typename T>
using ByteKeyMap = std::unordered_map<std::string, T, ByteKeyHash, std::equal_to<>>;

inline std::string_view byteKey(QByteArrayView bytes)
{
    return {bytes.data(), size_t(bytes.size())};
}

} // namespace gtfs
