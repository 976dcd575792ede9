/*
 * Uploads, binds, moves and releases a GL array buffer, keeping the shared live counts of buffers
 * and bytes in step, with name 0 standing for a buffer that holds nothing.
 */
#include "render/GlBuffer.h"

#include "render/BufferObjects.h"
#include "render/GlObjectCounts.h"

GlBuffer& GlBuffer::operator=(GlBuffer&& other) noexcept
{
    if (this != &other) {
        reset();
        name = other.name;
        bytes = other.bytes;
        // With its name at 0 the source's destructor deletes nothing and leaves the counts alone.
        other.name = 0;
        other.bytes = 0;
    }
    return *this;
}

GlBuffer GlBuffer::upload(const void* data, std::size_t size)
{
    GlBuffer buffer;
    const BufferObjects& gl = BufferObjects::current();
    if (!gl.available())
        return buffer;
    gl.genBuffers(1, &buffer.name);
    if (buffer.name == 0)
        return buffer;
    gl.bindBuffer(GL_ARRAY_BUFFER_ARB, buffer.name);
    gl.bufferData(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(size), data, GL_STATIC_DRAW_ARB);
    // Kept so that reset() takes exactly this size off the byte count again.
    buffer.bytes = size;
    ++GlObjectCounts::live().buffers;
    GlObjectCounts::live().bufferBytes += static_cast<std::int64_t>(size);
    return buffer;
}

void GlBuffer::bind() const
{
    // An empty buffer binds name 0, which unbinds the array target.
    const BufferObjects& gl = BufferObjects::current();
    if (gl.available())
        gl.bindBuffer(GL_ARRAY_BUFFER_ARB, name);
}

void GlBuffer::reset()
{
    if (name != 0) {
        const BufferObjects& gl = BufferObjects::current();
        if (gl.available())
            gl.deleteBuffers(1, &name);
        --GlObjectCounts::live().buffers;
        GlObjectCounts::live().bufferBytes -= static_cast<std::int64_t>(bytes);
        name = 0;
        bytes = 0;
    }
}
