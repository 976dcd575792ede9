// dunmor-picture-diff: compares two pictures of the same frame pixel by pixel.
//
//   dunmor-picture-diff EXPECTED.png ACTUAL.png [MAP.png]
//
// Prints one line: "N pixels differ (largest channel difference D) in columns L-R, rows T-B" (rows from the
// top), or "identical". With MAP.png it also writes the map of the differences: the expected picture dimmed,
// changed pixels in red. Exit status: 0 identical, 1 different, 2 a bad command line or a file that cannot be
// read or written.
#include "pictures/PictureDifference.h"
#include "pictures/PngFile.h"

#include <iostream>
#include <optional>
#include <string>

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
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: dunmor-picture-diff EXPECTED.png ACTUAL.png [MAP.png]" << std::endl;
        return BadInput;
    }
    const std::optional<Screenshot> expected = readPicture(argv[1]);
    const std::optional<Screenshot> actual = readPicture(argv[2]);
    if (!expected || !actual)
        return BadInput;
    // Threshold 0: every changed pixel differs, and the map paints them all red.
    const PictureDifference difference = PictureDifference::between(*expected, *actual, 0);
    std::cout << describe(difference) << std::endl;
    if (argc == 4 && difference.sameSize) {
        PngFile map(argv[3]);
        if (!map.write(difference.map)) {
            std::cerr << "dunmor-picture-diff: " << map.error() << std::endl;
            return BadInput;
        }
    }
    return difference.sameSize && difference.changedPixels == 0 ? Identical : Different;
}
