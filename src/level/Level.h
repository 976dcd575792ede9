#pragma once

// Tied to the monsters and the effects by the game's design: a level spawns the monsters and the healing
// pools of its file.

#include "grid/GridView.h"
#include "grid/LegendEntry.h"
#include "models/ModelSet.h"
#include "render/DrawStats.h"
#include "render/RenderMode.h"
#include "render/Vec3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Camera;
class Frustum;
struct FrameProbe;
class MonsterManager;
class PoolList;
struct ReflectedFigures;

// A level: the map read from its text file, the legend, scenery models, start and goal, the blocking
// grid and the healing pools. Loaded once; the next level is a new object.
class Level {
public:
    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Reads and checks the file (its path in UTF-8), loads the scenery models, creates the pools and hands
    // every enemy cell to the monster manager. Writes the "* Loading Level: " line; false on any failure (no
    // other message).
    bool load(const std::string& path, MonsterManager& monsterManager);

    // Draws every scenery model on its cells, culled against the frustum when culling is on. The probe, when
    // given, sees each model on each cell as a part of the frame (its legend entry as the index).
    DrawStats draw(const Frustum& frustum, bool culling, RenderMode mode, const FrameProbe* probe = nullptr);
    // The white line frame 20 units outside the cells, seven levels high.
    void drawBounds() const;
    // The healing pools' reflection pre-pass of the figures; `view` is the frustum of the frame about to be
    // drawn.
    DrawStats drawPoolReflections(const Camera& camera, const ReflectedFigures& figures, const Frustum& view,
                                  const FrameProbe* probe = nullptr);

    GridView gridView() const { return GridView(grid.empty() ? nullptr : grid.data(), height, width); }
    // Character of cell index i (line * width + column), or 0 outside the map text.
    char cellAt(int index) const;

    std::string mapText;
    std::vector<std::uint8_t> grid; // width * height bytes, 1 = blocked; empty until built
    Vec3 start;                     // cell units (row, 0, column)
    Vec3 goal;                      // cell units (row, 0, column)
    std::vector<std::unique_ptr<LegendEntry>> legend;
    std::unique_ptr<ModelSet> models;
    std::string fileName;
    std::unique_ptr<PoolList> pools;
    std::int32_t height = 0;
    std::int32_t width = 0;
    // Model index of each legend entry in `models`, or -1 for enemy entries, so that scenery entries keep
    // their own models whatever stands before them in the legend.
    std::vector<int> modelIndexOfEntry;

    // Cell of map index i: row height - 1 - i / width, column i % width.
    GridCell cellOf(int index) const;

private:
    bool loadSceneryModels();
    bool findCells();
    void buildGrid();
    void spawnMonsters(MonsterManager& monsterManager);
    int modelOf(int entry) const;
    DrawStats drawOn(const Vec3& at, int entry, RenderMode mode, const FrameProbe* probe);
};
