#include "demo/DemoPlayer.h"
#include "demo/WorldCheck.h"
#include "effects/FireballList.h"
#include "hero/Hero.h"
#include "monsters/MonsterManager.h"
#include "pictures/PictureDifference.h"
#include "pictures/Screenshot.h"
#include "support/CastleLevel.h"
#include "support/GameSession.h"
#include "support/GlContext.h"
#include "support/ShippedDemo.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// What a replay of the shipped demo showed along the way.
struct Seen {
    std::vector<std::string> messages;
    int engagedPasses = 0;
    int passesWithFireballs = 0;
    int drinks = 0; // passes after which the hero had more health than before, on the same level
    std::string report;
    bool matched = false;
};

Seen replayShipped(const DemoFile& demo, const DemoPlayer::Options& options,
                   const std::function<void(int pass)>& afterPass = {})
{
    Seen seen;
    DemoPlayer player(demo, options);
    GameSession session(castleLevelText(1), castleLevelText(2), [&player](GameDriver& driver) { player.drive(driver); });
    EXPECT_TRUE(session.started());
    player.started(session.game());
    float health = 0.0f;
    int level = 0;
    for (int pass = 0; session.game().running; ++pass) {
        session.pass();
        const Game& game = session.game();
        if (!game.hero)
            continue;
        if (findEngagedMonster(game.hero->position, *game.monsterManager) >= 0)
            seen.engagedPasses += 1;
        if (!game.fireballs->fireballs.empty())
            seen.passesWithFireballs += 1;
        if (game.levelNumber == level && game.hero->health > health)
            seen.drinks += 1;
        health = game.hero->health;
        level = game.levelNumber;
        if (afterPass)
            afterPass(pass);
    }
    seen.messages = session.messages();
    seen.report = player.report(session.game());
    seen.matched = player.matched();
    return seen;
}

class ShippedDemoTest : public ShippedDemo {};

// The whole game through both castle levels, with fights, a caster's fireballs, a drink at a pool and both
// level-end messages, played pass for pass as it was recorded. The sanitized build plays its first passes.
TEST_F(ShippedDemoTest, PlaysBothCastleLevelsToItsRecordedEnd)
{
    if (DUNMOR_SHORT_RUNS) {
        DemoPlayer::Options firstPasses;
        firstPasses.passes = 600;
        const Seen seen = replayShipped(demo, firstPasses);
        EXPECT_TRUE(seen.matched) << seen.report;
        return;
    }
    const Seen seen = replayShipped(demo, {});
    EXPECT_TRUE(seen.matched) << seen.report;
    EXPECT_EQ(seen.messages, (std::vector<std::string>{"Gefunden\nN\xC3\xA4" "chstes Level wird geladen",
                                                       "Gefunden\nSpiel wird beendet"}));
    EXPECT_GT(seen.engagedPasses, 0) << "no fight";
    EXPECT_GT(seen.passesWithFireballs, 0) << "no fireball";
    EXPECT_GT(seen.drinks, 0) << "no drink at a pool";
}

// Render modes 1 to 4 draw the same pictures on sampled frames of the real game. Where a pool mirrors a
// figure, the software rasterizer rounds a few dozen pixels of the small mirrored figure one level apart
// from mode to mode; everything else is identical.
constexpr int MirrorRounding = 1;        // largest channel difference allowed
constexpr int MirrorRoundedPixels = 100; // pixels allowed to differ by it
TEST_F(ShippedDemoTest, EveryRenderModeDrawsTheSamePixels)
{
    const std::vector<int> sampled = DUNMOR_SHORT_RUNS ? std::vector<int>{100, 299} : std::vector<int>{100, 250, 400, 599};
    std::vector<std::vector<Screenshot>> pictures(4);
    for (int mode = 1; mode <= 4; ++mode) {
        DemoPlayer::Options options;
        options.mode = static_cast<RenderMode>(mode);
        options.passes = static_cast<std::size_t>(sampled.back() + 1);
        auto& frames = pictures[static_cast<std::size_t>(mode - 1)];
        const Seen seen = replayShipped(demo, options, [&](int pass) {
            if (std::find(sampled.begin(), sampled.end(), pass) != sampled.end())
                frames.push_back(Screenshot::capture(0, 0, GlContext::Width, GlContext::Height));
        });
        EXPECT_TRUE(seen.matched) << "mode " << mode << ": " << seen.report;
        ASSERT_EQ(frames.size(), sampled.size()) << "mode " << mode;
    }
    for (std::size_t mode = 1; mode < 4; ++mode) {
        for (std::size_t frame = 0; frame < sampled.size(); ++frame) {
            const PictureDifference difference =
                PictureDifference::between(pictures[0][frame], pictures[mode][frame], MirrorRounding);
            EXPECT_EQ(difference.differingPixels, 0) << "mode " << mode + 1 << ", pass " << sampled[frame] << ": "
                                                     << difference.summary();
            EXPECT_LE(difference.changedPixels, MirrorRoundedPixels)
                << "mode " << mode + 1 << ", pass " << sampled[frame] << ": " << difference.summary();
        }
    }
}

} // namespace
