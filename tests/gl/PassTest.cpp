#include "app/GameDriver.h"
#include "hero/Hero.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "platform/Gl.h"
#include "platform/KeyCode.h"
#include "platform/Window.h"
#include "render/GlObjectCounts.h"
#include "support/CastleLevel.h"
#include "support/GameSession.h"
#include "support/GlContext.h"
#include "support/SmallLevels.h"
#include "support/PlayerScript.h"
#include "support/WindowKeys.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

constexpr double StartTime = 500.0;
constexpr double PassStep = 1.0 / 30.0;

KeySet keys(std::initializer_list<int> down)
{
    KeySet set;
    for (int key : down)
        set.set(key, true);
    return set;
}

struct StackDepths {
    GLint modelView = 0;
    GLint projection = 0;
    bool operator==(const StackDepths& o) const { return modelView == o.modelView && projection == o.projection; }
};

StackDepths stackDepths()
{
    StackDepths depths;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depths.modelView);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depths.projection);
    return depths;
}

class Pass : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        Clock::freezeAt(StartTime);
    }
    void TearDown() override { Clock::release(); }

    // One pass with the clock moved on, checked for GL errors and for the matrix stacks it leaves.
    void checkedPass(GameSession& session, KeySet down, const char* what)
    {
        const StackDepths before = stackDepths();
        Clock::advance(PassStep);
        session.pass(down);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << what;
        const StackDepths after = stackDepths();
        EXPECT_TRUE(after == before) << what << ": model-view stack " << before.modelView << " -> " << after.modelView
                                     << ", projection stack " << before.projection << " -> " << after.projection;
    }
};

TEST_F(Pass, LeavesNoGlErrorAndTheMatrixStacksAsDeepAsItFoundThem)
{
    GameSession session(GoalAhead, Room);
    ASSERT_TRUE(session.started());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    checkedPass(session, {}, "first pass");
    checkedPass(session, {}, "second pass");
    for (int i = 0; i < 40 && session.game().levelNumber == 1; ++i)
        checkedPass(session, keys({KeyW}), "walking into the goal");
    ASSERT_EQ(session.game().levelNumber, 2);
    ASSERT_EQ(session.messages(), std::vector<std::string>{"Gefunden\nN\xC3\xA4" "chstes Level wird geladen"});
    checkedPass(session, {}, "first pass of level 2");

    session.game().hero->health = 0.0f;
    checkedPass(session, {}, "defeat");
    EXPECT_FALSE(session.game().running);
    EXPECT_EQ(session.messages().back(), "Verloren\nProgramm wird beendet!");
}

// A level change whose level cannot be loaded releases every GL object of the game at once, while the
// context is still there to release them into, and ends the game.
TEST_F(Pass, AFailedLevelChangeReleasesEveryGlObjectWhileTheContextExists)
{
    const GlObjectCounts before = GlObjectCounts::live();
    GameSession session(GoalAhead);
    ASSERT_TRUE(session.started());
    ASSERT_GT(GlObjectCounts::live().textures, before.textures);
    for (int i = 0; i < 40 && session.game().running; ++i)
        checkedPass(session, keys({KeyW}), "walking into the goal");
    EXPECT_FALSE(session.game().running);
    const GlObjectCounts after = GlObjectCounts::live();
    EXPECT_EQ(after.textures, before.textures);
    EXPECT_EQ(after.displayLists, before.displayLists);
    EXPECT_EQ(after.buffers, before.buffers);
    EXPECT_EQ(after.bufferBytes, before.bufferBytes);
    EXPECT_FALSE(session.game().barTextures) << "the bar textures outlived the failed level change";
}

// The goal's message box takes the focus while W is still held. The window library lets go of W then, and
// the first pass of the next level reads it up: the new hero stands where the level put him.
TEST_F(Pass, AKeyHeldIntoTheGoalIsUpOnTheNextLevelOnceTheMessageBoxTookTheFocus)
{
    Window& window = GlContext::get().window();
    WindowKeys keys(window);
    ASSERT_TRUE(keys.ready());
    bool focusTaken = false;
    GameSession session(GoalAhead, GoalAhead, [&](GameDriver& driver) {
        driver.input = [&window] { return readWindowInput(window); };
        driver.message = [&](const std::string&, const std::string&) { focusTaken = keys.loseFocus(); };
    });
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(keys.send(KeyW, true));
    for (int i = 0; i < 40 && session.game().levelNumber == 1; ++i)
        checkedPass(session, {}, "walking into the goal");
    ASSERT_EQ(session.game().levelNumber, 2);
    ASSERT_TRUE(focusTaken) << "the window kept the focus or W was not let go";
    const Vec3 start = session.game().hero->position;
    checkedPass(session, {}, "first pass of level 2");
    EXPECT_EQ(session.game().hero->position.x, start.x);
    EXPECT_EQ(session.game().hero->position.z, start.z);
}

// What the game's rules made of a pass: the hero and every monster.
std::string worldState(const Game& game)
{
    std::ostringstream out;
    out << "level " << game.levelNumber << (game.running ? "" : " ended");
    const Hero& hero = *game.hero;
    out << " | hero " << hero.position.x << ' ' << hero.position.z << " heading " << hero.heading << " health "
        << hero.health << " state " << static_cast<int>(hero.state) << " | render " << static_cast<int>(game.renderMode)
        << " culling " << game.cullingEnabled << " autowalk " << game.autoWalk;
    for (const auto& monster : game.monsterManager->monsters)
        out << " | " << monster->position.x << ' ' << monster->position.z << ' ' << monster->heading << ' '
            << monster->health << ' ' << static_cast<int>(monster->state) << ' ' << monster->alive;
    return out.str();
}

// Both plays start with the clock at StartTime, so start-up seeds the random generator alike.
std::vector<std::string> playScripted(const std::vector<KeySet>& perPass)
{
    Clock::freezeAt(StartTime);
    GameSession session(castleLevelText(1));
    EXPECT_TRUE(session.started());
    int pass = 0;
    session.driver().passClock = [&pass] { return StartTime + PassStep * (pass + 1); };
    std::vector<std::string> states;
    for (; pass < ScriptPasses && session.game().running; ++pass) {
        session.pass(perPass[static_cast<std::size_t>(pass)]);
        states.push_back(worldState(session.game()));
    }
    return states;
}

// The same script played through the window: real key events sent to the window's display before the pass
// they belong to, read by the game's own input path.
std::vector<std::string> playThroughWindow(const std::vector<KeyChange>& script)
{
    Window& window = GlContext::get().window();
    WindowKeys player(window);
    EXPECT_TRUE(player.ready());
    Clock::freezeAt(StartTime);
    GameSession session(castleLevelText(1));
    EXPECT_TRUE(session.started());
    int pass = 0;
    session.driver().passClock = [&pass] { return StartTime + PassStep * (pass + 1); };
    session.driver().input = [&window] { return readWindowInput(window); };
    std::vector<std::string> states;
    for (; pass < ScriptPasses && session.game().running; ++pass) {
        for (const KeyChange& change : script) {
            if (change.pass != pass)
                continue;
            EXPECT_TRUE(player.send(change.key, change.down)) << "key event of pass " << pass << " not taken in";
        }
        session.pass();
        states.push_back(worldState(session.game()));
    }
    return states;
}

// The pass fed keys as data (what the bench, the soak, the demos and the tests do) plays exactly the game
// that the same keys give through the window, pass by pass.
TEST_F(Pass, ScriptedKeysPlayTheSameGameAsTheWindowsKeys)
{
    const std::vector<KeyChange> script = castleScript();
    const std::vector<std::string> scripted = playScripted(keysPerPass(script, ScriptPasses));
    const std::vector<std::string> windowed = playThroughWindow(script);
    ASSERT_EQ(scripted.size(), static_cast<std::size_t>(ScriptPasses));
    ASSERT_EQ(windowed.size(), scripted.size());
    for (std::size_t pass = 0; pass < scripted.size(); ++pass)
        ASSERT_EQ(windowed[pass], scripted[pass]) << "first difference after pass " << pass;
    EXPECT_NE(scripted.front(), scripted.back()) << "the script moved nothing";
}

} // namespace
