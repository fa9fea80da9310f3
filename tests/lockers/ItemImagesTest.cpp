/*
 * Tests how item codes come from picture file names, how picture paths are built from codes, how
 * the Items folder is listed, and which pictures are chosen for loading from the codes the lockers
 * hold. The tests that touch files work in a scratch folder that holds Data.
 */
#include "LockerTestSupport.hpp"
#include "lockers/ItemImages.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lockertest;
namespace fs = std::filesystem;

namespace {

TEST(ItemImages, FileNamesGiveCodesOnlyWhenTheyStartWithANumberInRange)
{
    struct Case
    {
        std::string name;
        std::optional<ItemCode> code;
    };
    // The cases bound codes to the signed 16-bit range, -32768 to 32767. A leading space or sign
    // is accepted, text after the digits is ignored, and the extension plays no part.
    const Case cases[] = {
        {"123.png", 123},
        {"-300.png", -300},
        {"+7.png", 7},
        {" 42.png", 42},
        {"123abc.png", 123},
        {"12.gif", 12},
        {"0.png", 0},
        {"32767.png", 32767},
        {"-32768.png", -32768},
        {"32768.png", std::nullopt},
        {"-32769.png", std::nullopt},
        {"99999999999999999999.png", std::nullopt},
        {"abc.png", std::nullopt},
        {".png", std::nullopt},
        {"-.png", std::nullopt},
        {"", std::nullopt},
        {"Thumbs.db", std::nullopt},
        {"5", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ItemCodeFromFileName(c.name), c.code);
    }
}

TEST(ItemImages, PathIsBuiltFromTheCode)
{
    EXPECT_EQ(ItemImagePath(-300), "Data/QuenlowData/Items/-300.png");
    EXPECT_EQ(ItemImagePath(1234), "Data/QuenlowData/Items/1234.png");
}

TEST(ItemImages, ListingHoldsEveryNumberedEntry)
{
    InScratchFolder scratch;
    const fs::path items = scratch.Data() / "QuenlowData" / "Items";
    fs::create_directories(items / "sub");
    // Of these five files only 12.png, 12.gif and -300.png count: abc.png has no number and
    // 70000.png is out of range. The folder sub is not listed either.
    for (const char* name : {"12.png", "12.gif", "-300.png", "abc.png", "70000.png"})
        WriteFile(items / name, "x");

    const ItemImageListing scan = ListItemImageFolder(ItemImagesFolder);
    EXPECT_TRUE(scan.listed);
    ASSERT_EQ(scan.entries.size(), 3u);
    std::vector<std::string> paths;
    for (const ItemImageEntry& image : scan.entries) {
        paths.push_back(image.path);
        EXPECT_EQ(ItemCodeFromFileName(fs::path(image.path).filename().string()), image.code);
    }
    std::sort(paths.begin(), paths.end());
    const std::vector<std::string> expected = {
        "Data/QuenlowData/Items/-300.png", "Data/QuenlowData/Items/12.gif", "Data/QuenlowData/Items/12.png"};
    EXPECT_EQ(paths, expected);
}

TEST(ItemImages, MissingFolderIsReportedAsUnlisted)
{
    InScratchFolder scratch;
    const ItemImageListing scan = ListItemImageFolder(ItemImagesFolder);
    EXPECT_FALSE(scan.listed);
    EXPECT_TRUE(scan.entries.empty());
}

TEST(ItemImages, OnlyCodesHeldByALockerAreLoaded)
{
    LockerDatabase database{MakeCharacter("Ann", 2), MakeCharacter("Bo", 1)};
    database[0].lockers[1].slots[3].code = 12;
    database[1].lockers[0].slots[19].code = -300;
    const std::vector<bool> inUse = CodesInUse(database);
    EXPECT_TRUE(inUse[12]);
    // inUse is indexed by a code's unsigned 16-bit form, so -300 sits at 65536 - 300 = 65236.
    EXPECT_TRUE(inUse[static_cast<std::uint16_t>(-300)]);
    EXPECT_FALSE(inUse[static_cast<std::uint16_t>(EmptyItemCode)]);
    EXPECT_FALSE(inUse[13]);

    struct Image
    {
        ItemCode code = 0;
        bool loaded = false;
    };
    std::vector<Image> images(5);
    const ItemCode codes[] = {12, 13, -300, EmptyItemCode, 12};
    for (std::size_t i = 0; i < images.size(); ++i)
        images[i].code = codes[i];
    images[4].loaded = true; // done already: not loaded twice
    // Indexes 0 (12) and 2 (-300) are held and not yet loaded. 13 is held by no locker, the empty
    // code never counts, and index 4 is already loaded.
    EXPECT_EQ(ImagesToLoad(images, inUse), (std::vector<std::size_t>{0, 2}));
}

} // namespace
