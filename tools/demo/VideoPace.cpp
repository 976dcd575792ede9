#include "VideoPace.h"

#include <algorithm>
#include <cmath>

namespace {

// A recorded clock is a sum of steps: a pass meant to begin exactly on a video frame may come out a rounding
// error before or after it. This much of a frame counts as on it.
constexpr double OnTheFrame = 1e-6;

} // namespace

VideoPace::VideoPace(const std::vector<double>& clocks, double framesPerSecond) : rate(framesPerSecond)
{
    if (clocks.empty())
        return;
    for (double clock : clocks) {
        const double frame = std::ceil((clock - clocks.front()) * rate - OnTheFrame);
        // A clock that went back would begin a pass before the one before it: it keeps the same frame.
        starts.push_back(std::max(starts.empty() ? 0 : starts.back(), static_cast<std::size_t>(std::max(0.0, frame))));
    }
    starts.push_back(starts.back() + 1);
}

std::size_t VideoPace::framesOf(std::size_t pass) const
{
    return pass >= 1 && pass < starts.size() ? starts[pass] - starts[pass - 1] : 0;
}

std::size_t VideoPace::firstFrame(std::size_t pass) const
{
    if (starts.empty())
        return 0;
    return starts[std::min(pass == 0 ? 0 : pass - 1, starts.size() - 1)];
}
