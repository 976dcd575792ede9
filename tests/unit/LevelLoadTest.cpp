/*
 * Writes small level files into a temporary stage, loads them and checks the map, legend, grid,
 * models and console lines that come out, or that the load is refused. The fixture supplies
 * placeholder model files and a helper that writes level 1 and loads it by a path relative to the
 * bin folder. Whole-file variations run as a table of texts with the expected outcome, while
 * separate tests look at the state a load leaves behind, including a failed one.
 */
#include "effects/PoolList.h"
#include "level/Level.h"
#include "monsters/MonsterManager.h"
#include "processes/ConsoleCapture.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

namespace {

// The example of the level format: three scenery models and one monster kind.
const std::string Example = "6 4 4\n"
                            "M N wall\n"
                            "H N floor\n"
                            "T N torch\n"
                            "O E ogre\n"
                            "MMMMMM\n"
                            "MSHTOM\n"
                            "MHHHEM\n"
                            "MMMMMM\n";

class LevelLoad : public testing::Test {
protected:
    // There is no ogre model on purpose: enemy entries load without their model file being
    // checked.
    LevelLoad()
    {
        // The loader only probes that the model files open; their content does not matter here.
        for (const char* name : {"wall", "floor", "torch", "crate"})
            stage.write(std::string("Models/") + name + ".md2", "not a model");
    }

    // The level path starts with "../", so the working directory has to be the stage's bin folder
    // while the loader runs. The console lines are copied to a member because the capture ends
    // with this function.
    bool load(const std::string& text)
    {
        stage.writeLevel(1, text);
        ScopedWorkDir inBin(stage.bin());
        ConsoleCapture console;
        const bool loaded = level.load("../Levels/CastleLevel1.txt", monsters);
        consoleLines = console.lines();
        return loaded;
    }

    Stage stage;
    MonsterManager monsters;
    Level level;
    std::vector<std::string> consoleLines;
};

TEST_F(LevelLoad, ExampleLevelLoads)
{
    ASSERT_TRUE(load(Example));
    EXPECT_EQ(level.width, 6);
    EXPECT_EQ(level.height, 4);
    EXPECT_EQ(level.start.x, 2.0f);
    EXPECT_EQ(level.start.z, 1.0f);
    EXPECT_EQ(level.goal.x, 1.0f);
    EXPECT_EQ(level.goal.z, 4.0f);
    // The monster's cell now reads 'H'.
    EXPECT_EQ(level.mapText, "MMMMMMMSHTHMMHHHEMMMMMMM");
    ASSERT_EQ(level.legend.size(), 4u);
    EXPECT_TRUE(level.legend[3]->isEnemy);
    EXPECT_EQ(level.legend[3]->name, "ogre");
    // The three scenery entries load a model each; the ogre entry loads none and gets index -1.
    EXPECT_EQ(level.models->loadCount, 3);
    EXPECT_EQ(level.modelIndexOfEntry, (std::vector<int>{0, 1, 2, -1}));

    // Stored in the order of the map lines, the top row first. Here only M blocks: the torch, the
    // start, the goal and the monster's cell are free.
    const std::vector<std::uint8_t> expectedGrid = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1,
                                                    1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(level.grid, expectedGrid);
    EXPECT_EQ(monsters.rows, 4);
    EXPECT_EQ(monsters.cols, 6);
    // The manager points into the level's own grid instead of keeping a copy, so the level has to
    // keep that storage in place while the monsters use it.
    EXPECT_EQ(monsters.grid, level.grid.data());

    // Guards the two index accesses below; further lines may follow them.
    ASSERT_GE(consoleLines.size(), 2u);
    EXPECT_EQ(consoleLines[0], "");
    EXPECT_EQ(consoleLines[1], "* Loading Level:                   ../Levels/CastleLevel1.txt");
}

struct FileCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::string text;
    bool loads;
};

class LevelFiles : public LevelLoad, public testing::WithParamInterface<FileCase> {};

// Each case runs on a new fixture, so nothing carries over from the file before. Only success or
// refusal is compared, not the reason.
TEST_P(LevelFiles, LoadOrFail)
{
    EXPECT_EQ(load(GetParam().text), GetParam().loads);
}

const std::string Floor = "H N floor\n";

// The first line gives width, height and number of legend entries. Map lines are joined before
// their length is compared: "SH" and "EHHH" make the 6 characters of a 3 x 2 grid, while "SHE" and
// "HH" make 5 and are refused. "../Models/floor" would lead to a model that exists, so it is the
// name itself that is refused. The kind is a single letter, which is why "Nfloor" still splits
// into N and floor.
INSTANTIATE_TEST_SUITE_P(
    Checks, LevelFiles,
    testing::Values(
        FileCase{"NoLineEndOnLastLine", "3 1 1\n" + Floor + "SHE", true},
        FileCase{"OneBlankLineTooMany", "3 1 1\n" + Floor + "SHE\n\n", false},
        FileCase{"CrLfLineEnds", "3 2 1\r\nH N floor\r\nSHE\r\nHHH\r\n", true},
        FileCase{"UnequalLinesThatJoinToTheSize", "3 2 1\n" + Floor + "SH\nEHHH\n", true},
        FileCase{"MapTextShorterThanTheGrid", "3 2 1\n" + Floor + "SHE\nHH\n", false},
        FileCase{"WidthZero", "0 2 1\n" + Floor + "\n\n", false},
        FileCase{"HeightZero", "3 0 1\n" + Floor, false},
        FileCase{"WidthAbove100", "101 1 0\nSE\n", false},
        FileCase{"NegativeHeight", "3 -1 0\nSHE\n", false},
        FileCase{"NegativeLegendCount", "3 1 -1\nSHE\n", false},
        FileCase{"NumberThatIsNotANumber", "three 1 0\nSHE\n", false},
        FileCase{"LetterOutsideAToZ", "3 1 1\nh N floor\nSHE\n", false},
        FileCase{"FileEndsInsideTheLegend", "3 1 2\nH N floor\nM N", false},
        FileCase{"MissingSceneryModel", "3 1 1\nH N marble\nSHE\n", false},
        FileCase{"MissingEnemyModelIsNotChecked", "3 1 2\nH N floor\nO E nosuchkind\nSOE\n", true},
        FileCase{"TwoStarts", "4 1 1\n" + Floor + "SHSE\n", false},
        FileCase{"TwoGoals", "4 1 1\n" + Floor + "SHEE\n", false},
        FileCase{"NoGoal", "3 1 1\n" + Floor + "SHH\n", false},
        FileCase{"NameLeavingTheModelsFolder", "3 1 1\nH N ../Models/floor\nSHE\n", false},
        FileCase{"NameWithSlash", "3 1 1\nH N x/floor\nSHE\n", false},
        FileCase{"NameWithBackslash", "3 1 1\nH N x\\floor\nSHE\n", false},
        FileCase{"KindAndNameWithoutBlank", "3 1 1\nH Nfloor\nSHE\n", true}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// Twenty entries use the letters A to T and twenty-one reach U, so the letters stay valid and only
// the count can cause a refusal. S and E get entries as well, and the map's S and E still mark
// start and goal.
std::string legendOf(int entries)
{
    std::string text = "3 1 " + std::to_string(entries) + "\n";
    for (int i = 0; i < entries; ++i)
        text += std::string(1, static_cast<char>('A' + i)) + " N floor\n";
    return text + "SHE\n";
}

TEST_F(LevelLoad, TwentyLegendEntriesAreAcceptedTwentyOneAreNot)
{
    EXPECT_TRUE(load(legendOf(20)));
    Level second;
    MonsterManager otherMonsters;
    stage.writeLevel(2, legendOf(21));
    ScopedWorkDir inBin(stage.bin());
    ConsoleCapture console;
    EXPECT_FALSE(second.load("../Levels/CastleLevel2.txt", otherMonsters));
}

TEST_F(LevelLoad, TrailingCharactersAfterTheLegendShiftTheMap)
{
    // " HH" after the last name, blank included, becomes the first three characters of the map text.
    ASSERT_TRUE(load("4 2 1\nH N floor HH\nSHEH\nHH\n"));
    // Nine characters for a grid of 4 x 2 = 8: text that is too long is accepted, unlike text that
    // is too short.
    EXPECT_EQ(level.mapText, " HHSHEHHH");
    EXPECT_EQ(level.start.x, 1.0f); // index 3: line 0, column 3, row 1
    EXPECT_EQ(level.start.z, 3.0f);
    EXPECT_EQ(level.goal.x, 0.0f);  // index 5: line 1, column 1, row 0
    EXPECT_EQ(level.goal.z, 1.0f);
}

TEST_F(LevelLoad, CrLfAndLfGiveTheSameLevel)
{
    ASSERT_TRUE(load("3 2 1\r\nH N floor\r\nSHE\r\nMWM\r\n"));
    EXPECT_EQ(level.mapText, "SHEMWM");
    // M and W block although the legend names only H, so their meaning does not come from the
    // legend.
    EXPECT_EQ(level.grid, (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(level.pools->count, 1);
    EXPECT_EQ(level.pools->pools[0]->position.x, 0.0f);
    EXPECT_EQ(level.pools->pools[0]->position.z, 100.0f);
}

// Only the CR of a CR LF ends a line: a lone CR at the very end of the file, with no LF after it, is a map
// character, and the loader treats it as it treats any letter it does not know.
TEST_F(LevelLoad, CrWithoutLfAtTheEndOfTheFileIsAMapCharacter)
{
    // The CR is needed to fill the grid: without it the text would have 7 characters for 4 x 2 = 8
    // cells.
    ASSERT_TRUE(load("4 2 1\r\nH N floor\r\nSHHE\r\nHHH\r"));
    EXPECT_EQ(level.mapText, "SHHEHHH\r");
    const std::vector<std::uint8_t> grid = level.grid;
    const Vec3 start = level.start;
    const Vec3 goal = level.goal;

    Level unknownLetter;
    stage.writeLevel(2, "4 2 1\r\nH N floor\r\nSHHE\r\nHHHX");
    ScopedWorkDir inBin(stage.bin());
    ConsoleCapture console;
    ASSERT_TRUE(unknownLetter.load("../Levels/CastleLevel2.txt", monsters));
    EXPECT_EQ(grid, unknownLetter.grid);
    EXPECT_EQ(start.x, unknownLetter.start.x);
    EXPECT_EQ(start.z, unknownLetter.start.z);
    EXPECT_EQ(goal.x, unknownLetter.goal.x);
    EXPECT_EQ(goal.z, unknownLetter.goal.z);
}

TEST_F(LevelLoad, SceneryAfterAnEnemyEntryKeepsItsOwnModel)
{
    ASSERT_TRUE(load("4 1 3\nO E ogre\nH N floor\nT N torch\nSHTE\n"));
    // The index counts the models loaded so far, not the legend position: floor is entry 1 but
    // model 0.
    EXPECT_EQ(level.modelIndexOfEntry, (std::vector<int>{-1, 0, 1}));
}

TEST_F(LevelLoad, FailedLoadKeepsTheLegendAndTheModelsLoadedBeforeTheMissingOne)
{
    // The whole legend is read before any model is loaded, and loading stops at the first missing
    // file. The torch exists but comes after it, so one model is left. A failed load therefore
    // does not leave the level empty.
    EXPECT_FALSE(load("3 1 3\nH N floor\nM N nosuchmodel\nT N torch\nSHE\n"));
    EXPECT_EQ(level.legend.size(), 3u);
    EXPECT_EQ(level.models->loadCount, 1);
}

TEST_F(LevelLoad, MissingFileFailsAfterTheLoadingLine)
{
    // Goes round the helper, which would write a level file first; number 7 is never written.
    ScopedWorkDir inBin(stage.bin());
    ConsoleCapture console;
    EXPECT_FALSE(level.load("../Levels/CastleLevel7.txt", monsters));
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"", "* Loading Level:                   ../Levels/CastleLevel7.txt"}));
}

} // namespace
