#include "support/GlImplementation.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

const char* const DriverFolder = "/usr/lib/x86_64-linux-gnu/dri";

GlImplementation::Need mesaDriver(const std::string& file)
{
    return {std::string(DriverFolder) + "/" + file, "libgl1-mesa-dri"};
}

const GlImplementation::Need Lavapipe{"/usr/share/vulkan/icd.d/lvp_icd.x86_64.json", "mesa-vulkan-drivers"};
const GlImplementation::Need VirglServer{GlImplementation::VirglServerProgram, "virgl-server"};

// zink on lavapipe: GL on Mesa's Vulkan driver that runs on the processor. LIBGL_ALWAYS_SOFTWARE keeps the
// loader on the software path, where the override picks zink instead of llvmpipe.
const std::vector<std::string> ZinkEnvironment{"MESA_LOADER_DRIVER_OVERRIDE=zink", "LIBGL_ALWAYS_SOFTWARE=1"};

// softpipe filters textures with other rounding than llvmpipe, whose pictures the references are: nearly
// every textured pixel comes out a level or two apart, and a few hundred by up to about a hundred levels
// where a wall face is seen at a grazing angle (the pillar of castle level 2). Blurred over 7 x 7 pixels
// those stay within 3 levels, while light 0 a tenth dimmer still moves some 60 000 pixels by more than 4 and
// a missing torch over a thousand.
const GlImplementation::PictureTolerance BlurredForSoftpipe{3, 4, 100};

std::vector<GlImplementation> table()
{
    using System = GlImplementation::System;
    GlImplementation llvmpipe;
    llvmpipe.name = "llvmpipe";
    llvmpipe.renderer = "llvmpipe (LLVM ";
    llvmpipe.needs = {mesaDriver("swrast_dri.so")};
    // 383 pixels in frame 713 of the shipped demo, by up to 53 levels, the most seen.
    llvmpipe.mirrorPixels = 500;

    GlImplementation softpipe;
    softpipe.name = "softpipe";
    softpipe.environment = {"GALLIUM_DRIVER=softpipe"};
    softpipe.renderer = "softpipe";
    softpipe.needs = {mesaDriver("swrast_dri.so")};
    softpipe.pictures = BlurredForSoftpipe;
    softpipe.shortRuns = true;

    GlImplementation zink;
    zink.name = "zink";
    zink.environment = ZinkEnvironment;
    zink.ownRuntimeFolder = true;
    zink.renderer = "zink (llvmpipe (LLVM ";
    zink.needs = {mesaDriver("zink_dri.so"), Lavapipe};

    GlImplementation virgl;
    virgl.name = "virgl";
    virgl.environment = {"GALLIUM_DRIVER=virpipe"};
    virgl.virglServer = true;
    virgl.renderer = "virgl (LLVMPIPE (LLVM ";
    virgl.needs = {mesaDriver("swrast_dri.so"), VirglServer};

    GlImplementation wineLlvmpipe = llvmpipe;
    wineLlvmpipe.name = "wine-llvmpipe";
    wineLlvmpipe.system = System::Wine;

    GlImplementation wineZink = zink;
    wineZink.name = "wine-zink";
    wineZink.system = System::Wine;

    return {llvmpipe, softpipe, zink, virgl, wineLlvmpipe, wineZink};
}

} // namespace

const std::vector<GlImplementation>& GlImplementation::all()
{
    static const std::vector<GlImplementation> rows = table();
    return rows;
}

const GlImplementation* GlImplementation::named(const std::string& name)
{
    for (const GlImplementation& row : all())
        if (row.name == name)
            return &row;
    return nullptr;
}

const GlImplementation& GlImplementation::current()
{
    const char* chosen = std::getenv("DUNMOR_GL_IMPLEMENTATION");
    if (chosen == nullptr || *chosen == '\0')
        return all().front();
    if (const GlImplementation* row = named(chosen))
        return *row;
    std::string names;
    for (const GlImplementation& row : all())
        names += (names.empty() ? "" : ", ") + row.name;
    throw std::runtime_error(std::string("DUNMOR_GL_IMPLEMENTATION=") + chosen + " names no implementation (" +
                             names + ")");
}

bool GlImplementation::reports(const std::string& rendererString) const
{
    return rendererString.rfind(renderer, 0) == 0;
}

std::string GlImplementation::missingNeed() const
{
    for (const Need& need : needs) {
        std::error_code ignored;
        if (!std::filesystem::exists(need.path, ignored))
            return name + " cannot start: " + need.path + " is missing (install the Debian package " + need.package +
                   ", scripts/setup.sh test)";
    }
    return "";
}
