/*
 * Reads the header field by field in a short-circuit chain, so a failed read ends it and struct
 * padding plays no part.
 */
#include "textures/TgaHeader.h"

#include "platform/ByteReader.h"

bool TgaHeader::read(ByteReader& in)
{
    return in.u8(idLength) && in.u8(colourMapType) && in.u8(imageType) && in.i16(colourMapFirst) &&
           in.i16(colourMapLength) && in.u8(colourMapEntrySize) && in.i16(xOrigin) && in.i16(yOrigin) &&
           in.i16(width) && in.i16(height) && in.u8(bitsPerPixel) && in.u8(imageDescriptor);
}
