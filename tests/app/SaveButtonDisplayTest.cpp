// The Save button: the settings file first, then one statistics report per seen character.
#include "app/Quenlow.hpp"
#include "fakes/QuenlowTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

class SaveButton : public QuenlowTest
{
protected:
    void AddClient(const std::string& name, bool seen = true)
    {
        Client client = MakeClient(static_cast<std::uint32_t>(App().memoryReader.clients.size() + 500));
        client.seen = seen;
        client.character.name = name;
        client.character.level = 12;
        App().memoryReader.clients.push_back(client);
    }

    // The files of Data/ other than the resource folder.
    static std::vector<std::string> DataFiles()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("Data"))
            if (entry.path().filename() != "QuenlowData")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveButton, NoClientWritesOnlyTheSettings)
{
    ASSERT_TRUE(DataFiles().empty());
    App().SaveButtonPressed();
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Config.cfg"}));
}

TEST_F(SaveButton, SettingsThenEachSeenCharactersReport)
{
    AddClient("Ann");
    AddClient("../Evil");
    AddClient("Bob");
    AddClient("Cid", false);
    AddClient("Dan");
    App().SaveButtonPressed();
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Ann stats.txt", "Bob stats.txt", "Config.cfg"}));
    EXPECT_FALSE(std::filesystem::exists("Evil stats.txt"));
}

} // namespace
