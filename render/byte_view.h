// Bounded little-endian reads from a block of bytes; a read that would leave the block fails instead.
#pragma once

#include <cstddef>
#include <cstdint>

struct ByteView {
    const uint8_t* data = nullptr;
    size_t size = 0;

    // True when [offset, offset + length) lies inside the block; written so that no sum can overflow.
    bool Contains(uint64_t offset, uint64_t length) const { return offset <= size && length <= size - offset; }

    // The part [offset, offset + length); the caller checks Contains first.
    ByteView Slice(size_t offset, size_t length) const { return ByteView{data + offset, length}; }

    bool ReadU16(uint64_t offset, uint16_t* value) const {
        if (!Contains(offset, 2)) {
            return false;
        }
        *value = static_cast<uint16_t>(data[offset] | data[offset + 1] << 8);
        return true;
    }

    bool ReadU32(uint64_t offset, uint32_t* value) const {
        if (!Contains(offset, 4)) {
            return false;
        }
        *value = static_cast<uint32_t>(data[offset]) | static_cast<uint32_t>(data[offset + 1]) << 8 |
                 static_cast<uint32_t>(data[offset + 2]) << 16 | static_cast<uint32_t>(data[offset + 3]) << 24;
        return true;
    }
};
