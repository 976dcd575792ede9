#pragma once

#include "DrawPath.h"
#include "results/ResultEntry.h"

#include <cstddef>

struct Game;

// The memory that each way of drawing holds for the models of one level.
struct PathMemory {
    std::size_t meshBytes = 0;        // CPU side: Md2Model::memoryBytes of every model (file blocks, frame meshes)
    std::size_t frameBufferBytes = 0; // mode 3: three buffer objects per key frame
    std::size_t displayListBytes = 0; // mode 4, an estimate: see estimateDisplayLists
    std::size_t referenceBytes = 0;   // the reference paths' buffers (indexed and shader share the layout)

    // What the path holds: the CPU-side meshes that modes 1 to 4 draw or were built from, the bytes in buffer
    // objects, the display lists. Mode 5 draws no model; the reference paths keep no CPU mesh of their own.
    PathMemoryBytes heldBy(DrawPath path) const;

    // How much the process's resident memory grows while a second copy of every model's display lists is
    // compiled the way the game compiles its own (then deleted again): the driver keeps that memory for the
    // lists, and GL reports none of it.
    static std::size_t estimateDisplayLists(const Game& game);
};
