/*
 * Plays a scripted game of castle level 1 once for the whole suite, recording it, and then holds
 * replays of that recording against it. A run yields a Play: a world check per pass and pictures
 * of a few sampled passes. The recording is made before the first test and shared by all of them,
 * while each replay builds its own session and runs until its game stops. Equal checks show that
 * the game went the same way, equal pictures that it was drawn the same way.
 */
#include "demo/DemoPlayer.h"
#include "demo/DemoRecorder.h"
#include "demo/WorldCheck.h"
#include "platform/Clock.h"
#include "pictures/PictureDifference.h"
#include "pictures/Screenshot.h"
#include "support/CastleLevel.h"
#include "support/GameSession.h"
#include "support/GlContext.h"
#include "support/PlayerScript.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double StartClock = 20.0;
constexpr double Step = 1.0 / 30.0;
// Pass numbers count from 0, as the loops that call sample do, so 40 is the 41st pass.
const std::vector<int> SampledPasses = DUNMOR_SHORT_RUNS ? std::vector<int>{40, 120} : std::vector<int>{40, 120, 200, 290};

struct Play {
    DemoFile demo;                               // what a recording made
    std::vector<std::uint32_t> checks;           // the world check after every pass
    std::vector<Screenshot> pictures;            // the frames of the sampled passes
    std::string report;                          // what a replay found different
};

// Reads the window as it stands, so it has to be called right after the pass it is given, before
// another one draws over the frame.
void sample(int pass, Play& play)
{
    for (int sampled : SampledPasses) {
        if (sampled == pass)
            play.pictures.push_back(Screenshot::capture(0, 0, GlContext::Width, GlContext::Height));
    }
}

// Castle level 1 played by the test's script through the demo recorder.
Play record()
{
    Play play;
    std::unique_ptr<DemoRecorder> recorder;
    int pass = 0;
    GameSession session(castleLevelText(1), "", [&](GameDriver& driver) {
        // The clock function counts its own calls and adds one before use, so its first reading is
        // 20 + 1/30 and its second 20 + 2/30. It holds pass by reference, which is why pass is
        // declared before the session.
        recorder = std::make_unique<DemoRecorder>(
            driver, StartClock, [&pass] { return StartClock + Step * ++pass; }, driver.input);
    });
    EXPECT_TRUE(session.started());
    const std::vector<KeySet> keys = keysPerPass(castleScript(), ScriptPasses);
    for (int i = 0; i < ScriptPasses; ++i) {
        session.pass(keys[static_cast<std::size_t>(i)]);
        sample(i, play);
    }
    // The demo is finished from the game's end state, so it is taken while the session still
    // lives.
    play.demo = recorder->demo(session.game());
    for (const DemoFile::Pass& recorded : play.demo.passes)
        play.checks.push_back(recorded.check);
    return play;
}

Play replay(const DemoFile& demo, const DemoPlayer::Options& options)
{
    Play play;
    DemoPlayer player(demo, options);
    GameSession session(castleLevelText(1), "", [&player](GameDriver& driver) { player.drive(driver); });
    EXPECT_TRUE(session.started());
    player.started(session.game());
    // Assigning passEnded replaces the handler that is there, so that one is copied into the new
    // handler and called first. Without this its work at the end of each pass would be lost.
    session.driver().passEnded = [&play, ended = session.driver().passEnded](const Game& game) {
        ended(game);
        play.checks.push_back(worldCheck(game));
    };
    // The loop has no limit of its own: the replay is over when the game stops running.
    for (int pass = 0; session.game().running; ++pass) {
        session.pass();
        sample(pass, play);
    }
    play.report = player.report(session.game());
    return play;
}

// Pixels that differ in red, green or blue between two runs of the same frames (the frame's alpha is not
// part of the picture).
int changedPixels(const std::vector<Screenshot>& expected, const std::vector<Screenshot>& actual)
{
    // Runs with different numbers of frames give -1, which fails a test that expects 0. Two empty
    // runs give 0, so the number of pictures needs its own check.
    if (expected.size() != actual.size())
        return -1;
    int changed = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        changed += PictureDifference::between(expected[i], actual[i], 0).changedPixels;
    return changed;
}

class DemoReplay : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        GlContext::get();
        GlContext::resetState();
        recording = std::make_unique<Play>(record());
    }
    static void TearDownTestSuite()
    {
        recording.reset();
        Clock::release();
    }
    void SetUp() override { GlContext::resetState(); }

    static std::unique_ptr<Play> recording;
};

std::unique_ptr<Play> DemoReplay::recording;

TEST_F(DemoReplay, PlaysTheRecordedGamePassByPassAndDrawsTheSamePixelsEveryTime)
{
    ASSERT_EQ(recording->demo.passes.size(), static_cast<std::size_t>(ScriptPasses));
    const Play first = replay(recording->demo, {});
    const Play second = replay(recording->demo, {});
    EXPECT_EQ(first.report, "");
    EXPECT_EQ(first.checks, recording->checks);
    EXPECT_EQ(second.checks, recording->checks);
    // Without this, two runs that took no pictures would count as equal.
    ASSERT_EQ(first.pictures.size(), SampledPasses.size());
    EXPECT_EQ(changedPixels(recording->pictures, first.pictures), 0) << "a replay draws other pixels than the recording";
    EXPECT_EQ(changedPixels(first.pictures, second.pictures), 0) << "two replays draw different pixels";
    // A game that stands still would pass the comparisons above without proving anything, so its
    // first and last checks must differ.
    EXPECT_NE(recording->checks.front(), recording->checks.back()) << "the script moved nothing";
}

TEST_F(DemoReplay, EveryRenderModeReplaysTheSameGameWithTheSamePixels)
{
    std::vector<Play> plays;
    for (int mode = 1; mode <= 4; ++mode) {
        DemoPlayer::Options options;
        options.mode = static_cast<RenderMode>(mode);
        options.passes = DUNMOR_SHORT_RUNS ? 50 : 150; // up to the first (two) sampled passes
        plays.push_back(replay(recording->demo, options));
        EXPECT_EQ(plays.back().report, "") << "mode " << mode;
    }
    // Mode 1 is the measure for the others, so the comparison begins at 2; mode 3, for example,
    // lies at index 2.
    for (int mode = 2; mode <= 4; ++mode) {
        const Play& play = plays[static_cast<std::size_t>(mode - 1)];
        EXPECT_EQ(play.checks, plays.front().checks) << "mode " << mode;
        ASSERT_EQ(play.pictures.size(), DUNMOR_SHORT_RUNS ? 1u : 2u);
        EXPECT_EQ(changedPixels(plays.front().pictures, play.pictures), 0) << "mode " << mode << " against mode 1";
    }
}

TEST_F(DemoReplay, AReplayThatPlaysDifferentlyIsReportedFromItsFirstDifferentPass)
{
    // A copy, because the other tests replay the shared recording.
    DemoFile changed = recording->demo;
    KeySet turnInstead;
    turnInstead.set(KeyA, true);
    changed.passes[30].input = turnInstead.bits(); // the hero turns where he walked when it was recorded
    const Play play = replay(changed, {});
    // Searching backwards from position 0 can only match at the very start, so this tests how the
    // report begins. Index 30 is the 31st pass, which is how the report counts.
    EXPECT_EQ(play.report.rfind("replays differently from pass 31 of " + std::to_string(ScriptPasses) +
                                    " on (recorded: level 1, hero at (",
                                0),
              0u)
        << play.report;
    EXPECT_NE(play.report.find(": the game's rules changed since it was recorded"), std::string::npos) << play.report;
}

} // namespace
