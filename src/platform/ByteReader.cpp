/*
 * Decodes fields by assembling bytes with shifts, so integers come out alike on hosts of either
 * byte order. Signed and floating-point reads go through the unsigned ones. The offset never
 * exceeds the size, which keeps remaining() from wrapping, and a failed call leaves it in place.
 */
#include "platform/ByteReader.h"

#include <cstring>

bool ByteReader::seek(std::size_t to)
{
    if (to > size)
        return false;
    offset = to;
    return true;
}

bool ByteReader::fits(std::size_t at, std::size_t count, std::size_t recordSize) const
{
    if (at > size)
        return false;
    // Dividing the space left avoids overflow in count * recordSize: with 80 bytes left and
    // records of 12, 80 / 12 gives 6, so 7 are refused.
    if (recordSize != 0 && count > (size - at) / recordSize)
        return false;
    return true;
}

bool ByteReader::u8(std::uint8_t& out)
{
    if (remaining() < 1)
        return false;
    out = data[offset++];
    return true;
}

bool ByteReader::u16(std::uint16_t& out)
{
    if (remaining() < 2)
        return false;
    out = static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
    offset += 2;
    return true;
}

bool ByteReader::i16(std::int16_t& out)
{
    std::uint16_t raw;
    if (!u16(raw))
        return false;
    out = static_cast<std::int16_t>(raw);
    return true;
}

bool ByteReader::u32(std::uint32_t& out)
{
    if (remaining() < 4)
        return false;
    // Widened before shifting, since a byte promoted to int could reach the sign bit at << 24.
    out = static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1]) << 8 |
          static_cast<std::uint32_t>(data[offset + 2]) << 16 | static_cast<std::uint32_t>(data[offset + 3]) << 24;
    offset += 4;
    return true;
}

bool ByteReader::i32(std::int32_t& out)
{
    std::uint32_t raw;
    if (!u32(raw))
        return false;
    out = static_cast<std::int32_t>(raw);
    return true;
}

bool ByteReader::f32(float& out)
{
    std::int32_t raw;
    if (!i32(raw))
        return false;
    std::memcpy(&out, &raw, sizeof out);
    return true;
}

bool ByteReader::f64(double& out)
{
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    // Checked for both halves at once, so a short buffer does not consume the low one.
    if (remaining() < 8)
        return false;
    u32(low);
    u32(high);
    const std::uint64_t raw = static_cast<std::uint64_t>(high) << 32 | low;
    std::memcpy(&out, &raw, sizeof out);
    return true;
}

bool ByteReader::bytes(std::uint8_t* out, std::size_t count)
{
    if (remaining() < count)
        return false;
    // memcpy must not get a null pointer, even for zero bytes.
    if (count != 0)
        std::memcpy(out, data + offset, count);
    offset += count;
    return true;
}

bool ByteReader::skip(std::size_t count)
{
    if (remaining() < count)
        return false;
    offset += count;
    return true;
}
