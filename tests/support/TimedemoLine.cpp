#include "support/TimedemoLine.h"

#include <string>

std::regex TimedemoLine::held(std::size_t frames, bool gpuTimes)
{
    // A CPU time of 0.0 ms would be a clock that did not run.
    const std::string cpu = R"(CPU (?:[1-9]\d*\.\d|0\.[1-9]) ms a frame on average)";
    return std::regex("^" + std::to_string(frames) +
                      R"( frames \d+\.\d seconds \d+\.\d fps \(median \d+\.\d ms, p95 \d+\.\d ms\))"
                      R"(, 1 % low \d+\.\d fps, 0\.1 % low \d+\.\d fps)" +
                      (gpuTimes ? R"(; GPU \d+\.\d ms and )" + cpu : "; " + cpu + " \\(no GPU times\\)") +
                      R"((?:; software rasterizer: says nothing of a graphics card)?; timing checks hold$)");
}
