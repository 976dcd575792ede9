/*
 * Builds the level's scenery models together with their skins. An add function paints regions of
 * one skin, builds geometry whose texture coordinates lie inside those same regions, packs the
 * mesh as MD2 and hands both to the AssetSet under one name. Motionless things go through still,
 * while the torch and the goal are rebuilt for a series of phases by animate. The rectangles tie
 * the two halves together: moving a region in the painting without the mesh, or the reverse, shows
 * the wrong material.
 */
#include "Scenery.h"

#include "Angles.h"
#include "BodyParts.h"
#include "Masonry.h"
#include "Md2Assembly.h"
#include "Noise.h"
#include "Primitives.h"

#include <cmath>

namespace assetgen {

namespace {

// Half the side of a level cell: the models are centred on x = z = 0, so a cell runs from -50 to
// 50 and stands on y = 0.
constexpr float CellHalf = 50.0f;
constexpr float WallHeight = 100.0f;
// Phases go in steps of 1/12. Frame 12 repeats frame 0 and is not shown, which leaves 12 visible
// frames.
constexpr int TorchFrames = 13;

// The floor, pillar, crate and goal skins keep their flagstones here and paint them with the same
// seed, so their floors look alike side by side.
const Rect FloorArea{0, 0, 256, 256};

void addFloorTile(Mesh& mesh, Rect uv, const SceneryDetail& detail)
{
    // The first edge runs along +z and the second along +x, because z cross x points up. Swapping
    // them would turn the tile's visible side down.
    addPatch(mesh, {}, {-CellHalf, 0, -CellHalf}, {0, 0, 2 * CellHalf}, {2 * CellHalf, 0, 0}, detail.floorDivisions,
             detail.floorDivisions, uv);
}

BoxStyle boxStyle(Rect sides, Rect top, int divisions)
{
    BoxStyle style;
    style.sides = sides;
    style.top = top;
    style.bottom = top;
    // The underside gets no faces; style.bottom is filled in but has no effect while this is
    // false.
    style.withBottom = false;
    style.divisions = divisions;
    return style;
}

Md2File still(const Mesh& mesh, const Image& skin, const std::string& name)
{
    // The game does not show a model's last frame, so a motionless model needs its mesh twice to
    // have one frame left to show. The name also serves as the frame prefix: wall00 and wall01.
    return assembleMd2({mesh, mesh}, skin.width(), skin.height(), name, name);
}

void addWall(AssetSet& assets, const SceneryDetail& detail)
{
    Image skin(512, 256);
    const Rect side{0, 0, 256, 256};
    const Rect top{256, 0, 256, 256};
    paintRegion(skin, side, stoneWall(5));
    paintRegion(skin, top, wallTop(6));
    Mesh mesh;
    // The skin regions are painted in full, but the box uses only their inset: 252 of 256 pixels
    // each way, starting at pixel 2.
    addBox(mesh, {}, {-CellHalf, 0, -CellHalf}, {CellHalf, WallHeight, CellHalf}, boxStyle(uvArea(side), uvArea(top), detail.wallDivisions));
    assets.addModel("wall", still(mesh, skin, "wall"), skin, {24, false});
}

void addFloor(AssetSet& assets, const SceneryDetail& detail)
{
    Image skin(256, 256);
    paintRegion(skin, FloorArea, flagstones(8));
    Mesh mesh;
    addFloorTile(mesh, uvArea(FloorArea), detail);
    assets.addModel("floor", still(mesh, skin, "floor"), skin, {24, false});
}

void addPillar(AssetSet& assets, const SceneryDetail& detail)
{
    Image skin(512, 256);
    const Rect shaft{256, 0, 128, 256};
    const Rect block{384, 0, 128, 128};
    const Rect moulding{384, 128, 128, 128};
    paintRegion(skin, FloorArea, flagstones(8));
    paintRegion(skin, shaft, fluted(hex(0xA8A090), 11, 12));
    paintRegion(skin, block, wallTop(12));
    paintRegion(skin, moulding, fluted(hex(0x9A9282), 13, 24));
    Mesh mesh;
    addFloorTile(mesh, uvArea(FloorArea), detail);
    const BoxStyle blocks = boxStyle(uvArea(block), uvArea(block), 2);
    // The pillar is stacked without vertical gaps: base block 0 to 10, lower moulding to 17.5,
    // shaft to 104.5, upper moulding to 112 and top block to 122. Changing one height means moving
    // its neighbour too.
    addBox(mesh, {}, {-26, 0, -26}, {26, 10, 26}, blocks);
    addBox(mesh, {}, {-24, 112, -24}, {24, 122, 24}, blocks);
    LatheStyle torus;
    torus.segments = 16;
    torus.region = uvArea(moulding);
    // The mouldings and the shaft are open tubes, since their ends meet the next piece of the
    // stack.
    torus.capStart = torus.capEnd = false;
    addLathe(mesh, {}, {{10, 20, 20}, {12, 22.5f, 22.5f}, {15, 21.5f, 21.5f}, {17.5f, 18, 18}}, torus);
    addLathe(mesh, {}, {{104.5f, 16, 16}, {107, 19, 19}, {110, 20.5f, 20.5f}, {112, 21, 21}}, torus);
    LatheStyle column;
    column.segments = 16;
    column.region = uvArea(shaft);
    column.capStart = column.capEnd = false;
    addLathe(mesh, {}, {{17.5f, 17, 17}, {60, 16.2f, 16.2f}, {104.5f, 15, 15}}, column);
    assets.addModel("pillar", still(mesh, skin, "pillar"), skin, {24, true});
}

Painter crateSide(bool withBrace)
{
    const Painter wood = woodGrain(hex(0x9A6E40), 31, 3);
    const Painter frame = woodGrain(hex(0x6A4626), 33, 2);
    return [=](float u, float v) {
        // Distance to the nearest edge of the face. It turns slightly negative in the gutter,
        // which therefore still gets the frame's colour.
        const float border = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        if (border < 0.1f) {
            const bool nail = std::fabs(border - 0.05f) < 0.018f && std::fabs(std::fabs(u - 0.5f) - 0.45f) < 0.018f;
            // Swapping u and v turns the grain to run along u. The shade rises from 0.8 at the
            // edge to 1.0 where the frame ends.
            return nail ? hex(0x303030) : frame(v, u) * (0.8f + 2.0f * border);
        }
        // Tested after the frame, so the diagonal brace ends at the frame instead of crossing it.
        if (withBrace && std::fabs(u - v) < 0.07f)
            return frame(u + v, u - v) * 0.95f;
        // Four planks lie across v, and gap is the distance to the nearer plank edge. At v = 0.5,
        // v * 4 is 2, so gap is 0 and the joint is dark (0.45); at v = 0.375 gap is 0.5 and the
        // shade 0.95.
        const float plank = std::fmod(v * 4.0f, 1.0f);
        const float gap = std::min(plank, 1.0f - plank);
        return wood(v * 4.0f, u) * (gap < 0.04f ? 0.45f : 0.9f + 0.1f * gap);
    };
}

void addCrate(AssetSet& assets, const SceneryDetail& detail)
{
    Image skin(512, 256);
    const Rect side{256, 0, 128, 128};
    const Rect top{384, 0, 128, 128};
    const Rect sack{256, 128, 128, 128};
    const Rect rope{384, 128, 128, 128};
    paintRegion(skin, FloorArea, flagstones(8));
    paintRegion(skin, side, crateSide(true));
    paintRegion(skin, top, crateSide(false));
    paintRegion(skin, sack, cloth(hex(0xA89068), 35, 5));
    // The band is the sack's cord. The bag's profile is about 38 units long and reaches the narrow
    // neck at y = 26 after about 30, so 0.8 to 0.86 lies just above the neck.
    paintRegion(skin, rope, band(cloth(hex(0xA89068), 36, 5), 0.8f, 0.86f, hex(0x5A4028)));
    Mesh mesh;
    addFloorTile(mesh, uvArea(FloorArea), detail);
    const BoxStyle crate = boxStyle(uvArea(side), uvArea(top), 2);
    addBox(mesh, Xform::translate(-6, 0, -4) * Xform::rotY(12), {-24, 0, -24}, {24, 48, 24}, crate);
    // Starts at 48, the top of the large crate below it.
    addBox(mesh, Xform::translate(-4, 48, -6) * Xform::rotY(-20), {-14, 0, -14}, {14, 28, 14}, crate);
    addBox(mesh, Xform::translate(26, 0, 28) * Xform::rotY(35), {-12, 0, -12}, {12, 24, 12}, crate);
    LatheStyle bag;
    bag.segments = 10;
    bag.region = uvArea(rope);
    addLathe(mesh, Xform::translate(30, 0, -26),
             {{0, 9, 9}, {6, 12, 11}, {16, 11, 10}, {24, 6, 6}, {26, 2.5f, 2.5f}, {30, 3.5f, 3.5f}, {31, 0, 0}}, bag);
    assets.addModel("crate", still(mesh, skin, "crate"), skin, {24, true});
}

Painter flame()
{
    return [](float u, float v) {
        // The period of 8 equals the scale of u, so the noise closes where the texture wraps round
        // the flame. v does not wrap and needs no period.
        const float flicker = fractalNoise(u * 8, v * 4, 41, 3, 8, 0);
        // Hot at the base and cooling upward, with the noise shifting heat by up to 0.125 either
        // way. The clamp keeps the mix weights below within 0 to 1. Neighbouring ranges share
        // their end colours, so no edge shows at 0.35 or 0.7.
        const float heat = std::clamp(1.0f - v + 0.25f * (flicker - 0.5f), 0.0f, 1.0f);
        if (heat > 0.7f)
            return mix(hex(0xFFB020), hex(0xFFF8C0), (heat - 0.7f) / 0.3f);
        if (heat > 0.35f)
            return mix(hex(0xE04010), hex(0xFFB020), (heat - 0.35f) / 0.35f);
        return mix(hex(0x601008), hex(0xE04010), heat / 0.35f);
    };
}

Painter embers()
{
    return [](float u, float v) {
        const float n = fractalNoise(u * 12, v * 12, 43, 3, 12, 12);
        // Noise above 0.55 glows, brighter the higher it is (0.75 mixes half and half); the rest
        // is dark coal.
        return n > 0.55f ? mix(hex(0xC04010), hex(0xFFC040), (n - 0.55f) * 2.5f) : hex(0x201410) * (0.6f + n);
    };
}

// A flame tongue whose profile sways and breathes with the phase; every motion repeats once per loop.
std::vector<Ring> tongue(float base, float radius, float height, float phase, float offset, int steps)
{
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        const float f = static_cast<float>(i) / steps;
        // The factor f * f holds the base still and lets the tip move most. The phase is
        // multiplied only by whole numbers (1, 3 and, below, 2), so phases 0 and 1 give the same
        // shape; a fraction would make the loop jump.
        const float sway = f * f * 0.35f * radius *
                           (std::sin(TwoPi * (phase + offset + 0.3f * f)) + 0.5f * std::sin(TwoPi * (3.0f * phase + offset)));
        const float breathe = 1.0f + 0.12f * std::sin(TwoPi * (2.0f * phase + offset + f));
        // Narrows from the full radius at the base to about 0.65 of it halfway up. The tip is set
        // to 0 outright, because the sine of a float Pi need not be exactly 0 and addLathe makes a
        // pole only of zero radii.
        const float r = i == steps ? 0.0f : radius * std::sin(Pi * (0.5f + 0.5f * f)) * (1.0f - 0.15f * f);
        rings.push_back({base + height * f * breathe, r, r, sway, 0.6f * sway});
    }
    return rings;
}

Mesh buildTorch(float phase, const Rect& iron, const Rect& fire, const Rect& coals)
{
    Mesh mesh;
    LatheStyle metalStyle;
    metalStyle.segments = 8;
    metalStyle.region = uvArea(iron);
    metalStyle.capStart = false;
    // The profile climbs the outside of the stand and bowl to 59.5, then turns inward and down to
    // 57, which gives the bowl a lip. The default end cap closes its inside.
    addLathe(mesh, {},
             {{0, 10, 10}, {1.5f, 10, 10}, {3, 6, 6}, {6, 2.2f, 2.2f}, {48, 1.8f, 1.8f}, {50, 3.5f, 3.5f}, {53, 7, 7},
              {57, 11, 11}, {59.5f, 12.5f, 12.5f}, {59.5f, 11, 11}, {57, 9, 9}},
             metalStyle);
    LatheStyle coalStyle;
    coalStyle.segments = 12;
    coalStyle.region = uvArea(coals);
    // Starts at 56, below the bowl's inner floor at 57, so no gap shows, and ends below the rim.
    addLathe(mesh, {}, {{56, 9.5f, 9.5f}, {58.5f, 9, 9}}, coalStyle);
    LatheStyle fireStyle;
    fireStyle.segments = 8;
    fireStyle.region = uvArea(fire);
    fireStyle.capStart = false;
    // The phase changes the length of the tongues' profile; even steps keep the texture
    // coordinates equal in all frames, as they must be for one MD2 model.
    fireStyle.evenRings = true;
    addLathe(mesh, {}, tongue(57.0f, 8.0f, 24.0f, phase, 0.0f, 6), fireStyle);
    fireStyle.segments = 6;
    // Three small tongues stand 120 degrees apart around the main one. Their offsets of 0.1, 0.43
    // and 0.76 keep them from swaying in step.
    for (int i = 0; i < 3; ++i) {
        const float a = TwoPi * static_cast<float>(i) / 3.0f;
        addLathe(mesh, Xform::translate(5.0f * std::cos(a), 0, 5.0f * std::sin(a)),
                 tongue(57.5f, 3.5f, 13.0f, phase, 0.33f * static_cast<float>(i) + 0.1f, 4), fireStyle);
    }
    return mesh;
}

void addTorch(AssetSet& assets)
{
    Image skin(128, 128);
    const Rect iron{0, 0, 64, 64};
    const Rect coals{0, 64, 64, 64};
    const Rect fire{64, 0, 64, 128};
    paintRegion(skin, iron, metal(hex(0x5A5450), 45));
    paintRegion(skin, coals, embers());
    paintRegion(skin, fire, flame());
    const std::vector<Mesh> frames =
        animate(TorchFrames, [&](float phase) { return buildTorch(phase, iron, fire, coals); });
    assets.addModel("torch", assembleMd2(frames, skin.width(), skin.height(), "torch", "flame"), skin, {24, true});
}

// The stone basin of a healing pool: a rim round the cell, a dark bottom under the water (whose surface
// lies at height 25 from 45 units before the cell centre to 43.2 after it) and the floor beyond the rim.
void addBasin(AssetSet& assets)
{
    Image skin(512, 256);
    const Rect rim{256, 0, 128, 128};
    const Rect rimTop{384, 0, 128, 128};
    const Rect bottom{256, 128, 128, 128};
    paintRegion(skin, FloorArea, flagstones(8));
    paintRegion(skin, rim, stoneWall(14));
    paintRegion(skin, rimTop, wallTop(15));
    paintRegion(skin, bottom, [](float u, float v) {
        return mix(hex(0x0A1A30), hex(0x18324A), fractalNoise(u * 6, v * 6, 49, 3, 6, 6));
    });
    Mesh mesh;
    // Lies 1 unit above the floor level, facing up like the floor tile.
    addPatch(mesh, {}, {-CellHalf, 1, -CellHalf}, {0, 0, 2 * CellHalf}, {2 * CellHalf, 0, 0}, 4, 4, uvArea(bottom));
    const BoxStyle stone = boxStyle(uvArea(rim), uvArea(rimTop), 2);
    // The opening runs from -45 to 44 on both axes, uneven because the water is: it ends at 43.2
    // on the far side. The rim's top stands 5 above the water.
    constexpr float Inner = 44.0f;
    constexpr float RimHeight = 30.0f;
    addBox(mesh, {}, {-CellHalf, 0, -CellHalf}, {-Inner - 1, RimHeight, CellHalf}, stone);
    addBox(mesh, {}, {Inner, 0, -CellHalf}, {CellHalf, RimHeight, CellHalf}, stone);
    // The two short sides fit between the long ones in x, so the boxes touch without overlapping.
    addBox(mesh, {}, {-Inner - 1, 0, -CellHalf}, {Inner, RimHeight, -Inner - 1}, stone);
    addBox(mesh, {}, {-Inner - 1, 0, Inner}, {Inner, RimHeight, CellHalf}, stone);
    assets.addModel("basin", still(mesh, skin, "basin"), skin, {24, true});
}

// The way out: a flagstone cell with a golden ring set into it and a pulsing glow above the ring.
Mesh buildGoal(float phase, const Rect& gold, const Rect& glow, const SceneryDetail& detail)
{
    Mesh mesh;
    addFloorTile(mesh, uvArea(FloorArea), detail);
    LatheStyle ring;
    ring.segments = 24;
    ring.region = uvArea(gold);
    ring.capStart = ring.capEnd = false;
    // Up the outside, across the top and down the inside, so that the faces point away from the
    // metal. It starts at 0.5 to stay clear of the floor tile.
    addLathe(mesh, {}, {{0.5f, 36, 36}, {2.5f, 37, 37}, {2.5f, 31, 31}, {0.5f, 30, 30}}, ring);
    LatheStyle light;
    light.segments = 24;
    light.region = uvArea(glow);
    light.capStart = light.capEnd = false;
    // The glow is 8 high at phase 0, 12 at 0.25 and 4 at 0.75. With only two rings, t spans the
    // whole region at any height, so evenRings is not needed here.
    const float rise = 8.0f + 4.0f * std::sin(TwoPi * phase);
    addLathe(mesh, {}, {{1.0f, 34, 34}, {1.0f + rise, 33, 33}}, light);
    return mesh;
}

void addGoal(AssetSet& assets, const SceneryDetail& detail)
{
    Image skin(512, 256);
    const Rect gold{256, 0, 128, 128};
    const Rect glow{384, 0, 128, 128};
    paintRegion(skin, FloorArea, flagstones(8));
    paintRegion(skin, gold, metal(hex(0xD8A830), 51));
    paintRegion(skin, glow, [](float, float v) { return mix(hex(0xFFF0A0), hex(0x806010), v); });
    // Nine frames put the phase on eighths, so frames 2 and 6 hit the glow's highest and lowest
    // points exactly.
    const std::vector<Mesh> frames = animate(9, [&](float phase) { return buildGoal(phase, gold, glow, detail); });
    assets.addModel("goal", assembleMd2(frames, skin.width(), skin.height(), "goal", "goal"), skin, {24, false});
}

void addGem(AssetSet& assets)
{
    Image skin(64, 64);
    const Rect all{0, 0, 64, 64};
    paintRegion(skin, all, [](float u, float v) {
        // Six columns, one for each segment of the lathe, in two rows split at v = 0.45. At u =
        // 0.4 and v = 0.6 the facet is 2 + 6 = 8, and each number gets one flat brightness from
        // 0.6 to just under 1.1.
        const int facet = static_cast<int>(u * 6.0f) + (v < 0.45f ? 0 : 6);
        return hex(0x7030C0) * (0.6f + 0.5f * latticeValue(facet, 0, 47));
    });
    Mesh mesh;
    LatheStyle style;
    style.segments = 6;
    style.region = uvArea(all);
    // Both ends are poles, so the gem is closed without caps.
    addLathe(mesh, {}, {{0, 0, 0}, {9, 6, 6}, {14, 4, 4}, {16, 0, 0}}, style);
    assets.addModel("tt1", still(mesh, skin, "tt1"), skin, {32, true});
}

} // namespace

// Only the wall, floor, pillar, crate and goal follow the detail setting, and in the pillar and
// crate it reaches just the floor tile. Names must stay distinct, since they become the file
// names.
void addSceneryAssets(AssetSet& assets, const SceneryDetail& detail)
{
    addWall(assets, detail);
    addFloor(assets, detail);
    addTorch(assets);
    addPillar(assets, detail);
    addCrate(assets, detail);
    addBasin(assets);
    addGoal(assets, detail);
    addGem(assets);
}

} // namespace assetgen
