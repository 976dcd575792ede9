#include "effects/HealingPool.h"
#include "effects/PoolList.h"
#include "pictures/Screenshot.h"
#include "platform/Clock.h"
#include "platform/Gl.h"
#include "render/Camera.h"
#include "render/Frustum.h"
#include "render/GlFramebuffer.h"
#include "render/GlObjectCounts.h"
#include "support/GlContext.h"
#include "support/Stage.h"
#include "support/TempDir.h"
#include "support/TexturePixels.h"
#include "textures/TextureSet.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int Size = HealingPool::ReflectionSize;
const Vec3 PoolCell(300.0f, 0.0f, 500.0f);

struct Rgb {
    int r, g, b;
};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};

bool near(const std::uint8_t* p, Rgb c)
{
    auto close = [](int a, int b) { return a - b < 24 && b - a < 24; };
    return close(p[0], c.r) && close(p[1], c.g) && close(p[2], c.b);
}

// A one-colour 4 x 4 texture without mipmaps.
GlTexture solidTexture(Rgb c)
{
    GlTexture texture = GlTexture::generate();
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 16; ++i)
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                     static_cast<std::uint8_t>(c.b)});
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// RGB rows of the reflection texture, bottom row first.
std::vector<std::uint8_t> readReflection(const HealingPool& pool)
{
    return TexturePixels::read(pool.reflectionTexture.get(), GL_RGB, 3).bytes;
}

int countNear(const std::vector<std::uint8_t>& rgb, Rgb c)
{
    int count = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        count += near(&rgb[i], c) ? 1 : 0;
    return count;
}

// Mean column of the pixels near the colour, or -1.
double meanColumn(const std::vector<std::uint8_t>& rgb, Rgb c)
{
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < Size * Size; ++i) {
        if (near(&rgb[static_cast<std::size_t>(i) * 3], c)) {
            sum += i % Size;
            ++count;
        }
    }
    return count == 0 ? -1.0 : sum / count;
}

// Axis-aligned rectangle with both windings, so that face culling cannot hide it.
void rectangle(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c,
               const std::array<float, 3>& d)
{
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBegin(GL_QUADS);
    for (const auto* v : {&a, &b, &c, &d})
        glVertex3f((*v)[0], (*v)[1], (*v)[2]);
    glEnd();
    glEnable(GL_CULL_FACE);
}

// Figures that draw nothing and report `stats`, counting how often they were drawn and counted.
struct FixedFigures {
    DrawStats stats;
    int draws = 0;
    int counts = 0;

    ReflectedFigures handed()
    {
        return ReflectedFigures{[this] { ++draws; return stats; }, [this] { ++counts; return stats; }};
    }
};

// Pools started in an empty stage (no ceiling.tga beside it) under a frozen clock, with a red ceiling
// texture put in place of whatever the loader gave.
class HealingPoolRender : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        Clock::freezeAt(100.0);
        camera.orbitOffset = Vec3(-250.0f, 0.0f, 0.0f); // the angle-270 camera: it stands on the -x side
    }
    void TearDown() override
    {
        Clock::release();
        GlContext::resetState();
    }

    void paintCeiling(HealingPool& pool, Rgb colour)
    {
        pool.ceilingTextures->names.clear();
        pool.ceilingTextures->names.push_back(solidTexture(colour));
    }

    Stage stage;
    ScopedWorkDir inBin{stage.bin()};
    Camera camera;
};

TEST_F(HealingPoolRender, InitMakesAnRgbTextureOfTwoFiftySixSquare)
{
    HealingPool pool;
    pool.init(PoolCell);
    ASSERT_TRUE(pool.reflectionTexture);
    glBindTexture(GL_TEXTURE_2D, pool.reflectionTexture.get());
    GLint width = 0, height = 0, format = 0, minFilter = 0, wrapS = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    EXPECT_EQ(width, Size);
    EXPECT_EQ(height, Size);
    EXPECT_EQ(format, GL_RGB);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(wrapS, GL_CLAMP);
    EXPECT_EQ(pool.lastDropTime, 100.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The figures draw nothing, so the eye under the pool sees the ceiling; the pre-pass reports what they report.
TEST_F(HealingPoolRender, ThePrePassCopiesTheCeilingIntoTheReflectionAndPutsTheProjectionBack)
{
    FixedFigures figures{DrawStats{30, 10}};
    HealingPool pool;
    pool.init(PoolCell);
    paintCeiling(pool, Red);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1024.0 / 600.0, 10.0, 3000.0);
    GLdouble before[16], after[16];
    glGetDoublev(GL_PROJECTION_MATRIX, before);
    GLint projectionDepth = 0, modelviewDepth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    glMatrixMode(GL_MODELVIEW);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);

    EXPECT_EQ(pool.renderReflection(camera, figures.handed(), 8, 8), (DrawStats{30, 10}));
    EXPECT_EQ(figures.draws, 1);
    EXPECT_EQ(figures.counts, 0);

    const std::vector<std::uint8_t> image = readReflection(pool);
    EXPECT_GT(countNear(image, Red), Size * Size / 2);

    glGetDoublev(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], before[i]) << "element " << i;
    GLint mode = 0, depthAfter = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, projectionDepth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, modelviewDepth);
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Drawn through an off-screen target, the reflection is the same picture of the ceiling, and the window
// keeps what it showed.
TEST_F(HealingPoolRender, ThroughAnOffscreenTargetThePrePassLeavesTheWindowAlone)
{
    FixedFigures figures;
    HealingPool pool;
    pool.init(PoolCell);
    paintCeiling(pool, Red);
    const GlFramebuffer target = GlFramebuffer::create(Size, Size);
    ASSERT_TRUE(target) << "Mesa offers framebuffer objects";

    glClearColor(0.0f, 1.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1024.0 / 600.0, 10.0, 3000.0);
    glMatrixMode(GL_MODELVIEW);
    pool.renderReflection(camera, figures.handed(), 8, 8, &target);

    EXPECT_GT(countNear(readReflection(pool), Red), Size * Size / 2);
    const Screenshot window = Screenshot::capture(0, 0, Size, Size);
    int green = 0;
    for (std::size_t i = 0; i + 3 < window.rgba.size(); i += 4)
        green += near(&window.rgba[i], Green) ? 1 : 0;
    EXPECT_EQ(green, Size * Size);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "the window is drawn into again";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A green figure handed to the pool 70 units beyond it, on the side away from the camera, where a
// reflection shows it; it lies towards +x, which the surface maps to the texture's right half.
TEST_F(HealingPoolRender, AFigureBesideThePoolShowsOnTheSideItStandsOn)
{
    HealingPool pool;
    pool.init(PoolCell);
    paintCeiling(pool, Red);

    const ReflectedFigures figure{[] {
                                      const float x = PoolCell.x + 70.0f;
                                      const float z = PoolCell.z;
                                      glColor3f(0.0f, 1.0f, 0.0f);
                                      rectangle({x, 0.0f, z - 15.0f}, {x, 0.0f, z + 15.0f}, {x, 100.0f, z + 15.0f},
                                                {x, 100.0f, z - 15.0f});
                                      glColor3f(1.0f, 1.0f, 1.0f);
                                      return DrawStats{6, 2};
                                  },
                                  [] { return DrawStats{6, 2}; }};
    EXPECT_EQ(pool.renderReflection(camera, figure, 8, 8), (DrawStats{6, 2}));

    const std::vector<std::uint8_t> image = readReflection(pool);
    EXPECT_GT(countNear(image, Green), 500);
    EXPECT_GT(meanColumn(image, Green), Size / 2.0);
    EXPECT_GT(countNear(image, Red), 500); // the ceiling behind it
}

// A blue sheet under the whole view: hidden below y = 20, filling the image above it.
TEST_F(HealingPoolRender, EverythingBelowFiveUnitsUnderTheSurfaceIsCutAway)
{
    struct Sheet {
        float height;
        bool seen;
    };
    for (const Sheet sheet : {Sheet{0.0f, false}, Sheet{19.0f, false}, Sheet{21.0f, true}, Sheet{60.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "sheet at y = " << sheet.height);
        HealingPool pool;
        pool.init(PoolCell);
        paintCeiling(pool, Red);
        pool.beginReflection(camera);
        const float y = sheet.height;
        glColor3f(0.0f, 0.0f, 1.0f);
        rectangle({-2000.0f, y, -2000.0f}, {3000.0f, y, -2000.0f}, {3000.0f, y, 3000.0f}, {-2000.0f, y, 3000.0f});
        glColor3f(1.0f, 1.0f, 1.0f);
        pool.drawCeiling(8, 8);
        pool.endReflection();

        const std::vector<std::uint8_t> image = readReflection(pool);
        if (sheet.seen) {
            EXPECT_EQ(countNear(image, Blue), Size * Size);
        } else {
            EXPECT_EQ(countNear(image, Blue), 0);
            EXPECT_GT(countNear(image, Red), Size * Size / 2);
        }
    }
}

// Looking straight down on the pool: the surface carries the reflection, the yellow drop sits 45 units
// back from where it falls, and the report is the fixed pair.
TEST_F(HealingPoolRender, TheSurfaceShowsTheReflectionAndTheDrop)
{
    FixedFigures figures;
    HealingPool pool;
    pool.init(PoolCell);
    paintCeiling(pool, Red);
    pool.renderReflection(camera, figures.handed(), 8, 8);
    pool.drop = Vec3(PoolCell.x + 30.0f, 30.0f, PoolCell.z + 30.0f);

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-60.0, 60.0, -60.0, 60.0, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Screen right is +x and screen up is -z; 120 world units over 256 pixels.
    gluLookAt(PoolCell.x, 500.0, PoolCell.z, PoolCell.x, 0.0, PoolCell.z, 0.0, 0.0, -1.0);
    glViewport(0, 0, Size, Size);
    EXPECT_EQ(pool.draw(), (DrawStats{15000, 5000}));

    const auto pixels = Screenshot::capture(0, 0, Size, Size).rgba;
    auto at = [&](float wx, float wz) {
        const int px = static_cast<int>((wx - PoolCell.x + 60.0f) * Size / 120.0f);
        const int py = static_cast<int>((PoolCell.z + 60.0f - wz) * Size / 120.0f);
        return &pixels[(static_cast<std::size_t>(py) * Size + px) * 4];
    };
    EXPECT_TRUE(near(at(PoolCell.x, PoolCell.z), Red));
    EXPECT_TRUE(near(at(PoolCell.x + 40.0f, PoolCell.z - 40.0f), Red));
    EXPECT_TRUE(near(at(PoolCell.x - 15.0f, PoolCell.z - 15.0f), (Rgb{230, 230, 0})));
    EXPECT_TRUE(near(at(PoolCell.x - 50.0f, PoolCell.z), (Rgb{0, 0, 0}))); // before the surface begins
    EXPECT_TRUE(near(at(PoolCell.x + 46.0f, PoolCell.z), (Rgb{0, 0, 0}))); // after its 88.2 units
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(HealingPoolRender, AListSumsItsPoolsAndAddsNothingWithoutThem)
{
    FixedFigures figures{DrawStats{6, 2}};
    PoolList empty;
    EXPECT_EQ(empty.renderReflections(camera, figures.handed(), 8, 8), DrawStats{});
    EXPECT_EQ(empty.draw(), DrawStats{});
    EXPECT_EQ(figures.draws + figures.counts, 0);

    PoolList two;
    two.add(PoolCell);
    two.add(Vec3(600.0f, 0.0f, 100.0f));
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(two.pools[1]->position.x, 600.0f);
    EXPECT_TRUE(two.pools[1]->reflectionTexture);
    EXPECT_EQ(two.draw(), (DrawStats{30000, 10000}));
    EXPECT_EQ(two.renderReflections(camera, figures.handed(), 8, 8), (DrawStats{12, 4}));
    EXPECT_EQ(figures.draws, 2);
}

// A view that ends at x = 425 (and its margin of 25) holds the first pool's surface, about x 255 to 343, but
// not the second's, from x 555 on: the second only counts the figures, and the sum is the same.
TEST_F(HealingPoolRender, APoolOutOfTheViewCountsTheFiguresInsteadOfDrawingThem)
{
    FixedFigures figures{DrawStats{6, 2}};
    PoolList two;
    two.add(PoolCell);
    two.add(Vec3(600.0f, 0.0f, 100.0f));
    Frustum view;
    const float endsAtX[4] = {-1.0f, 0.0f, 0.0f, 425.0f};
    std::copy(endsAtX, endsAtX + 4, view.planes[Frustum::Right]);
    EXPECT_EQ(two.renderReflections(camera, figures.handed(), 8, 8, &view), (DrawStats{12, 4}));
    EXPECT_EQ(figures.draws, 1);
    EXPECT_EQ(figures.counts, 1);
}

TEST_F(HealingPoolRender, PoolsReleaseTheirTexturesWithThemselves)
{
    const std::int64_t before = GlObjectCounts::live().textures;
    const std::int64_t targetsBefore = GlObjectCounts::live().framebuffers;
    std::vector<GLuint> names;
    for (int round = 0; round < 5; ++round) {
        PoolList pools;
        for (int i = 0; i < 10; ++i)
            pools.add(Vec3(100.0f * i, 0.0f, 0.0f));
        EXPECT_GE(GlObjectCounts::live().textures, before + 10);
        EXPECT_EQ(GlObjectCounts::live().framebuffers, targetsBefore + 1);
        for (const auto& pool : pools.pools) {
            names.push_back(pool->reflectionTexture.get());
            if (pool->ceilingTextures->hasTexture())
                names.push_back(pool->ceilingTextures->texture());
        }
    }
    EXPECT_EQ(GlObjectCounts::live().textures, before);
    EXPECT_EQ(GlObjectCounts::live().framebuffers, targetsBefore) << "the lists' reflection targets";
    for (GLuint name : names)
        EXPECT_FALSE(glIsTexture(name)) << name;
}

} // namespace
