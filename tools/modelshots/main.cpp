// Renders every model of a staged Models folder with the game's own reader and renderer and writes one
// PNG screenshot per model, then prints how much memory the loaded models take.
//
//   dunmor-modelshots STAGE OUTPUT [MODE]   (MODE: render mode 1-5, default 4; --help says the same)
//
// Runs on the display in $DISPLAY (for example under dunmor-xrun). The stage directory is the one holding
// Models and Textures (build/stage after a build).
#include "models/ModelSet.h"
#include "options/CommandLine.h"
#include "pictures/PngFile.h"
#include "pictures/Screenshot.h"
#include "platform/Gl.h"
#include "platform/Window.h"
#include "render/GlObjectCounts.h"

#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int ShotSize = 480;
// What one key frame took with arrays of a fixed 10000-corner capacity: positions 12, texture
// coordinates 8, normals 12, vertex indices 4 and normal sums 12 bytes per entry.
constexpr std::size_t FixedFrameMeshBytes = 10000u * (12u + 8u + 12u + 4u + 12u);

struct Bounds {
    Vec3 low{1e30f, 1e30f, 1e30f};
    Vec3 high{-1e30f, -1e30f, -1e30f};
    bool empty = true;
};

Bounds boundsOf(const FrameMesh& mesh)
{
    Bounds b;
    for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
        const float p[3] = {mesh.positions[i], mesh.positions[i + 1], mesh.positions[i + 2]};
        b.low = Vec3(std::min(b.low.x, p[0]), std::min(b.low.y, p[1]), std::min(b.low.z, p[2]));
        b.high = Vec3(std::max(b.high.x, p[0]), std::max(b.high.y, p[1]), std::max(b.high.z, p[2]));
        b.empty = false;
    }
    return b;
}

// Looks at the model's first key frame from the front (+z, where a model faces at yaw 0), a little
// from above and to the side, far enough for the whole box to fit the 45-degree view.
void frameView(const Bounds& b)
{
    const Vec3 centre((b.low.x + b.high.x) / 2, (b.low.y + b.high.y) / 2, (b.low.z + b.high.z) / 2);
    const float dx = b.high.x - b.low.x;
    const float dy = b.high.y - b.low.y;
    const float dz = b.high.z - b.low.z;
    const float radius = std::max(1.0f, 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz));
    const float distance = radius * 2.8f;
    Vec3 eye(0.45f, 0.5f, 1.0f);
    eye.normalize();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1.0, distance / 20.0, distance * 3.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(centre.x + eye.x * distance, centre.y + eye.y * distance, centre.z + eye.z * distance, centre.x,
              centre.y, centre.z, 0.0, 1.0, 0.0);
    const GLfloat light[] = {0.45f, 0.8f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
}

void setUpGl()
{
    glViewport(0, 0, ShotSize, ShotSize);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glClearColor(0.18f, 0.2f, 0.25f, 1.0f);
}

std::vector<std::string> modelNames(const fs::path& models)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(models)) {
        if (entry.path().extension() == ".md2")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Totals {
    int models = 0;
    std::size_t modelBytes = 0;
    std::size_t fixedBytes = 0;
    std::int64_t bufferBytes = 0;
};

// Loads, draws and photographs one model; adds its memory figures to the totals.
void shoot(const std::string& name, const fs::path& outDir, RenderMode mode, Window& window, Totals& totals)
{
    const std::int64_t buffersBefore = GlObjectCounts::live().bufferBytes;
    ModelSet set;
    set.load(name, true);
    Md2Model* model = set.model(0);
    if (model == nullptr || model->frameMeshes.empty()) {
        std::cout << "  not loaded: no screenshot" << std::endl;
        return;
    }
    const std::int64_t bufferBytes = GlObjectCounts::live().bufferBytes - buffersBefore;
    std::size_t meshBytes = 0;
    for (const FrameMesh& mesh : model->frameMeshes)
        meshBytes += mesh.memoryBytes() + sizeof(FrameMesh);
    const std::size_t modelBytes = model->memoryBytes();
    const std::size_t fixedMeshBytes = model->frameMeshes.size() * (FixedFrameMeshBytes + sizeof(FrameMesh));
    const std::size_t fixedBytes = modelBytes - meshBytes + fixedMeshBytes;
    ++totals.models;
    totals.modelBytes += modelBytes;
    totals.fixedBytes += fixedBytes;
    totals.bufferBytes += bufferBytes;

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frameView(boundsOf(model->frameMeshes[0]));
    set.bindSkin(0);
    const DrawStats stats = set.draw(0, 0.0f, 0.0f, 0.0f, 0.0f, mode);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFinish();
    const fs::path shot = outDir / (name + ".png");
    const bool saved = PngFile(shot.string()).write(Screenshot::capture(0, 0, ShotSize, ShotSize));
    window.swapBuffers();
    std::printf("  %d frames, %d triangles drawn, model %zu bytes (fixed arrays: %zu), buffers %lld bytes -> %s%s\n",
                model->frameCount, stats.triangles, modelBytes, fixedBytes, static_cast<long long>(bufferBytes),
                shot.string().c_str(), saved ? "" : " (NOT WRITTEN)");
    std::fflush(stdout);
}

struct Options {
    std::string stage;
    std::string output;
    int mode = static_cast<int>(RenderMode::DisplayLists);
};

CommandLine modelshotsCommandLine(Options& options)
{
    CommandLine line("dunmor-modelshots", "Draws every model of STAGE/Models with the game's renderer into one PNG "
                                          "file each in OUTPUT, and\nprints the memory the models take.");
    CLI::App& app = line.app();
    app.add_option("STAGE", options.stage, "the stage directory (build/stage after a build)")->required()->type_name("");
    app.add_option("OUTPUT", options.output, "the folder for the pictures (made when missing)")
        ->required()
        ->type_name("");
    CommandLine::value(app, "MODE", "", "the render mode, 1 to 5 (default " + std::to_string(options.mode) + ")",
                       "a render mode from 1 to 5", [&options](const std::string& text) {
                           const std::optional<long> mode = CommandLine::wholeNumber(text, 1, 5);
                           options.mode = static_cast<int>(mode.value_or(0));
                           return mode.has_value();
                       });
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    CommandLine line = modelshotsCommandLine(options);
    const CommandLine::Outcome outcome = line.read(argc, argv);
    if (outcome != CommandLine::Outcome::Run)
        return line.stop(outcome, std::cout, std::cerr);
    const fs::path stage = fs::absolute(options.stage);
    const fs::path outDir = fs::absolute(options.output);
    const int modeNumber = options.mode;
    const fs::path models = stage / "Models";
    if (!fs::is_directory(models)) {
        std::fprintf(stderr, "no Models folder in %s\n", stage.string().c_str());
        return 1;
    }
    fs::create_directories(outDir);
    const std::vector<std::string> names = modelNames(models);
    // The game finds its data at ../Models and ../Textures; the Models folder itself is one such place.
    fs::current_path(models);

    if (!Window::initLibrary()) {
        std::fprintf(stderr, "window library failed to start (is DISPLAY set?)\n");
        return 1;
    }
    int status = 0;
    {
        Window window;
        if (!window.open(ShotSize, ShotSize, 24)) {
            std::fprintf(stderr, "could not open a GL window\n");
            status = 1;
        } else {
            setUpGl();
            Totals totals;
            for (const std::string& name : names)
                shoot(name, outDir, static_cast<RenderMode>(modeNumber), window, totals);
            std::printf("%d models: %zu bytes of model data (%zu with fixed 10000-corner arrays), "
                        "%lld bytes in buffer objects\n",
                        totals.models, totals.modelBytes, totals.fixedBytes,
                        static_cast<long long>(totals.bufferBytes));
        }
        window.close();
    }
    Window::terminateLibrary();
    return status;
}
