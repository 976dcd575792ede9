/*
 * Reads the pictures in the order named, holding each against fixed limits and its predecessor; an
 * unreadable one ends the loop, while other failures are recorded and the loop goes on.
 */
#include "support/GamePictures.h"

#include "pictures/PngFile.h"

#include <gtest/gtest.h>
#include <optional>

void expectGamePictures(const std::string& folder, const std::vector<std::string>& names)
{
    std::optional<Screenshot> previous;
    for (const std::string& name : names) {
        PngFile file(folder + "/" + name);
        const std::optional<Screenshot> picture = file.read();
        ASSERT_TRUE(picture) << file.error();
        EXPECT_EQ(picture->width, 1024);
        EXPECT_EQ(picture->height, 600);
        // For 1024 x 600 this asks for more than 552960 of 614400 pixels.
        EXPECT_GT(picture->litPixels(), picture->width * picture->height * 9 / 10) << name;
        EXPECT_GE(picture->distinctColours(1000), 1000) << name;
        if (previous) {
            EXPECT_NE(picture->rgba, previous->rgba) << name << " shows the same frame as the picture before it";
        }
        previous = picture;
    }
}
