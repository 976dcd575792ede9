#include "app/Frame.h"

#include "app/Game.h"
#include "effects/FireballList.h"
#include "effects/PoolList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "monsters/MonsterManager.h"
#include "render/Camera.h"

#include <GL/gl.h>

namespace {

// A positional light 100 units above the hero's floor point.
void placeLight(const Hero& hero)
{
    const GLfloat position[] = {hero.position.x, 100.0f, hero.position.z, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

} // namespace

void drawFrame(Game& game)
{
    Hero& hero = *game.hero;
    placeLight(hero);
    glDisable(GL_LIGHTING);
    game.frameStats += game.level->drawPoolReflections(*game.camera, hero, *game.monsterManager, game.renderMode,
                                                       game.cullingEnabled);
    glFlush();

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, game.viewportWidth, game.viewportHeight);
    game.camera->apply();
    game.camera->follow(Vec3(hero.position.x, hero.position.y + 50.0f, hero.position.z));

    glEnable(GL_LIGHTING);
    placeLight(hero);
    glCullFace(GL_FRONT);
    drawScene(game);
}

void drawScene(Game& game)
{
    Level& level = *game.level;
    level.pools->update();
    game.frameStats += level.pools->draw();
    game.frameStats += level.draw(game.camera->frustum, game.cullingEnabled, game.renderMode);
    level.drawBounds();
    game.frameStats += game.hero->draw(game.renderMode);
    game.frameStats += game.monsterManager->draw(*game.camera, game.cullingEnabled, game.renderMode);
    game.fireballs->draw(game.camera->angle);
}
