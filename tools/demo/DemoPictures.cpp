#include "DemoPictures.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "pictures/PngFile.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

// The middle pass of each of `count` equal slices of the replay, from 1; fewer when there are fewer passes.
std::vector<std::size_t> spreadOver(std::size_t passes, std::size_t count)
{
    const std::size_t taken = std::min(passes, count);
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < taken; ++i)
        chosen.push_back((2 * i + 1) * passes / (2 * taken) + 1);
    return chosen;
}

} // namespace

DemoPictures::DemoPictures(GameDriver& driver, std::size_t passes) : due(spreadOver(passes, Count))
{
    driver.passClock = [this, &driver, clock = std::move(driver.passClock)] {
        passBegins(driver);
        return clock();
    };
    driver.passEnded = [this, &driver, ended = std::move(driver.passEnded)](const Game& game) {
        // The hero is drawn in every frame, so a pass that counted no triangles drew nothing.
        passEnds(driver, game.frameStats.triangles > 0);
        ended(game);
    };
}

void DemoPictures::passBegins(GameDriver& driver)
{
    pass += 1;
    // The pass draws into the back buffer and leaves it there; passEnds reads it and then shows it.
    if (pictures.size() < due.size() && due[pictures.size()] <= pass)
        driver.swapsBuffers = false;
}

void DemoPictures::passEnds(GameDriver& driver, bool drew)
{
    if (driver.swapsBuffers)
        return;
    driver.swapsBuffers = true;
    if (!drew)
        return;
    pictures.push_back(Picture{pass, Screenshot::capture(0, 0, driver.width, driver.height)});
    if (driver.window != nullptr)
        driver.window->swapBuffers();
}

std::string DemoPictures::makeFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder))
        return folder + ": cannot be made" + (error ? " (" + error.message() + ")" : std::string());
    return "";
}

std::string DemoPictures::write(const std::string& folder) const
{
    for (const Picture& picture : pictures) {
        PngFile file(folder + "/" + fileName(picture.pass));
        if (!file.write(picture.shot))
            return file.error();
    }
    return "";
}

std::string DemoPictures::summary(const std::string& folder) const
{
    std::string text = std::to_string(pictures.size()) + " pictures in " + folder + ":";
    for (const Picture& picture : pictures)
        text += " " + fileName(picture.pass);
    return text;
}

std::string DemoPictures::fileName(std::size_t pass)
{
    char name[32];
    std::snprintf(name, sizeof name, "pass-%05zu.png", pass);
    return name;
}
