#include "platform/Random.h"

#include <array>

namespace {

constexpr int Words = 31;        // words of state
constexpr int ShortLag = 3;      // a draw adds the word ShortLag places behind the newest to the oldest
constexpr int WarmUpDraws = 310; // draws thrown away after seeding, so that the seed's pattern is gone

struct State {
    std::array<std::uint32_t, Words> words{};
    int front = ShortLag; // the word that takes the sum and gives the draw
    int rear = 0;         // the word added to it
};

// 16807 x word modulo 2^31 - 1, without overflowing 31 bits (Schrage's method). A negative result is lifted
// once by the modulus, also for the negative words that seeds of 2^31 and above start with.
std::int64_t nextSeedWord(std::int64_t word)
{
    const std::int64_t high = word / 127773;
    const std::int64_t low = word % 127773;
    word = 16807 * low - 2836 * high;
    return word < 0 ? word + 2147483647 : word;
}

int drawFrom(State& state)
{
    const std::uint32_t sum = state.words[state.front] + state.words[state.rear];
    state.words[state.front] = sum;
    state.front = (state.front + 1) % Words;
    state.rear = (state.rear + 1) % Words;
    // The lowest bit of the sum is the least random one; it is dropped.
    return static_cast<int>(sum >> 1);
}

State seeded(unsigned seed)
{
    if (seed == 0)
        seed = 1;
    State state;
    state.words[0] = seed;
    // The sequence runs on the seed read as a signed 32-bit word: seeds of 2^31 and above start it negative.
    std::int64_t word = static_cast<std::int32_t>(seed);
    for (int i = 1; i < Words; ++i) {
        word = nextSeedWord(word);
        state.words[i] = static_cast<std::uint32_t>(word);
    }
    for (int i = 0; i < WarmUpDraws; ++i)
        drawFrom(state);
    return state;
}

// A program that never seeds draws the sequence of seed 1.
State state = seeded(1);

} // namespace

void Random::seed(unsigned seed)
{
    state = seeded(seed);
}

int Random::draw()
{
    return drawFrom(state);
}
