#pragma once

#include "platform/Gl.h"

// Owns one GL texture name; deletes it with itself. Move-only.
class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture() { reset(); }
    GlTexture(GlTexture&& other) noexcept : name(other.name) { other.name = 0; }
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Generates a fresh name (releasing any held one).
    static GlTexture generate();
    void reset();
    GLuint get() const { return name; }
    explicit operator bool() const { return name != 0; }

private:
    GLuint name = 0;
};
