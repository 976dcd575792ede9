/*
 * Checks how the manager registers kinds, spawns, attacks, culls, plans routes and plays whole
 * frames. With the clock frozen and Random seeded, results can be foretold: a test seeds, takes
 * the draws it expects the manager to take, seeds again, runs the manager and compares. Noting the
 * draw that follows also catches one too many or too few. Tests of single steps call
 * resolveAttack, planRoute or isInView directly; others drive update, which moves the monsters and
 * returns the damage done to the hero.
 */
#include "monsters/MonsterManager.h"

#include "platform/Clock.h"
#include "platform/Random.h"
#include "processes/ConsoleCapture.h"
#include "render/Camera.h"
#include "support/MapGrid.h"
#include "support/SeededDraws.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Well above zero, because a fresh monster's lastAttackTime is 0: at 50 s the melee and cast
// cooldowns have both run out, so a first attack is allowed at once.
constexpr double Start = 50.0;

// Rows run along x and columns along z, 100 units to a cell: cell (3, 4) has its middle at (300,
// 0, 400) and its row starts at x = 250.
Vec3 centre(int row, int col)
{
    return Vec3(100.0f * static_cast<float>(row), 0.0f, 100.0f * static_cast<float>(col));
}

// The manager keeps a pointer into the grid's bytes: the grid has to outlive it.
void useGrid(MonsterManager& manager, const MapGrid& grid)
{
    manager.rows = grid.rows;
    manager.cols = grid.cols;
    manager.grid = grid.bytes.data();
}

// Registers the castle kinds: 'G' ordinary, 'T' brute, 'Z' caster.
void registerCastleKinds(MonsterManager& manager)
{
    ConsoleCapture quiet;
    // The order fixes the type indices that tests expect: 0 for 'G', 1 for 'T', 2 for 'Z'.
    manager.registerKind('G', "ghoul");
    manager.registerKind('T', "troll");
    manager.registerKind('Z', "zauberer");
}

class MonsterManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::freezeAt(Start);
        Random::seed(1);
        useMap(std::vector<std::string>(12, std::string(12, '.')));
    }
    void TearDown() override { Clock::release(); }

    // The last text line is row 0, so line i of a 12-line map holds row 11 - i. The manager is
    // pointed at the grid again after the assignment, since the new bytes may lie elsewhere.
    void useMap(const std::vector<std::string>& lines)
    {
        map = MapGrid(lines);
        useGrid(manager, map);
    }

    // The list holds pointers, so the returned reference stays good when later spawns make the
    // list grow. The letter has to be registered: an unknown one appends nothing, and back() would
    // give an older monster or be undefined on an empty list.
    Monster& spawnAt(GridCell cell, char letter = 'G')
    {
        manager.spawn(centre(cell.row, cell.col), letter);
        return *manager.monsters.back();
    }

    // Declared before the manager, and so destroyed after it, because the manager points into its
    // bytes.
    MapGrid map;
    MonsterManager manager;
};

TEST_F(MonsterManagerTest, KindsAreRegisteredOnceWithTheirThreeModels)
{
    ConsoleCapture quiet;
    manager.registerKind('G', "ghoul");
    manager.registerKind('G', "ghoul");
    manager.registerKind('G', "troll"); // the letter decides
    EXPECT_EQ(manager.kinds.size(), 1u);
    EXPECT_EQ(manager.runningModels->loadCount, 1);
    EXPECT_EQ(manager.fightingModels->loadCount, 1);
    EXPECT_EQ(manager.standingModels->loadCount, 1);

    // The letters 'Y' and 'X' do not match the initials of their names, so the flags must come
    // from the name: here the z names, in either case, are casters and the t names brutes.
    struct Case {
        char letter;
        const char* name;
        bool caster, brute;
    };
    const Case cases[] = {{'T', "troll", false, true}, {'Z', "zauberer", true, false}, {'Y', "Zombie", true, false},
                          {'X', "Tyrant", false, true}, {'W', "wight", false, false}};
    for (const Case& c : cases)
        manager.registerKind(c.letter, c.name);
    ASSERT_EQ(manager.kinds.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        const MonsterKind& kind = manager.kinds[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(kind.letter, cases[i].letter);
        EXPECT_EQ(kind.index, i + 1);
        EXPECT_EQ(kind.caster, cases[i].caster) << cases[i].name;
        EXPECT_EQ(kind.brute, cases[i].brute) << cases[i].name;
    }
    // One load for the ghoul and five for the cases; the repeated 'G' calls added none.
    EXPECT_EQ(manager.runningModels->loadCount, 6);
    EXPECT_EQ(manager.standingModels->loadCount, 6);
}

TEST_F(MonsterManagerTest, SpawnDrawsDefenceThenAttackThenHealth)
{
    registerCastleKinds(manager);
    // Order matters, since each value takes the next number of one shared sequence. Remainder plus
    // one gives 1 to 5 for defence and attack, 1 to 10 for health.
    Random::seed(77);
    const int defence = Random::draw() % 5 + 1;
    const int attack = Random::draw() % 5 + 1;
    const int health = Random::draw() % 10 + 1;
    // The fourth number: it must still be next after the spawn's three draws and the refused spawn
    // below.
    const int next = Random::draw();

    Random::seed(77);
    const Monster& m = spawnAt({3, 4});
    EXPECT_EQ(m.defence, defence);
    EXPECT_EQ(m.attack, attack);
    EXPECT_EQ(m.health, health);
    EXPECT_EQ(m.typeIndex, 0);
    EXPECT_EQ(m.position.x, 300.0f);
    EXPECT_EQ(m.position.z, 400.0f);
    EXPECT_TRUE(m.pathFinder->isInside(11, 11));

    manager.spawn(centre(1, 1), 'Q'); // no such kind: nothing spawned, nothing drawn from Random
    EXPECT_EQ(manager.count, 1);
    EXPECT_EQ(manager.monsters.size(), 1u);
    EXPECT_EQ(Random::draw(), next);

    const Monster& brute = spawnAt({5, 5}, 'T');
    EXPECT_TRUE(brute.brute);
    EXPECT_EQ(brute.health, 20);
    EXPECT_EQ(brute.typeIndex, 1);
    const Monster& caster = spawnAt({6, 6}, 'Z');
    EXPECT_TRUE(caster.caster);
    EXPECT_EQ(caster.typeIndex, 2);
    EXPECT_EQ(manager.count, 3);
}

TEST_F(MonsterManagerTest, LevelWithoutEnemiesDoesNothing)
{
    const Camera camera;
    EXPECT_EQ(manager.update(40, Start, Vec3(100.0f, 0.0f, 100.0f)), 0.0f);
    EXPECT_EQ(manager.draw(camera, true, RenderMode::DisplayLists), (DrawStats{0, 0}));
    EXPECT_EQ(manager.draw(camera, false, RenderMode::Immediate), (DrawStats{0, 0}));
    EXPECT_EQ(manager.count, 0);
}

TEST_F(MonsterManagerTest, DeadMonstersStayCountedButAreLeftAlone)
{
    registerCastleKinds(manager);
    Monster& a = spawnAt({2, 2});
    // A living ghoul 600 units from the hero on both axes. At 2 units a frame it covers at most
    // 100 in 50 frames, so it can't come into reach and the damage has to stay 0.
    spawnAt({8, 8});
    a.takeDamage(1000.0f);
    a.setTarget(centre(2, 5));
    // The hero stands on the dead monster: a living one would plan, walk and attack.
    Clock::freezeAt(Start + 10.0);
    for (int frame = 0; frame < 50; ++frame) {
        Clock::advance(0.025);
        EXPECT_EQ(manager.update(40, Clock::now(), centre(2, 2)), 0.0f);
    }
    EXPECT_EQ(manager.count, 2);
    EXPECT_EQ(manager.monsters.size(), 2u);
    EXPECT_EQ(a.position.x, 200.0f);
    EXPECT_EQ(a.position.z, 200.0f);
    EXPECT_TRUE(a.path.empty());
    EXPECT_EQ(a.state, ActorState::Running);
    EXPECT_EQ(a.lastAttackTime, 0.0f);
}

TEST_F(MonsterManagerTest, MeleeReachIsOneHundredUnits)
{
    registerCastleKinds(manager);
    // Offsets of 60 and 80 make exactly 100 units, which is still in reach. In the second case the
    // hero is 80 units up, so a distance that included height, about 128, would fail it.
    struct Case {
        Vec3 hero;
        bool attacks;
    };
    // Monsters at (500, 0, 500); the height does not count.
    for (const Case c : {Case{Vec3(560.0f, 0.0f, 580.0f), true}, Case{Vec3(500.0f, 80.0f, 600.0f), true},
                         Case{Vec3(560.0f, 0.0f, 580.01f), false}, Case{Vec3(500.0f, 0.0f, 600.5f), false}}) {
        Monster& m = spawnAt({5, 5});
        manager.resolveAttack(m, c.hero);
        EXPECT_EQ(m.state == ActorState::Fighting, c.attacks) << c.hero.x << "," << c.hero.z;
        EXPECT_EQ(m.lastAttackTime, c.attacks ? static_cast<float>(Start) : 0.0f);
    }
}

TEST_F(MonsterManagerTest, MeleeRollUsesTwoDrawsAndACooldown)
{
    registerCastleKinds(manager);
    Monster& m = spawnAt({5, 5});
    const Vec3 hero(550.0f, 0.0f, 500.0f);
    for (int attack = 1; attack <= 15; ++attack) {
        m.attack = attack;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Random::seed(seed);
            // The first number makes the reduction, 0 to 3, the second the blow, 0 to attack - 1.
            // With attack 5, r2 % 5 = 4 and r1 % 4 = 1 the damage is 3; with 1 and 3 it would be
            // -2 and is raised to 0.
            const int r1 = Random::draw();
            const int r2 = Random::draw();
            const int after = Random::draw();
            const int expected = std::max(0, r2 % attack - r1 % 4);

            Clock::advance(1.5);
            m.state = ActorState::Running;
            Random::seed(seed);
            EXPECT_EQ(manager.resolveAttack(m, hero), static_cast<float>(expected)) << attack << " " << seed;
            EXPECT_EQ(m.state, ActorState::Fighting);
            EXPECT_EQ(m.lastAttackTime, static_cast<float>(Clock::now()));
            EXPECT_EQ(manager.resolveAttack(m, hero), 0.0f); // cooling down: no roll
            // Third number of the seed: the hit used exactly two and the call during the cooldown
            // none.
            EXPECT_EQ(Random::draw(), after);
        }
    }
}

TEST_F(MonsterManagerTest, AttackOfOneNeverHurtsButPosesOnceASecond)
{
    registerCastleKinds(manager);
    Monster& m = spawnAt({5, 5});
    m.attack = 1;
    int poses = 0;
    float lastPose = m.lastAttackTime;
    for (int frame = 0; frame < 200; ++frame) {
        // Quarter seconds are exact in binary, so no rounding creeps in. After a pose at 50.25 s,
        // 51.25 is exactly one second later and not enough, while 51.5 is; 200 frames / 5 = 40
        // poses.
        Clock::advance(0.25);
        EXPECT_EQ(manager.resolveAttack(m, Vec3(500.0f, 0.0f, 520.0f)), 0.0f);
        if (m.lastAttackTime != lastPose) {
            EXPECT_GT(m.lastAttackTime - lastPose, 1.0f);
            EXPECT_EQ(m.state, ActorState::Fighting);
            lastPose = m.lastAttackTime;
            ++poses;
        }
    }
    EXPECT_EQ(poses, 40); // every fifth frame: 1.25 s apart
}

TEST_F(MonsterManagerTest, CasterReachIsFourHundredUnitsEveryTwoSeconds)
{
    registerCastleKinds(manager);
    Monster& far = spawnAt({0, 0}, 'Z');
    EXPECT_EQ(manager.resolveAttack(far, Vec3(240.0f, 0.0f, 320.01f)), 0.0f);
    EXPECT_EQ(far.state, ActorState::Running);

    Monster& m = spawnAt({0, 0}, 'Z');
    const Vec3 hero(240.0f, 0.0f, 320.0f); // exactly 400 units
    const int next = drawAfter(9, 0);
    Random::seed(9);
    EXPECT_EQ(manager.resolveAttack(m, hero), 0.0f); // fireballs hurt through their own list
    EXPECT_EQ(m.state, ActorState::Fighting);
    EXPECT_EQ(m.lastAttackTime, static_cast<float>(Start));
    EXPECT_EQ(Random::draw(), next); // a cast rolls nothing

    // Exactly two seconds after the cast is too early; the 0.01 added next makes it strictly more.
    Clock::advance(2.0);
    manager.resolveAttack(m, hero);
    EXPECT_EQ(m.lastAttackTime, static_cast<float>(Start));
    Clock::advance(0.01);
    manager.resolveAttack(m, hero);
    EXPECT_EQ(m.lastAttackTime, static_cast<float>(Start + 2.01));

    // Close by, a caster still only casts.
    Clock::advance(5.0);
    EXPECT_EQ(manager.resolveAttack(m, Vec3(10.0f, 0.0f, 0.0f)), 0.0f);
}

TEST_F(MonsterManagerTest, CullingBoxStandsCentredOnTheMonster)
{
    // A view that is the box -100 <= x, y, z <= 100, planes facing inward; the test margin is 25.
    Frustum view;
    // Each row holds a, b, c, d, with a*x + b*y + c*z + d positive on the inner side: the first
    // gives 100 - x.
    const float planes[6][4] = {
        {-1, 0, 0, 100}, {1, 0, 0, 100}, {0, 1, 0, 100}, {0, -1, 0, 100}, {0, 0, -1, 100}, {0, 0, 1, 100},
    };
    for (int p = 0; p < 6; ++p)
        for (int c = 0; c < 4; ++c)
            view.planes[p][c] = planes[p][c];
    registerCastleKinds(manager);
    Monster& m = spawnAt({0, 0});
    // A box is out once its nearest corner lies 25 or more behind a plane. At x = 149 that corner
    // is at 124, and 100 - 124 = -24 still passes; at x = 150 the value is -25 and fails.
    struct Case {
        Vec3 position;
        bool visible;
    };
    // Nearest box corners: x - 25 (x side), z - 25 (z side), y + 0 (above), y + 100 (below).
    for (const Case c : {Case{Vec3(0, 0, 0), true}, Case{Vec3(149.0f, 0, 0), true}, Case{Vec3(150.0f, 0, 0), false},
                         Case{Vec3(-149.0f, 0, 0), true}, Case{Vec3(-150.0f, 0, 0), false},
                         Case{Vec3(0, 0, 149.0f), true}, Case{Vec3(0, 0, 150.0f), false},
                         Case{Vec3(0, 124.0f, 0), true}, Case{Vec3(0, 125.0f, 0), false},
                         Case{Vec3(0, -224.0f, 0), true}, Case{Vec3(0, -225.0f, 0), false}}) {
        m.position = c.position;
        EXPECT_EQ(MonsterManager::isInView(m, view), c.visible)
            << c.position.x << "," << c.position.y << "," << c.position.z;
    }
}

// The cell a planned route ends in, or (-1, -1) for no route.
GridCell routeGoal(const Monster& m)
{
    // Routes are stored goal first: the next cell to walk to is taken from the back, so front() is
    // the end.
    return m.path.empty() ? GridCell{-1, -1} : GridCell{m.path.front().row, m.path.front().col};
}

TEST_F(MonsterManagerTest, NearHeroIsChasedToHisCell)
{
    registerCastleKinds(manager);
    Monster& m = spawnAt({1, 1});
    const int next = drawAfter(3, 0);
    Random::seed(3);
    manager.planRoute(m, Vec3(420.0f, 0.0f, 380.0f)); // cell (4, 4), about 420 units away
    EXPECT_EQ(routeGoal(m), (GridCell{4, 4}));
    // Three diagonal steps, (2, 2), (3, 3) and (4, 4): the monster's own cell is not part of the
    // route.
    EXPECT_EQ(m.path.size(), 3u);
    EXPECT_EQ(Random::draw(), next); // chasing draws nothing
}

TEST_F(MonsterManagerTest, HeroOnBlockedCellStopsTheMonster)
{
    useMap({"............", "............", "............", "............", "............", "............",
            "............", "............", "....#.......", "............", "............", "............"});
    registerCastleKinds(manager);
    Monster& m = spawnAt({1, 1});
    m.path = {PathNode{}};
    m.setTarget(centre(2, 2));
    manager.planRoute(m, centre(3, 4)); // row 3 is map line 8
    EXPECT_EQ(m.waypoint.x, m.position.x);
    EXPECT_EQ(m.waypoint.z, m.position.z);
    EXPECT_EQ(m.direction.x, 0.0f);
    EXPECT_EQ(m.path.size(), 1u); // the old route is left as it was
}

TEST_F(MonsterManagerTest, UnreachableHeroLeavesAnEmptyRouteAndStops)
{
    // The walls surround cell (2, 4), corners included, but the cell itself is open, so the search
    // really runs before it fails. At about 447 units the hero is near enough to be chased.
    useMap({"............", "............", "............", "............", "............", "............",
            "............", "............", "...###......", "...#.#......", "...###......", "............"});
    registerCastleKinds(manager);
    Monster& m = spawnAt({0, 0});
    m.setTarget(centre(1, 1));
    manager.planRoute(m, centre(2, 4)); // walled in
    EXPECT_TRUE(m.path.empty());
    EXPECT_EQ(m.direction.x, 0.0f);
    EXPECT_EQ(m.waypoint.x, 0.0f);
}

TEST_F(MonsterManagerTest, BordersBelongToTheLargerCell)
{
    registerCastleKinds(manager);
    Monster& m = spawnAt({4, 0});
    manager.planRoute(m, Vec3(50.0f, 0.0f, 150.0f)); // on the borders of rows 0/1 and columns 1/2
    EXPECT_EQ(routeGoal(m), (GridCell{1, 2}));

    // On the border between rows 1 and 2 the monster counts as standing in row 2, the hero's cell.
    Monster& beside = spawnAt({0, 0});
    // x = 150 falls in row 2 and z = 250 in column 3, the cell whose middle the hero stands on.
    // With no cell left to walk to, the monster has to halt.
    beside.position = Vec3(150.0f, 0.0f, 250.0f);
    beside.setTarget(centre(5, 5));
    manager.planRoute(beside, Vec3(200.0f, 0.0f, 300.0f));
    EXPECT_EQ(beside.direction.x, 0.0f);
    EXPECT_EQ(beside.direction.z, 0.0f);
    EXPECT_EQ(beside.waypoint.x, 500.0f); // only the direction is cleared
    EXPECT_TRUE(beside.path.empty());
}

TEST_F(MonsterManagerTest, PositionInNoCellPlansNothing)
{
    registerCastleKinds(manager);
    Monster& m = spawnAt({0, 0});
    // Row 0 begins at x = -50, so -60 lies in no cell though it is only 10 units out.
    m.position = Vec3(-60.0f, 0.0f, 0.0f);
    m.setTarget(centre(3, 3));
    const Vec3 direction = m.direction;
    // A wander would use this number up; finding it still next shows that the position is checked
    // before a draw is made.
    const int next = drawAfter(4, 0);
    Random::seed(4);
    manager.planRoute(m, centre(11, 11)); // far: would wander
    manager.planRoute(m, centre(0, 2));   // near: would chase
    EXPECT_TRUE(m.path.empty());
    EXPECT_EQ(m.direction.x, direction.x);
    EXPECT_EQ(Random::draw(), next);

    Monster& other = spawnAt({2, 2});
    manager.planRoute(other, Vec3(200.0f, 0.0f, 1150.1f)); // hero beyond the last column
    EXPECT_TRUE(other.path.empty());
}

TEST_F(MonsterManagerTest, WanderDrawsRowThenColumnFromMinusThreeToPlusTwo)
{
    registerCastleKinds(manager);
    const Vec3 farHero = centre(11, 11);
    // Smallest and largest offsets met, kept to show at the end that the seeds really reached both
    // ends of the range.
    int lowest = 0;
    int highest = 0;
    for (const GridCell at : {GridCell{5, 4}, GridCell{0, 11}, GridCell{1, 0}}) {
        Monster& m = spawnAt(at);
        for (unsigned seed = 1; seed <= 300; ++seed) {
            Random::seed(seed);
            GridCell expected{};
            // A remainder of 0 to 5 less 3 gives -3 to 2. If either coordinate leaves the grid,
            // both are drawn again: from (0, 11) a row offset of -1 rejects the pair even when its
            // column is good.
            do {
                expected.row = at.row + Random::draw() % 6 - 3;
                expected.col = at.col + Random::draw() % 6 - 3;
            } while (expected.row < 0 || expected.row > 11 || expected.col < 0 || expected.col > 11);
            const int next = Random::draw();

            Random::seed(seed);
            // Either hero is more than 500 units from the monster; a near one would be chased
            // without a draw.
            manager.planRoute(m, at == GridCell{5, 4} ? farHero : centre(11, 0));
            ASSERT_EQ(routeGoal(m), expected) << "seed " << seed << " from " << at;
            ASSERT_EQ(Random::draw(), next);
            for (int d : {expected.row - at.row, expected.col - at.col}) {
                lowest = std::min(lowest, d);
                highest = std::max(highest, d);
            }
        }
    }
    EXPECT_EQ(lowest, -3);
    EXPECT_EQ(highest, 2);
}

TEST_F(MonsterManagerTest, WanderToABlockedCellPlansNothing)
{
    useMap({"############", "############", "############", "############", "############", "############",
            "############", "############", "############", "############", "############", "#...########"});
    registerCastleKinds(manager);
    Monster& m = spawnAt({0, 2});
    m.setTarget(centre(0, 3));
    for (unsigned seed = 1; seed <= 50; ++seed) {
        Random::seed(seed);
        manager.planRoute(m, centre(11, 11));
        if (!m.path.empty()) {
            EXPECT_EQ(routeGoal(m).row, 0);
            m.path.clear();
            continue;
        }
        // The aim is set once, before the loop, so routes found by earlier seeds must not have
        // moved it either. A blocked hero cell, by contrast, stops the monster.
        EXPECT_EQ(m.waypoint.z, 300.0f) << seed; // blocked target: the old aim stays
    }
}

TEST_F(MonsterManagerTest, FirstUpdatePlansAndLaterUpdatesWalkTheRoute)
{
    registerCastleKinds(manager);
    Monster& m = spawnAt({0, 0});
    const Vec3 hero = centre(3, 3);
    // Past the three-second start delay, so the following frames can walk at once. A new monster
    // stands on its own waypoint, which makes the first update ask for a route.
    Clock::freezeAt(Start + 5.0);
    manager.update(40, Clock::now(), hero);
    ASSERT_EQ(m.path.size(), 3u);
    EXPECT_EQ(routeGoal(m), (GridCell{3, 3}));

    for (int frame = 0; frame < 400; ++frame) {
        Clock::advance(0.025);
        manager.update(40, Clock::now(), hero);
    }
    // Walked until the hero was in reach, then stood fighting: each release is followed by a new attack
    // in the same frame, before the route could move it on.
    const float dx = m.position.x - hero.x;
    const float dz = m.position.z - hero.z;
    // Squares are compared to save the root. The lower bound of 90 shows that the monster stopped
    // on entering the reach and did not walk on to the hero.
    EXPECT_LE(dx * dx + dz * dz, 100.0f * 100.0f);
    EXPECT_GT(dx * dx + dz * dz, 90.0f * 90.0f);
    EXPECT_EQ(m.state, ActorState::Fighting);
}

// A whole level played for 20 s by a scripted hero: spawns, chases, wanders and attacks.
std::vector<float> playScenario(unsigned seed)
{
    std::vector<float> trace;
    const std::vector<std::string> lines = {
        "##############", "#............#", "#..###.......#", "#....#..##...#", "#....#...#...#", "#.......##...#",
        "#............#", "#...##.......#", "#....#...#...#", "#....#...#...#", "#........##..#", "#............#",
        "#............#", "##############"};
    const MapGrid map(lines);

    // Clock, seed and manager start afresh in each call, so a second run inherits nothing from the
    // first. The clock comes before the spawns, which record their time from it.
    Clock::freezeAt(Start);
    Random::seed(seed);
    MonsterManager manager;
    useGrid(manager, map);
    registerCastleKinds(manager);
    const char letters[] = {'G', 'T', 'Z', 'G', 'G', 'T'};
    const GridCell cells[] = {{2, 2}, {11, 11}, {6, 10}, {9, 3}, {4, 11}, {12, 6}};
    for (int i = 0; i < 6; ++i)
        manager.spawn(centre(cells[i].row, cells[i].col), letters[i]);

    Vec3 hero = centre(6, 6);
    for (int frame = 0; frame < 1000; ++frame) {
        Clock::advance(0.02);
        const int leg = frame % 250;
        // x goes from 600 to 1000 in 250 frames and back in the next 250. Frames 125 and 375 both
        // give 600 + 400 * 125 / 250 = 800.
        hero.x = 600.0f + 400.0f * static_cast<float>((frame / 250) % 2 == 0 ? leg : 250 - leg) / 250.0f;
        // Each frame adds 37 values: the damage first, then six for each of the six monsters.
        trace.push_back(manager.update(50, Clock::now(), hero));
        for (const auto& m : manager.monsters) {
            trace.push_back(m->position.x);
            trace.push_back(m->position.z);
            trace.push_back(m->heading);
            trace.push_back(static_cast<float>(m->state));
            trace.push_back(static_cast<float>(m->path.size()));
            trace.push_back(static_cast<float>(m->health));
        }
    }
    return trace;
}

TEST_F(MonsterManagerTest, SeededRunsRepeatExactly)
{
    const std::vector<float> first = playScenario(1234);
    const std::vector<float> second = playScenario(1234);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, playScenario(4321));

    float damage = 0.0f;
    // The stride of 1 + 6 * 6 = 37 reads the damage alone; it has to change along with the values
    // playScenario pushes.
    for (std::size_t i = 0; i < first.size(); i += 1 + 6 * 6)
        damage += first[i];
    EXPECT_GT(damage, 0.0f); // the monsters did reach and hit the hero
}

} // namespace
