#pragma once

#include <cstdlib>

// The rand() value that follows `skip` draws after srand(seed): what the code under test will draw when
// it is started on that seed, worked out before it runs.
inline int drawAfter(unsigned seed, int skip)
{
    std::srand(seed);
    for (int i = 0; i < skip; ++i)
        std::rand();
    return std::rand();
}
