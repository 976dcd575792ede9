/*
 * Empties both per-frame time lists of every entry read from one result file and writes the rest
 * to another; a reason from either step becomes the error line.
 */
#include "TrimRun.h"

#include "results/ResultFile.h"

#include <ostream>

int TrimRun::run(const std::string& in, const std::string& out, std::ostream& errors)
{
    ResultFile file;
    std::string refused = ResultFile::read(in, file);
    if (refused.empty()) {
        for (ResultEntry& entry : file.entries) {
            entry.frameTimes.clear();
            entry.gpuFrameTimes.clear();
        }
        refused = file.write(out);
    }
    if (refused.empty())
        return Done;
    errors << "dunmor-bench: " << refused << std::endl;
    return BadInput;
}
