#pragma once

#include "platform/Gl.h"

// Owns a contiguous range of GL display list names; deletes them with itself. Move-only.
class GlDisplayLists {
public:
    GlDisplayLists() = default;
    ~GlDisplayLists() { reset(); }
    GlDisplayLists(GlDisplayLists&& other) noexcept : first(other.first), count(other.count) { other.first = other.count = 0; }
    GlDisplayLists& operator=(GlDisplayLists&& other) noexcept;
    GlDisplayLists(const GlDisplayLists&) = delete;
    GlDisplayLists& operator=(const GlDisplayLists&) = delete;

    // Generates `count` consecutive list names; an empty range when count is 0 or GL has none.
    static GlDisplayLists generate(GLsizei count);
    void reset();
    GLsizei size() const { return count; }
    // Name of list i of the range, or 0 outside it.
    GLuint operator[](GLsizei i) const { return (i >= 0 && i < count) ? first + static_cast<GLuint>(i) : 0; }

private:
    GLuint first = 0;
    GLsizei count = 0;
};
