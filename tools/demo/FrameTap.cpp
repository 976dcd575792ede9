#include "FrameTap.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "platform/Window.h"

#include <utility>

FrameTap::FrameTap(GameDriver& gameDriver) : driver(gameDriver)
{
    driver.passClock = [this, inner = std::move(driver.passClock)] { return passBegins(inner()); };
    driver.passEnded = [this, inner = std::move(driver.passEnded)](const Game& game) {
        passEnds(game);
        if (inner)
            inner(game);
    };
}

void FrameTap::add(Wants wants, Takes takes)
{
    readers.push_back(Reader{std::move(wants), std::move(takes), false});
}

double FrameTap::passBegins(double passClock)
{
    pass += 1;
    clock = passClock;
    reading = false;
    for (Reader& reader : readers) {
        reader.wanting = reader.wants(pass);
        reading = reading || reader.wanting;
    }
    // The pass draws into the back buffer and leaves it there; passEnds reads it and then shows it.
    if (reading)
        driver.swapsBuffers = false;
    return passClock;
}

void FrameTap::passEnds(const Game& game)
{
    if (!reading)
        return;
    driver.swapsBuffers = true;
    // The hero is drawn in every frame, so a pass that counted no triangles drew nothing.
    if (game.frameStats.triangles <= 0)
        return;
    const Screenshot frame = Screenshot::capture(0, 0, driver.width, driver.height);
    for (Reader& reader : readers)
        if (reader.wanting)
            reader.takes(pass, clock, frame);
    if (driver.window != nullptr)
        driver.window->swapBuffers();
}
