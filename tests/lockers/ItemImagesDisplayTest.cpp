/*
 * Checks that loading an item picture opens only a regular file. A real PNG, a named pipe and a
 * folder, each named like a picture, and a code with no file at all are each loaded once. Each is
 * then judged by texture size and console output.
 */
#include "LockerTestSupport.hpp"
#include "fakes/PipeTrap.hpp"
#include "fakes/QuenlowFixture.hpp"
#include "lockers/ItemImages.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <sstream>

using namespace lockertest;
namespace fs = std::filesystem;

namespace {

// A texture needs a graphics context, hence a display.
TEST(ItemImagesDisplay, OnlyARegularFileIsOpenedAsAPicture)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    InScratchFolder scratch;
    const fs::path items = scratch.Data() / "QuenlowData" / "Items";
    fs::create_directories(items);
    sf::Image picture;
    picture.create(3, 2, sf::Color::Red);
    ASSERT_TRUE(picture.saveToFile((items / "12.png").string()));
    // The pipe is checked with WasOpened at the end, so a loader that opened it fails the test
    // instead of passing unnoticed.
    PipeTrap pipe((items / "-300.png").string());
    ASSERT_TRUE(pipe.IsMade());
    // A folder carrying a picture's name.
    fs::create_directories(items / "7.png");

    struct Case
    {
        ItemCode code;
        sf::Vector2u size;
        std::string line;
    };
    const Case cases[] = {
        {12, {3, 2}, ""},
        {-300, {0, 0}, "Skipped Data/QuenlowData/Items/-300.png: not a regular file\n"},
        {7, {0, 0}, "Skipped Data/QuenlowData/Items/7.png: not a regular file\n"},
        {99, {0, 0}, ""}, // no picture: nothing to say
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ItemImage image;
        image.code = c.code;
        std::ostringstream console;
        LoadItemImage(image, console);
        EXPECT_TRUE(image.loaded); // never tried again
        EXPECT_EQ(image.texture.getSize(), c.size);
        EXPECT_EQ(console.str(), c.line);
    }
    EXPECT_FALSE(pipe.WasOpened());
}

} // namespace
