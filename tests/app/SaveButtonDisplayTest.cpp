// The Save button: the settings file first, then one statistics report per seen character.
#include "app/ConfigRecord.hpp"
#include "app/Quenlow.hpp"
#include "fakes/FailingFile.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/QuenlowTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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

// Settings that could not be read at start are the player's still: closing the program does not
// replace them with the defaults it ran with; the Save button, pressed by the player, does.
class UnreadableSettings : public SaveButton
{
protected:
    void Start() override
    {
        SaveButton::Start();
        xtest::MakeFailingFile("Data/Config.cfg"); // a settings file on a failing disk
        testing::internal::CaptureStdout();
        App().LoadConfig();
        loaded = testing::internal::GetCapturedStdout();
    }

    static SettingsRecord StoredSettings()
    {
        std::ifstream in("Data/Config.cfg", std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return DecodeSettings(FromTextLineEnds(bytes), DefaultSettings(0, 0));
    }

    std::string loaded;
};

const std::string UnreadableLine = "Data/Config.cfg exists but cannot be read (Input/output error); using the default "
                                   "settings, and it is not replaced at exit\n";

TEST_F(UnreadableSettings, ClosingLeavesTheFileAsItIs)
{
    EXPECT_EQ(loaded, UnreadableLine);
    ASSERT_TRUE(App().optionsPanel.IsOn(OptionIndex::SaveOnExit));
    xtest::RequestClose(App().MainWindow.getSystemHandle());
    ASSERT_TRUE(fixture->PassUntil([this] { return !App().running; }));
    EXPECT_TRUE(std::filesystem::is_symlink("Data/Config.cfg"));
    // The rest of the closing went on: the lockers were saved.
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Config.cfg", "Lockers.db"}));
}

TEST_F(UnreadableSettings, TheSaveButtonStillWritesThem)
{
    EXPECT_EQ(loaded, UnreadableLine);
    App().SaveButtonPressed();
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("Data/Config.cfg")));
    EXPECT_GE(std::filesystem::file_size("Data/Config.cfg"), 55u);
    EXPECT_FALSE(StoredSettings().options[static_cast<std::size_t>(OptionIndex::HideStats)]);
    // The file holds this run's settings now, and closing keeps them up to date again.
    App().optionsPanel.SetOption(OptionIndex::HideStats, true);
    xtest::RequestClose(App().MainWindow.getSystemHandle());
    ASSERT_TRUE(fixture->PassUntil([this] { return !App().running; }));
    EXPECT_TRUE(StoredSettings().options[static_cast<std::size_t>(OptionIndex::HideStats)]);
}

} // namespace
