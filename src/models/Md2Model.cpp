#include "models/Md2Model.h"

// Placeholder: the model reader lands with the model work.
std::size_t FrameMesh::memoryBytes() const { return 0; }
std::size_t Md2Model::memoryBytes() const { return 0; }
