#pragma once

#include "platform/Random.h"

// The draw that follows `skip` draws after Random::seed(seed): what the code under test will draw when
// it is started on that seed, worked out before it runs.
inline int drawAfter(unsigned seed, int skip)
{
    Random::seed(seed);
    for (int i = 0; i < skip; ++i)
        Random::draw();
    return Random::draw();
}
