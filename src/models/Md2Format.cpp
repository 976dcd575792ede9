/*
 * Reads the header's seventeen fields one after another in file order.
 */
#include "models/Md2Format.h"

#include "platform/ByteReader.h"

bool Md2Header::read(ByteReader& in)
{
    // This order is the file layout: swapping two entries would put the wrong values into both
    // fields.
    std::int32_t* fields[] = {&identifier, &version, &skinWidth, &skinHeight, &frameSize, &skinCount,
                              &vertexCount, &texCoordCount, &triangleCount, &commandCount, &frameCount,
                              &skinOffset, &texCoordOffset, &triangleOffset, &frameOffset, &commandOffset,
                              &endOffset};
    for (std::int32_t* field : fields) {
        if (!in.i32(*field))
            return false;
    }
    return true;
}
