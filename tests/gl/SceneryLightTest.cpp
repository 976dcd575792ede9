#include "demo/DemoPlayer.h"
#include "pictures/PictureDifference.h"
#include "pictures/PngFile.h"
#include "pictures/Screenshot.h"
#include "processes/Subprocess.h"
#include "support/CastleLevel.h"
#include "support/GameSession.h"
#include "support/GlContext.h"
#include "support/ShippedDemo.h"
#include "support/TempDir.h"

#include <algorithm>
#include <memory>
#include <gtest/gtest.h>

namespace {

// The scenery the game's light was first drawn on: floor tiles of 8 x 8 quads, wall faces of 4 x 4. The
// shipped scenery has fewer vertices; the light, computed at the vertices, must look the same on it.
constexpr int FineFloorDivisions = 8;
constexpr int FineWallDivisions = 4;

// The light lives in a picture's low frequencies. Blurred over 25 x 25 pixels, the texels that another
// triangle layout picks along the flagstones' mortar lines, and the edges it moves by a pixel, average out,
// and what is left is the light's fall-off across the tiles and walls. Measured against the fine scenery over
// every frame of the shipped demo: floors and walls of 2 x 2 quads stay within 9 levels (8 or less in all but
// 4 of 2 856 frames); on the eight frames below a floor of one quad a tile, whose light is faceted along the
// tiles' diagonals, is 8 to 12 levels off, 11 at pass 850.
constexpr int LightBlurRadius = 12;
constexpr int LightLevels = 9;

// A staged folder with every model and texture of the generator, its scenery cut into the quads given.
class GeneratedScenery {
public:
    GeneratedScenery(int floorDivisions, int wallDivisions)
    {
        int status = -1;
        output = Subprocess::run({DUNMOR_ASSETGEN_BINARY, "--floor-divisions", std::to_string(floorDivisions),
                                  "--wall-divisions", std::to_string(wallDivisions), folder.path()},
                                 {}, &status);
        made = status == 0;
    }
    const std::string& stage() const { return folder.path(); }

    TempDir folder;
    std::string output;
    bool made = false;
};

// The frames of the shipped demo at `passes` (counted from 0), replayed with the assets of `assetStage` (the
// build's when empty), every pass checked against the recording.
std::vector<Screenshot> replayPictures(const DemoFile& demo, const std::vector<int>& passes, const std::string& assetStage)
{
    DemoPlayer::Options options;
    options.passes = static_cast<std::size_t>(passes.back() + 1);
    DemoPlayer player(demo, options);
    GameSession session(castleLevelText(1), castleLevelText(2), [&player](GameDriver& driver) { player.drive(driver); },
                        assetStage);
    EXPECT_TRUE(session.started());
    player.started(session.game());
    std::vector<Screenshot> pictures;
    for (int pass = 0; session.game().running; ++pass) {
        session.pass();
        if (std::find(passes.begin(), passes.end(), pass) != passes.end())
            pictures.push_back(Screenshot::capture(0, 0, GlContext::Width, GlContext::Height));
    }
    EXPECT_TRUE(player.matched()) << player.report(session.game());
    return pictures;
}

void keepForALook(const Screenshot& picture, const std::string& name)
{
    PngFile(GameSession::screenshotFolder() + "/" + name + ".png").write(picture);
}

// The fine scenery is made once for the suite.
class SceneryLight : public ShippedDemo {
protected:
    static void SetUpTestSuite() { fine = std::make_unique<GeneratedScenery>(FineFloorDivisions, FineWallDivisions); }
    static void TearDownTestSuite() { fine.reset(); }
    void SetUp() override
    {
        ShippedDemo::SetUp();
        ASSERT_TRUE(fine->made) << fine->output;
    }

    static std::unique_ptr<GeneratedScenery> fine;
};

std::unique_ptr<GeneratedScenery> SceneryLight::fine;

// Frames spread over both castle levels of the shipped demo (the sanitized build looks at two early ones),
// drawn with the shipped scenery and with the fine one: blurred, they are within LightLevels of each other.
TEST_F(SceneryLight, TheShippedSceneryIsLitLikeAFineOne)
{
    const std::vector<int> passes =
        DUNMOR_SHORT_RUNS ? std::vector<int>{100, 299} : std::vector<int>{200, 500, 850, 1200, 1600, 2000, 2400, 2800};
    const std::vector<Screenshot> shipped = replayPictures(demo, passes, "");
    const std::vector<Screenshot> reference = replayPictures(demo, passes, fine->stage());
    ASSERT_EQ(shipped.size(), passes.size());
    ASSERT_EQ(reference.size(), passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const std::string pass = "pass " + std::to_string(passes[i]);
        const PictureDifference light = PictureDifference::between(reference[i].blurred(LightBlurRadius),
                                                                   shipped[i].blurred(LightBlurRadius), LightLevels);
        EXPECT_EQ(light.differingPixels, 0) << pass << ", blurred: " << light.summary();
        if (light.differingPixels > 0) {
            const std::string name = "scenery-light-" + std::to_string(passes[i]);
            keepForALook(reference[i], name + "-fine");
            keepForALook(shipped[i], name + "-shipped");
            keepForALook(light.map, name + "-blurred-diff");
        }
    }
}

// The comparison sees a light that is visibly off: the same frames with a floor of one quad a tile.
TEST_F(SceneryLight, AFloorTooCoarseForTheLightIsSeen)
{
    const std::vector<int> passes = {850};
    const GeneratedScenery coarse(1, 1);
    ASSERT_TRUE(coarse.made) << coarse.output;
    const std::vector<Screenshot> faceted = replayPictures(demo, passes, coarse.stage());
    const std::vector<Screenshot> reference = replayPictures(demo, passes, fine->stage());
    ASSERT_EQ(faceted.size(), 1u);
    ASSERT_EQ(reference.size(), 1u);
    const PictureDifference light = PictureDifference::between(reference[0].blurred(LightBlurRadius),
                                                               faceted[0].blurred(LightBlurRadius), LightLevels);
    EXPECT_GT(light.differingPixels, 0) << light.summary();
}

} // namespace
