#pragma once

#include <cstdint>
#include <cstring>

// A fixed stream of test inputs from a generator of the tests' own (xorshift), so that no library generator
// is disturbed and every system draws the same inputs.
class FixedInputs {
public:
    std::uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // A double evenly between `from` and `to`.
    double between(double from, double to)
    {
        return from + (to - from) * static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t state = 88172645463325252ull;
};

// The bit pattern of a float or a double.
template <typename T>
std::uint64_t bitsOf(T value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return bits;
}
