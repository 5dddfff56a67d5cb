#pragma once
// Serializable 16-, 32- and 64-bit numbers stored as bytes with their byte order, so a value saved
// on a device of one byte order reads back the same on a device of the other.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Tallowpine::Util {

template <class T>
class ByteOrderNumber {
public:
    ByteOrderNumber() : ByteOrderNumber(T{0}) {}
    ByteOrderNumber(T value) : _bytes(sizeof(T)), _endianness(IsLittleEndianDevice()) {  // NOLINT: from the value
        std::memcpy(_bytes.data(), &value, sizeof(T));
    }
    // Bytes as a save holds them, e.g. written on another device.
    ByteOrderNumber(std::vector<std::uint8_t> bytes, bool littleEndian)
        : _bytes(std::move(bytes)), _endianness(littleEndian) {}

    operator T() const {  // NOLINT: reads as the value
        std::array<std::uint8_t, sizeof(T)> raw{};
        std::copy_n(_bytes.begin(), std::min(_bytes.size(), sizeof(T)), raw.begin());
        if (_endianness != IsLittleEndianDevice()) std::reverse(raw.begin(), raw.end());
        T value;
        std::memcpy(&value, raw.data(), sizeof(T));
        return value;
    }

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    bool littleEndian() const { return _endianness; }

    static bool IsLittleEndianDevice() { return std::endian::native == std::endian::little; }

private:
    std::vector<std::uint8_t> _bytes;
    bool _endianness;  // true when _bytes is little-endian
};

using Int16S = ByteOrderNumber<std::int16_t>;
using UInt16S = ByteOrderNumber<std::uint16_t>;
using UInt32S = ByteOrderNumber<std::uint32_t>;
using Int64S = ByteOrderNumber<std::int64_t>;
using UInt64S = ByteOrderNumber<std::uint64_t>;

}  // namespace Tallowpine::Util
