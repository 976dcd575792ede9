// dunmor-picture-diff: compares two pictures of the same frame pixel by pixel.
//
//   dunmor-picture-diff [--blur R] EXPECTED.png ACTUAL.png [MAP.png]
//
// With --blur both pictures are first box-blurred over (2R + 1) x (2R + 1) pixels, so that only differences
// an eye would see from a little way off remain. Prints one line: "N pixels differ (largest channel
// difference D) in columns L-R, rows T-B" (rows from the top), or "identical". With MAP.png it also writes the map of the differences: the expected picture dimmed,
// changed pixels in red. Exit status: 0 identical, 1 different, 2 a bad command line or a file that cannot be
// read or written.
#include "pictures/PictureDifference.h"
#include "pictures/PngFile.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Identical = 0;
constexpr int Different = 1;
constexpr int BadInput = 2;

std::optional<Screenshot> readPicture(const std::string& path)
{
    PngFile file(path);
    std::optional<Screenshot> picture = file.read();
    if (!picture)
        std::cerr << "dunmor-picture-diff: " << file.error() << std::endl;
    return picture;
}

std::string describe(const PictureDifference& difference)
{
    if (!difference.sameSize)
        return difference.summary();
    if (difference.changedPixels == 0)
        return "identical";
    const PictureDifference::Box& box = difference.changedBox;
    return std::to_string(difference.changedPixels) + " pixels differ (largest channel difference " +
           std::to_string(difference.largestDifference) + ") in columns " + std::to_string(box.left) + "-" +
           std::to_string(box.right) + ", rows " + std::to_string(box.top) + "-" + std::to_string(box.bottom);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    int blur = 0;
    if (args.size() >= 2 && args[0] == "--blur") {
        blur = std::atoi(args[1].c_str());
        args.erase(args.begin(), args.begin() + 2);
    }
    if ((args.size() != 2 && args.size() != 3) || blur < 0 || blur > 50) {
        std::cerr << "usage: dunmor-picture-diff [--blur R] EXPECTED.png ACTUAL.png [MAP.png]  (R from 0 to 50)"
                  << std::endl;
        return BadInput;
    }
    const std::optional<Screenshot> expected = readPicture(args[0]);
    const std::optional<Screenshot> actual = readPicture(args[1]);
    if (!expected || !actual)
        return BadInput;
    // Threshold 0: every changed pixel differs, and the map paints them all red.
    const PictureDifference difference = PictureDifference::between(expected->blurred(blur), actual->blurred(blur), 0);
    std::cout << describe(difference) << std::endl;
    if (args.size() == 3 && difference.sameSize) {
        PngFile map(args[2]);
        if (!map.write(difference.map)) {
            std::cerr << "dunmor-picture-diff: " << map.error() << std::endl;
            return BadInput;
        }
    }
    return difference.sameSize && difference.changedPixels == 0 ? Identical : Different;
}
