// dunmor-picture-diff: compares two pictures of the same frame pixel by pixel.
//
//   dunmor-picture-diff [--blur R] EXPECTED.png ACTUAL.png [MAP.png]
//
// With --blur both pictures are first box-blurred over (2R + 1) x (2R + 1) pixels, so that only differences
// an eye would see from a little way off remain. Prints one line: "N pixels differ (largest channel
// difference D) in columns L-R, rows T-B" (rows from the top), or "identical". With MAP.png it also writes the map of the differences: the expected picture dimmed,
// changed pixels in red. Exit status: 0 identical, 1 different, 2 a bad command line or a file that cannot be
// read or written. --help lists the options.
#include "options/CommandLine.h"
#include "pictures/PictureDifference.h"
#include "pictures/PngFile.h"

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

constexpr int MaxBlur = 50;

struct Options {
    int blur = 0;
    std::string expected;
    std::string actual;
    std::string map; // empty: no map
};

CommandLine pictureDiffCommandLine(Options& options)
{
    CommandLine line("dunmor-picture-diff", "Compares two pictures of the same frame pixel by pixel and prints one "
                                            "line: what differs, or\n\"identical\".");
    CLI::App& app = line.app();
    app.add_option("EXPECTED.png", options.expected, "the picture as it should be")->required()->type_name("");
    app.add_option("ACTUAL.png", options.actual, "the picture as it is")->required()->type_name("");
    app.add_option("MAP.png", options.map, "where to write the map of the differences")->type_name("");
    CommandLine::number(app, "--blur", options.blur, 0, MaxBlur,
                        "box-blur both pictures over (2R + 1) x (2R + 1) pixels first")
        ->type_name("R");
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    CommandLine line = pictureDiffCommandLine(options);
    const CommandLine::Outcome outcome = line.read(argc, argv);
    if (outcome != CommandLine::Outcome::Run)
        return line.stop(outcome, std::cout, std::cerr);
    const std::optional<Screenshot> expected = readPicture(options.expected);
    const std::optional<Screenshot> actual = readPicture(options.actual);
    if (!expected || !actual)
        return BadInput;
    // Threshold 0: every changed pixel differs, and the map paints them all red.
    const PictureDifference difference =
        PictureDifference::between(expected->blurred(options.blur), actual->blurred(options.blur), 0);
    std::cout << describe(difference) << std::endl;
    if (!options.map.empty() && difference.sameSize) {
        PngFile map(options.map);
        if (!map.write(difference.map)) {
            std::cerr << "dunmor-picture-diff: " << map.error() << std::endl;
            return BadInput;
        }
    }
    return difference.sameSize && difference.changedPixels == 0 ? Identical : Different;
}
