/*
 * Turns a level's text into scenery models, pools, a blocking grid and monsters, then draws the
 * scenery from the same joined map text. Loading runs in a fixed order, because each step relies
 * on what the earlier ones checked or stored. The index of a character in the map text ties
 * everything together: it gives the cell, the grid byte and, through the letter's legend entry,
 * the model. Spawning rewrites monster letters as floor, so later readers of the map see scenery
 * letters there.
 */
#include "level/Level.h"

#include "effects/PoolList.h"
#include "grid/LevelText.h"
#include "monsters/MonsterManager.h"
#include "platform/BinaryFile.h"
#include "platform/Console.h"
#include "platform/DataPaths.h"
#include "platform/Gl.h"
#include "render/FrameProbe.h"
#include "render/Frustum.h"

#include <sstream>

namespace {

constexpr float CellSize = GridCell::Size;
constexpr float HalfCell = CellSize / 2.0f;

// True for the characters of blocked cells; 'W' holds a pool.
bool blocksCell(char c)
{
    return c == 'M' || c == 'U' || c == 'Z' || c == 'W';
}

} // namespace

Level::Level() : models(std::make_unique<ModelSet>()), pools(std::make_unique<PoolList>()) {}

Level::~Level() = default;

// Stops with false at the first failing step and undoes nothing: size, legend, models and pools
// gathered so far stay in the object. Legend entries are appended, so it expects a freshly
// constructed level.
bool Level::load(const std::string& path, MonsterManager& monsterManager)
{
    fileName = path;
    // Read like the models and textures: a missing file and a folder or other non-file both give empty
    // text, which fails the first check. The path is UTF-8 text (a tool may be given any level file), which
    // for the game's own relative paths is plain ASCII.
    std::vector<std::uint8_t> bytes;
    BinaryFile::read(std::filesystem::u8path(path), bytes);
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    Console::line("");
    Console::field("* Loading Level: ", path);

    LevelText text;
    const bool parsed = text.parse(file).empty();
    width = text.width;
    height = text.height;
    for (const LegendEntry& entry : text.legend)
        legend.push_back(std::make_unique<LegendEntry>(entry));
    if (!parsed)
        return false;
    mapText = std::move(text.mapText);

    // The order matters: pools are added only once every scenery model has loaded.
    if (!loadSceneryModels() || !findCells())
        return false;
    // The grid must come first, since spawning hands out its address and overwrites the letters it
    // is built from.
    buildGrid();
    spawnMonsters(monsterManager);
    return true;
}

bool Level::loadSceneryModels()
{
    // Enemy entries keep -1, which later means "no model here".
    modelIndexOfEntry.assign(legend.size(), -1);
    for (std::size_t j = 0; j < legend.size(); ++j) {
        const LegendEntry& entry = *legend[j];
        if (entry.isEnemy)
            continue;
        // A name that would leave the Models folder is treated like a missing model.
        if (!DataPaths::isSafeName(entry.name) || !BinaryFile::canOpen(DataPaths::model(entry.name)))
            return false;
        models->load(entry.name, false);
        modelIndexOfEntry[j] = models->size() - 1;
    }
    return true;
}

// Start and goal are kept in cell units (row, 0, col), while pools get world centres. A second 'S'
// or 'E' leaves the first in place and makes the result false, but the scan still runs to the end.
bool Level::findCells()
{
    bool foundStart = false;
    bool foundGoal = false;
    bool bad = false;
    for (int i = 0; i < width * height; ++i) {
        const GridCell cell = cellOf(i);
        const Vec3 cellUnits(static_cast<float>(cell.row), 0.0f, static_cast<float>(cell.col));
        switch (mapText[static_cast<std::size_t>(i)]) {
        case 'E':
            bad = bad || foundGoal;
            if (!foundGoal)
                goal = cellUnits;
            foundGoal = true;
            break;
        case 'S':
            bad = bad || foundStart;
            if (!foundStart)
                start = cellUnits;
            foundStart = true;
            break;
        case 'W':
            pools->add(cell.centre());
            break;
        default:
            break;
        }
    }
    return foundStart && foundGoal && !bad;
}

// One byte per map character in the same order, which is the layout GridView::isBlocked reads. The
// parser has already ensured that the text covers width x height.
void Level::buildGrid()
{
    grid.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (std::size_t i = 0; i < grid.size(); ++i)
        grid[i] = blocksCell(mapText[i]) ? 1 : 0;
}

// The manager borrows the grid's storage, so the vector must not be resized or destroyed while the
// manager still uses it. A kind is registered only when its letter occurs on the map.
void Level::spawnMonsters(MonsterManager& monsterManager)
{
    monsterManager.rows = height;
    monsterManager.cols = width;
    monsterManager.grid = grid.data();
    for (const auto& entry : legend) {
        if (!entry->isEnemy)
            continue;
        for (int i = 0; i < width * height; ++i) {
            if (mapText[static_cast<std::size_t>(i)] != entry->letter)
                continue;
            monsterManager.registerKind(entry->letter, entry->name);
            monsterManager.spawn(cellOf(i).centre(), entry->letter);
            // From here on the cell is drawn as ordinary floor.
            mapText[static_cast<std::size_t>(i)] = 'H';
        }
    }
}

// The first map line is the highest row. With width 4 and height 3, index 6 is row 3 - 1 - 1 = 1,
// column 2, centred at (100, 0, 200).
GridCell Level::cellOf(int index) const
{
    return GridCell{height - 1 - index / width, index % width};
}

int Level::modelOf(int entry) const
{
    return entry >= 0 && entry < static_cast<int>(modelIndexOfEntry.size()) ? modelIndexOfEntry[entry] : -1;
}

DrawStats Level::drawOn(const Vec3& at, int entry, RenderMode mode, const FrameProbe* probe)
{
    const int model = modelOf(entry);
    return drawPart(
        probe, FramePart::Scenery, entry, [&] { return models->draw(model, at.x, at.y, at.z, 0.0f, mode); },
        [&] { return models->stats(model, mode); });
}

// Going entry by entry lets one skin binding serve all cells of a letter, at the price of a full
// map scan per entry: at most 20 x 10,000 cells. If several entries use 'H', the last one supplies
// the torch floor.
DrawStats Level::draw(const Frustum& frustum, bool culling, RenderMode mode, const FrameProbe* probe)
{
    DrawStats result;
    int floorEntry = -1;
    for (std::size_t j = 0; j < legend.size(); ++j) {
        if (legend[j]->letter == 'H')
            floorEntry = static_cast<int>(j);
    }
    const int floorModel = modelOf(floorEntry);

    for (std::size_t j = 0; j < legend.size(); ++j) {
        const char letter = legend[j]->letter;
        const int model = modelOf(static_cast<int>(j));
        models->bindSkin(model);
        for (int i = 0; i < width * height; ++i) {
            if (mapText[static_cast<std::size_t>(i)] != letter)
                continue;
            const Vec3 at = cellOf(i).centre();
            if (!culling || frustum.intersectsBox(at.x - HalfCell, 0.0f, at.z - HalfCell, CellSize, CellSize, CellSize))
                result += drawOn(at, static_cast<int>(j), mode, probe);
            // The floor goes under every torch cell, also when the torch itself was culled.
            if (letter == 'T' && floorEntry >= 0) {
                // The torch skin is bound again afterwards because the remaining cells of this
                // entry rely on it.
                models->bindSkin(floorModel);
                result += drawOn(at, floorEntry, mode, probe);
                models->bindSkin(model);
            }
        }
    }
    return result;
}

// The wire box stands 20 units outside the outer cell edges: for height 3 the cells span x from
// -50 to 250 and the box -70 to 270. Only the enable flags are restored, so the current colour
// stays white.
void Level::drawBounds() const
{
    const float nearSide = -70.0f;
    const float farX = CellSize * static_cast<float>(height) - 30.0f;
    const float farZ = CellSize * static_cast<float>(width) - 30.0f;
    const float corners[4][2] = {{nearSide, nearSide}, {nearSide, farZ}, {farX, farZ}, {farX, nearSide}};

    // Untextured: with a texture enabled the lines would take the texel at whatever texture coordinate the
    // last model draw left current, which differs between the render modes (vertex arrays leave none).
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glBegin(GL_LINES);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int level = 0; level <= 6; ++level) {
        const float y = 100.0f * static_cast<float>(level);
        glNormal3f(0.0f, 1.0f, 0.0f);
        for (int c = 0; c < 4; ++c) {
            const float* from = corners[c];
            const float* to = corners[(c + 1) % 4];
            glVertex3f(from[0], y, from[1]);
            glVertex3f(to[0], y, to[1]);
        }
    }
    for (const auto& corner : corners) {
        glVertex3f(corner[0], 0.0f, corner[1]);
        glVertex3f(corner[0], 600.0f, corner[1]);
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}

DrawStats Level::drawPoolReflections(const Camera& camera, const ReflectedFigures& figures, const Frustum& view,
                                     const FrameProbe* probe)
{
    return pools->renderReflections(camera, figures, height, width, &view, probe);
}

// Returns the letter after spawning, so a monster's cell reads 'H'; an index outside the text
// gives '\0'.
char Level::cellAt(int index) const
{
    return index >= 0 && index < static_cast<int>(mapText.size()) ? mapText[static_cast<std::size_t>(index)] : '\0';
}
