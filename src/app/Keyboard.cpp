/*
 * Turns the keys stored in game.keys into movement, camera changes and switches, so the pass must
 * store them and measure the frame rate first. Held keys are handled before press keys and act in
 * every pass. Press keys go through the flags in game.keyPresses, which let each one fire once
 * until it is released.
 */
#include "app/Keyboard.h"

#include "app/Game.h"
#include "app/HeroRules.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Gl.h"
#include "platform/KeyCode.h"
#include "render/Camera.h"

namespace {

bool down(const Game& game, int keyCode)
{
    return game.keys.down(keyCode);
}

void moveHero(Game& game, MoveDirection direction)
{
    // An empty grid is passed as a null pointer, since data() of an empty vector need not be null.
    const Level& level = *game.level;
    game.hero->move(direction, static_cast<float>(game.frameRate), level.grid.empty() ? nullptr : level.grid.data(),
                    level.height, level.width);
}

void turn(Game& game, int sign)
{
    // One clock reading serves both calls, so camera and hero turn by the same time.
    const float now = static_cast<float>(Clock::now());
    game.camera->rotate(sign, now);
    game.hero->turn(sign, now);
}

// Camera height keys: about 300 units a second.
void raiseCamera(Game& game, float sign)
{
    // At 40 passes a second this is 300 / 40 = 7.5 units per pass. The division relies on
    // frameRate never being 0.
    const float d = 2.0f * (sign * 150.0f / static_cast<float>(game.frameRate));
    // Position and target shift together, which keeps the viewing direction.
    game.camera->position.y += d;
    game.camera->target.y += d;
}

void handleHeldKeys(Game& game)
{
    // One condition for both, so holding W while walking automatically does not give a second
    // step.
    if (down(game, KeyW) || game.autoWalk)
        moveHero(game, MoveDirection::Forward);
    if (down(game, KeyS)) {
        // The forward step above has already run in this pass if automatic walking was on; it
        // stops from the next pass.
        game.autoWalk = false;
        moveHero(game, MoveDirection::Backward);
    }
    if (down(game, KeyD))
        turn(game, -1);
    if (down(game, KeyA))
        turn(game, +1);
    if (down(game, KeyDown))
        raiseCamera(game, -1.0f);
    if (down(game, KeyUp))
        raiseCamera(game, +1.0f);
    if (down(game, KeyLeft))
        game.camera->rotate(+1, static_cast<float>(Clock::now()));
    if (down(game, KeyRight))
        game.camera->rotate(-1, static_cast<float>(Clock::now()));
    // Y and X act in addition to the arrow keys: Up and Y together raise the camera twice as fast.
    if (down(game, KeyY))
        raiseCamera(game, +1.0f);
    if (down(game, KeyX))
        raiseCamera(game, -1.0f);
    if (down(game, KeyU))
        game.camera->zoom(Camera::ZoomDirection::In, static_cast<float>(game.frameRate));
    if (down(game, KeyJ))
        game.camera->zoom(Camera::ZoomDirection::Out, static_cast<float>(game.frameRate));
}

void toggleCulling(Game& game)
{
    game.cullingEnabled = !game.cullingEnabled;
    Console::line(game.cullingEnabled ? "Frustum Culling is on" : "Frustum Culling is off");
}

void toggleWireframe(Game& game)
{
    game.wireframe = !game.wireframe;
    Console::line(game.wireframe ? "WireFrame on" : "WireFrame off");
    // GL keeps this mode until it is set again, so setting it at the key press is enough.
    glPolygonMode(GL_FRONT_AND_BACK, game.wireframe ? GL_LINE : GL_FILL);
}

void toggleFrameRatePrinting(Game& game)
{
    game.printFrameRate = !game.printFrameRate;
    if (game.printFrameRate) {
        // Counting from the key press delays the first printed line by a second.
        game.lastFrameRatePrint = Clock::now();
        Console::line("Framerate on");
    } else {
        Console::line("Framerate off");
    }
}

void handlePressKeys(Game& game, KeyPresses& presses)
{
    // pressed() has to be called in every pass, also with the key up, because that call makes the
    // key ready again.
    if (presses.f1.pressed(down(game, KeyF1)))
        toggleCulling(game);
    if (presses.f2.pressed(down(game, KeyF2))) {
        game.renderMode = nextRenderMode(game.renderMode);
        Console::line(renderModeLine(game.renderMode));
    }
    if (presses.f3.pressed(down(game, KeyF3)))
        toggleWireframe(game);
    if (presses.f4.pressed(down(game, KeyF4)))
        toggleFrameRatePrinting(game);
    if (presses.r.pressed(down(game, KeyR)))
        game.autoWalk = !game.autoWalk;
    if (presses.space.pressed(down(game, KeySpace)))
        swingAtEngagedMonster(game);
    if (presses.e.pressed(down(game, KeyE)))
        useHealingPools(game);
}

} // namespace

void handleKeys(Game& game)
{
    handleHeldKeys(game);
    handlePressKeys(game, game.keyPresses);
}

RenderMode nextRenderMode(RenderMode mode)
{
    const int value = static_cast<int>(mode);
    return value >= 4 ? RenderMode::Immediate : static_cast<RenderMode>(value + 1);
}

std::string renderModeLine(RenderMode mode)
{
    switch (mode) {
    case RenderMode::Immediate: return "RenderMode: Immediate";
    case RenderMode::DrawArrays: return "RenderMode: DrawArrays";
    case RenderMode::DrawArraysAndVBO: return "RenderMode: DrawArraysAndVBO";
    case RenderMode::DisplayLists: return "RenderMode: DisplayLists";
    default: return "RenderMode: GLCommands";
    }
}
