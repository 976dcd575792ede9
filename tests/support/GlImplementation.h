#pragma once

#include <string>
#include <vector>

// The OpenGL implementations the tests run on, one row each: how a program that draws is pointed at it,
// what it must call itself, and how closely its pictures are held. A test program learns its row from
// DUNMOR_GL_IMPLEMENTATION (llvmpipe when that is unset); GlImplementationSession starts what the row needs.
struct GlImplementation {
    // Where the programs under test run: the Linux build, or the Windows build under Wine, whose GL layer
    // hands the calls to this system's libGL, so that the same variables choose the implementation.
    enum class System { Linux, Wine };

    // A file the implementation cannot start without, and the Debian package that installs it.
    struct Need {
        std::string path;
        std::string package;
    };

    // How a picture drawn here is compared with a reference picture (tests/gl/reference), which llvmpipe
    // drew: both are first blurred by `blurRadius` (0: compared as they are), and more than `maxPixels`
    // pixels with a channel further than `channelThreshold` off fail.
    struct PictureTolerance {
        int blurRadius = 0;
        int channelThreshold = 8;
        int maxPixels = 100;
    };

    std::string name;
    System system = System::Linux;
    // NAME=value entries for every program that draws.
    std::vector<std::string> environment;
    // A runtime folder of its own (XDG_RUNTIME_DIR, mode 0700), without which the Vulkan window code under
    // zink complains on standard error.
    bool ownRuntimeFolder = false;
    // Draws through virgl's server, which renders for its clients in a process of its own.
    bool virglServer = false;
    static constexpr const char* VirglServerProgram = "/usr/bin/virgl_test_server";
    // What GL_RENDERER starts with. A driver that cannot start often hands over to another one without a
    // word; the renderer is how a test knows.
    std::string renderer;
    std::vector<Need> needs;
    // Pixels a frame of the shipped demo may differ from mode 1's in another mode: llvmpipe rasterizes the
    // small figure a pool mirrors with other rounding from mode to mode; everywhere else the modes draw
    // the same bits.
    int mirrorPixels = 0;
    PictureTolerance pictures;
    // Too slow for the long runs: replays and the bench's comparisons take a short stretch of the demo.
    bool shortRuns = false;

    // Every row, the default (llvmpipe) first.
    static const std::vector<GlImplementation>& all();
    // The row of that name, or nullptr.
    static const GlImplementation* named(const std::string& name);
    // The row DUNMOR_GL_IMPLEMENTATION names, the first row when it is unset; throws std::runtime_error
    // naming the rows when it names none of them.
    static const GlImplementation& current();

    // True when a renderer string is this implementation's.
    bool reports(const std::string& rendererString) const;
    // The first need whose file is missing, as one line naming its package; empty when none is.
    std::string missingNeed() const;
};
