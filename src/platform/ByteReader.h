#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Reads little-endian fields from a byte buffer that it knows the end of.
// Every read checks the bytes that remain; a read past the end fails and reads nothing.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : data(bytes.data()), size(bytes.size()) {}

    std::size_t position() const { return offset; }
    std::size_t remaining() const { return size - offset; }
    std::size_t length() const { return size; }

    // Moves to an absolute offset; fails (and stays) when the offset lies beyond the end.
    bool seek(std::size_t to);
    // True when count records of recordSize bytes fit between offset and the end, without overflow.
    bool fits(std::size_t at, std::size_t count, std::size_t recordSize) const;

    bool u8(std::uint8_t& out);
    bool u16(std::uint16_t& out);
    bool i16(std::int16_t& out);
    bool i32(std::int32_t& out);
    bool u32(std::uint32_t& out);
    bool f32(float& out);
    bool f64(double& out);
    bool bytes(std::uint8_t* out, std::size_t count);
    bool skip(std::size_t count);

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset = 0;
};
