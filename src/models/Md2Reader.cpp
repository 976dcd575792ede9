#include "models/Md2Reader.h"

// Placeholder: the model reader lands with the model work.
std::unique_ptr<Md2Model> Md2Reader::read(const std::string&, bool) { return nullptr; }
std::string Md2Reader::parse(const std::vector<std::uint8_t>&, Md2Model&, bool& headerOk)
{
    headerOk = false;
    return "not implemented";
}
