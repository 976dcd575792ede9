/*
 * Draws the health bars in a fixed 1024 x 600 space with y growing downwards, whatever the real
 * window size. The projection matrix is pushed and popped here, while the model-view matrix is
 * overwritten and then popped, so the caller must have pushed it. Lighting and texturing are
 * simply switched on at the end, not restored to an earlier state.
 */
#include "app/Overlay.h"

#include "app/Game.h"
#include "hero/Hero.h"
#include "monsters/MonsterManager.h"
#include "platform/Gl.h"
#include "render/FrameProbe.h"

namespace {

constexpr float ScreenWidth = 1024.0f;
constexpr float ScreenHeight = 600.0f;

// With near and far at -1 and 1, z = 1 lands on the near plane, in front of the scene. The corners
// run clockwise on screen, so the quad survives the front-face culling set at start-up.
void quad(float left, float top, float right, float bottom)
{
    glVertex3f(left, top, 1.0f);
    glVertex3f(right, top, 1.0f);
    glVertex3f(right, bottom, 1.0f);
    glVertex3f(left, bottom, 1.0f);
}

// A bar drawn before its yellow frame at the same depth: the frame then fills only around it.
void drawBar(float barLeft, float barWidth, float frameLeft, float frameRight, float red, float green, float blue)
{
    glBegin(GL_QUADS);
    glColor3f(red, green, blue);
    quad(barLeft, 55.0f, barLeft + barWidth, 70.0f);
    glColor3f(1.0f, 1.0f, 0.0f);
    quad(frameLeft, 50.0f, frameRight, 75.0f);
    glEnd();
}

} // namespace

float heroBarWidth(float health)
{
    return 2.0f * health;
}

// 30 of 40 health gives 30 / 0.4 = 75 pixels; maxHealth must not be 0.
float monsterBarWidth(int health, int maxHealth)
{
    return static_cast<float>(health) / (static_cast<float>(maxHealth) / 100.0f);
}

void drawOverlay(Game& game, const FrameProbe* probe)
{
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, ScreenWidth, ScreenHeight, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);

    drawPart(probe, FramePart::Overlay, 0, [&game] {
        drawBar(55.0f, heroBarWidth(game.hero->health), 50.0f, 160.0f, 1.0f, 0.0f, 0.0f);
        const int engaged = findEngagedMonster(game.hero->position, *game.monsterManager);
        if (engaged >= 0) {
            const Monster& monster = *game.monsterManager->monsters[engaged];
            drawBar(889.0f, monsterBarWidth(monster.health, monster.maxHealth), 884.0f, 994.0f, 0.0f, 0.5f, 0.0f);
        }
    });

    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_LIGHTING);
}
