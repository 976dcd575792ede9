/*
 * Draws the 3D part of a frame in a fixed order. drawFrame renders the pool reflections first,
 * then clears the window, sets viewport and camera afresh and hands over to drawScene for the
 * visible world. Triangle counts are only added to game.frameStats here, so the caller has to zero
 * it before each frame. The level, hero, monsters and camera must all exist, as their pointers are
 * used untested.
 */
#include "app/Frame.h"

#include "app/Game.h"
#include "effects/FireballList.h"
#include "effects/PoolList.h"
#include "effects/ReflectedFigures.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "monsters/MonsterManager.h"
#include "platform/Gl.h"
#include "render/Camera.h"
#include "render/FrameProbe.h"
#include "render/Frustum.h"

namespace {

// A positional light 100 units above the hero's floor point.
void placeLight(const Hero& hero)
{
    // The fourth value, 1, makes this a position and not a direction. GL transforms it by the
    // model-view matrix current at the call, which is why drawFrame places the light again once
    // the camera is applied.
    const GLfloat position[] = {hero.position.x, 100.0f, hero.position.z, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

// The hero, then the monsters, as the pools' reflections show them. Drawing the hero (or counting him)
// turns every pose but running into fighting, as in the scene.
ReflectedFigures reflectedFigures(Game& game)
{
    Hero& hero = *game.hero;
    MonsterManager& monsters = *game.monsterManager;
    const Camera& camera = *game.camera;
    const RenderMode mode = game.renderMode;
    const bool culling = game.cullingEnabled;
    // Both functions hold references to the game's objects, so they must not outlive them; mode
    // and culling are copied.
    return ReflectedFigures{[&hero, &monsters, &camera, mode, culling] {
                                DrawStats stats = hero.draw(mode);
                                stats += monsters.draw(camera, culling, mode);
                                return stats;
                            },
                            [&hero, &monsters, &camera, mode, culling] {
                                DrawStats stats = hero.countDraw(mode);
                                stats += monsters.countDraw(camera, culling, mode);
                                return stats;
                            }};
}

} // namespace

void drawFrame(Game& game, const FrameProbe* probe, bool playing)
{
    Hero& hero = *game.hero;
    placeLight(hero);
    glDisable(GL_LIGHTING);
    // The camera does not move before it is applied below, so its view is known now: pools it cannot see
    // need no reflection.
    const Frustum view = game.camera->viewFrustum();
    game.frameStats += game.level->drawPoolReflections(*game.camera, reflectedFigures(game), view, probe);
    glFlush();

    drawPart(probe, FramePart::MainClear, 0, [] {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, game.viewportWidth, game.viewportHeight);
    game.camera->apply();
    // Following comes after apply, so this frame is still drawn from the old place and the move
    // shows in the next one. The aim is 50 units above the hero's position.
    game.camera->follow(Vec3(hero.position.x, hero.position.y + 50.0f, hero.position.z));

    glEnable(GL_LIGHTING);
    placeLight(hero);
    glCullFace(GL_FRONT);
    drawScene(game, probe, playing);
}

void drawScene(Game& game, const FrameProbe* probe, bool playing)
{
    Level& level = *game.level;
    Hero& hero = *game.hero;
    MonsterManager& monsters = *game.monsterManager;
    const Camera& camera = *game.camera;
    const RenderMode mode = game.renderMode;
    const bool culling = game.cullingEnabled;
    if (playing)
        level.pools->update();
    game.frameStats += level.pools->draw(&camera.frustum, probe);
    game.frameStats += level.draw(camera.frustum, culling, mode, probe);
    drawPart(probe, FramePart::Bounds, 0, [&] { level.drawBounds(); });
    game.frameStats += drawPart(
        probe, FramePart::Hero, 0, [&] { return hero.draw(mode); }, [&] { return hero.countDraw(mode); });
    game.frameStats += drawPart(
        probe, FramePart::Monsters, 0, [&] { return monsters.draw(camera, culling, mode); },
        [&] { return monsters.countDraw(camera, culling, mode); });
    // Nothing is added to frameStats for the fireballs, so the window title's triangle count
    // leaves them out.
    drawPart(probe, FramePart::Fireballs, 0, [&] { game.fireballs->draw(camera.angle); });
}
