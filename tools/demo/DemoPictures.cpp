/*
 * Keeps chosen frames of a replay in memory and writes them out as picture files on request. The
 * tap asks one callback whether a pass is due and hands the frame to the other, which stores it
 * and moves on through the sorted list of due passes. Both callbacks capture this object, so it
 * must stay in place while the tap can call them.
 */
#include "DemoPictures.h"

#include "FrameTap.h"
#include "pictures/PictureFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

DemoPictures::DemoPictures(FrameTap& tap, std::vector<std::size_t> passes) : due(std::move(passes))
{
    // The other methods look only at the entry at `next`, so the list must ascend; unique drops
    // only adjacent repeats and relies on the sort.
    std::sort(due.begin(), due.end());
    due.erase(std::unique(due.begin(), due.end()), due.end());
    tap.add([this](std::size_t pass) { return wants(pass); },
            [this](std::size_t pass, double, const Screenshot& frame) { take(pass, frame); });
}

std::vector<std::size_t> DemoPictures::spreadOver(std::size_t passes)
{
    const std::size_t taken = std::min(passes, Count);
    std::vector<std::size_t> chosen;
    // 60 passes give 60 / 12 + 1 = 6, then 16, 26, 36, 46 and 56. With no passes the loop, and its
    // division by zero, is skipped.
    for (std::size_t i = 0; i < taken; ++i)
        chosen.push_back((2 * i + 1) * passes / (2 * taken) + 1);
    return chosen;
}

bool DemoPictures::wants(std::size_t pass) const
{
    return next < due.size() && due[next] <= pass;
}

// One picture per pass: the passes due up to this one that drew nothing are handed on to this one.
void DemoPictures::take(std::size_t pass, const Screenshot& frame)
{
    pictures.push_back(Picture{pass, frame});
    while (next < due.size() && due[next] <= pass)
        ++next;
}

std::string DemoPictures::makeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Whether the folder exists decides the result; the error code only supplies the reason.
    if (!std::filesystem::is_directory(folder))
        return folder.u8string() + ": cannot be made" + (error ? " (" + error.message() + ")" : std::string());
    return "";
}

std::string DemoPictures::write(const std::filesystem::path& folder) const
{
    for (const Picture& picture : pictures) {
        const std::string failure = PictureFile::write(folder / fileName(picture.pass), picture.shot);
        if (!failure.empty())
            return failure;
    }
    return "";
}

std::string DemoPictures::summary(const std::filesystem::path& folder) const
{
    std::string text = std::to_string(pictures.size()) + " pictures in " + folder.u8string() + ":";
    for (const Picture& picture : pictures)
        text += " " + fileName(picture.pass);
    return text;
}

std::string DemoPictures::fileName(std::size_t pass)
{
    char name[32];
    std::snprintf(name, sizeof name, "pass-%05zu.%s", pass, PictureFile::extension());
    return name;
}
