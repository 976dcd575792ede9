#pragma once

#include "platform/Gl.h"

#include <cstddef>

// Owns one GL array buffer object holding static data; deletes it with itself. Move-only.
class GlBuffer {
public:
    GlBuffer() = default;
    ~GlBuffer() { reset(); }
    GlBuffer(GlBuffer&& other) noexcept : name(other.name), bytes(other.bytes) { other.name = 0; other.bytes = 0; }
    GlBuffer& operator=(GlBuffer&& other) noexcept;
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    // Makes a buffer and uploads `size` bytes as static draw data; leaves it bound to the array target.
    // An empty buffer when the buffer-object entry points are missing.
    static GlBuffer upload(const void* data, std::size_t size);
    void bind() const;
    void reset();
    GLuint get() const { return name; }
    explicit operator bool() const { return name != 0; }

private:
    GLuint name = 0;
    std::size_t bytes = 0;
};
