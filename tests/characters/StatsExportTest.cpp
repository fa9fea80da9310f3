// The statistics report: its 39 lines with their CRLF ends, the class-skill caption, the file
// name mend for names that would leave the data folder, and the files a save writes.
#include "characters/StatsExport.hpp"
#include "characters/StatsFiles.hpp"
#include "client/Client.hpp"
#include "fakes/ProgramRun.hpp"
#include "platform/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Keeps the trailing line feed of the std::asctime shape, which the builder drops.
constexpr const char* SampleTime = "Mon Dec 14 18:37:08 2026\n";

template <typename Array, typename Index>
void Set(Array& values, Index index, int value)
{
    // Casts the enum index and narrows the value to std::int16_t, so enum-indexed fields can take
    // plain ints.
    values[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(value);
}

// Every value distinct, so a value taken from the wrong field shows.
Character SampleCharacter(int classValue)
{
    Character c;
    c.name = "Ann_Bee";
    c.level = 57;
    c.maxHitPoints = 2000;
    c.maxEnergyPoints = -5;
    c.classValue = static_cast<std::int16_t>(classValue);
    Set(c.stats, StatIndex::Strength, 11);
    Set(c.stats, StatIndex::Willpower, 12);
    Set(c.stats, StatIndex::Charisma, 13);
    Set(c.stats, StatIndex::Intelligence, 14);
    Set(c.stats, StatIndex::Wisdom, 15);
    Set(c.stats, StatIndex::Luck, 16);
    Set(c.stats, StatIndex::Constitution, 17);
    Set(c.stats, StatIndex::Agility, 18);
    for (int i = 0; i < StatCount; ++i)
        c.statsWithAdditions[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(c.stats[static_cast<std::size_t>(i)] + 100);
    Set(c.statsWithAdditions, StatIndex::Luck, -3);
    for (int i = 0; i < SkillCount; ++i)
        c.skills[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(30 + i);
    // The lowest std::int16_t, to check that it prints whole.
    Set(c.skills, SkillIndex::Thief, -32768);
    c.skillsWithAdditions.fill(999); // never written
    c.attacks = 3;
    c.attacksWithAdditions = -2;
    return c;
}

// Splits at "\r\n"; a lone '\r' or '\n' fails the test.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find("\r\n", start);
        // If no CRLF is left but text remains, the last line is still kept and the test fails.
        if (end == std::string::npos)
        {
            ADD_FAILURE() << "text does not end with CRLF";
            lines.push_back(text.substr(start));
            break;
        }
        const std::string line = text.substr(start, end - start);
        // A '\r' or '\n' inside a line means a bare line end slipped into the text.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line end in: " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// Thirty-eight fixed lines with the class-skill caption last, 39 in all. The stats run in report
// order, not index order, and the skill values show the same: Pole-arm's 33 comes after
// Greatsword's 39.
std::vector<std::string> ExpectedLines(const std::string& lastLine)
{
    return {
        "Ann_Bee as of Mon Dec 14 18:37:08 2026",
        "",
        "Level: 57",
        "Max Hp: 2000",
        "Max Ep: -5",
        "",
        "Strength base: 11",
        "\tStrength with adds: 111",
        "Agility base: 18",
        "\tAgility with adds: 118",
        "Constitution base: 17",
        "\tConstitution with adds: 117",
        "Wisdom base: 15",
        "\tWisdom with adds: 115",
        "Willpower base: 12",
        "\tWillpower with adds: 112",
        "Intelligence base: 14",
        "\tIntelligence with adds: 114",
        "Charisma base: 13",
        "\tCharisma with adds: 113",
        "Luck base: 16",
        "\tLuck with adds: -3",
        "Attacks base: 3",
        "\tAttacks with adds: -2",
        "",
        "Longsword skill: 30",
        "Shortsword skill: 31",
        "Mace skill: 32",
        "Staff skill: 35",
        "Throwing skill: 34",
        "Bow skill: 36",
        "Dagger skill: 37",
        "Axe skill: 38",
        "Greatsword skill: 39",
        "Pole-arm skill: 33",
        "Brewing skill: 43",
        "Thief skill: -32768",
        "Martial arts skill: 40",
        lastLine,
    };
}

TEST(StatsExport, ReportLinesByClass)
{
    const struct
    {
        int classValue;
        const char* lastLine;
    } cases[] = {
        {8, "Healer skill: 41"},
        {2, "Mentalist skill: 41"},
        {33, "Psi skill: 41"},
        {3, "Psi skill: 41"}, // a fighter/mentalist is no mentalist here
        {0, "Psi skill: 41"},
    };
    // Only class values 8 and 2 get their own caption; every other value gets Psi, including 3,
    // which shares a bit with 2, and 33.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.classValue);
        const std::string text = BuildStatsText(SampleCharacter(c.classValue), SampleTime);
        const std::vector<std::string> lines = Lines(text);
        const std::vector<std::string> expected = ExpectedLines(c.lastLine);
        // The count is checked first so the loop below never reads past the end of lines.
        ASSERT_EQ(lines.size(), 39u);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
}

TEST(StatsExport, TimeTextWithOrWithoutItsLineFeed)
{
    const Character c = SampleCharacter(8);
    EXPECT_EQ(BuildStatsText(c, "Mon Dec 14 18:37:08 2026"), BuildStatsText(c, SampleTime));
    // rfind at position 0 returning 0 means the text starts with the name, the time and a blank
    // line.
    EXPECT_EQ(BuildStatsText(c, SampleTime).rfind("Ann_Bee as of Mon Dec 14 18:37:08 2026\r\n\r\nLevel: 57\r\n", 0), 0u);
}

TEST(StatsExport, CurrentTimeHasTheCtimeShape)
{
    const std::string text = CurrentTimeText();
    // "Www Mmm dd hh:mm:ss yyyy\n"
    ASSERT_EQ(text.size(), 25u) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text[3], ' ');
    EXPECT_EQ(text[13], ':');
    EXPECT_EQ(text[16], ':');
}

TEST(StatsExport, TimeIsInTheLocalTimeZone)
{
    // Fourteen hours east of UTC: a text made from UTC would show another hour.
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    // In POSIX TZ syntax the offset is what local time adds to reach UTC, so -14 puts local time
    // 14 hours ahead.
    setenv("TZ", "QQQ-14", 1);
    tzset();
    const std::time_t before = std::time(nullptr);
    const std::string text = CurrentTimeText();
    const std::time_t after = std::time(nullptr);
    // TZ is restored, or removed if it was unset, and tzset runs again so later tests see the old
    // zone.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    bool matches = false;
    // The call may fall on either side of a second's tick, so every second from before to after is
    // tried.
    for (std::time_t t = before; t <= after; ++t)
    {
        // Local time 14 hours ahead equals the UTC time of t plus 14 × 3600 seconds, which
        // std::gmtime then breaks down for std::asctime.
        const std::time_t shifted = t + 14 * 3600;
        matches = matches || text == std::asctime(std::gmtime(&shifted));
    }
    EXPECT_TRUE(matches) << text;
}

TEST(StatsExport, NamesThatMayBecomeFileNames)
{
    const struct
    {
        std::string name;
        bool safe;
    } cases[] = {
        {"Ann", true},
        {"Ann Bee_12", true},
        {"Ann.Bee", true},
        {std::string("\xC9lise", 5), true}, // Latin-1 bytes stay as they are
        {"", false},
        {"..", false},
        {"../Ann", false},
        {"Ann/..", false},
        {"/etc/passwd", false},
        {"a/b", false},
        {"Ann..Bee", false},
        {std::string("Ann\0x", 5), false},
    };
    // Safe means non-empty, with no '/', no ".." anywhere and no 0 byte; a single '.' and bytes
    // from 0x80 up pass.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafeStatsName(c.name), c.safe);
    }
    // A safe name becomes a path under Data with " stats.txt" appended.
    EXPECT_EQ(StatsFilePath("Ann"), "Data/Ann stats.txt");
}

class StatsFiles : public testing::Test
{
protected:
    // Runs each test inside the scratch folder so the relative Data paths land there; TearDown
    // returns to the folder used before.
    void SetUp() override
    {
        previousFolder = std::filesystem::current_path().string();
        std::filesystem::current_path(folder.Path());
    }
    void TearDown() override { std::filesystem::current_path(previousFolder); }

    // Builds a client carrying the sample character under the given name; seen decides whether a
    // save writes it.
    static Client SeenClient(const std::string& name, int classValue = 8, bool seen = true)
    {
        Client client = MakeClient(1000);
        client.seen = seen;
        client.character = SampleCharacter(classValue);
        client.character.name = name;
        return client;
    }

    static std::string Read(const std::string& path)
    {
        // Binary mode keeps the CRLF ends exactly as they are on disk.
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    static std::vector<std::string> DataFiles()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("Data"))
            names.push_back(entry.path().filename().string());
        // Sorted, since directory iteration order is not fixed.
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder folder{false};
    std::string previousFolder;
    // Receives the lines a save prints for each file it could not write.
    std::ostringstream console;
};

TEST_F(StatsFiles, EachSeenCharacterGetsItsReport)
{
    const std::vector<Client> clients = {SeenClient("Ann", 8), SeenClient("Bob_x", 2)};
    // The count is of files written; a save with no failure prints nothing.
    EXPECT_EQ(WriteStatsFiles(clients, console), 2);
    EXPECT_EQ(console.str(), "");
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Ann stats.txt", "Bob_x stats.txt"}));

    const std::string ann = Read("Data/Ann stats.txt");
    EXPECT_EQ(ann.rfind("Ann as of ", 0), 0u);
    const std::vector<std::string> lines = Lines(ann);
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[38], "Healer skill: 41");
    EXPECT_EQ(Lines(Read("Data/Bob_x stats.txt")).back(), "Mentalist skill: 41");
    // The report's body is exactly what the pure builder gives.
    EXPECT_EQ(ann.substr(ann.find("\r\n")), BuildStatsText(clients[0].character, SampleTime).substr(ann.find("\r\n")));
}

TEST_F(StatsFiles, ASecondSaveReplacesTheFile)
{
    std::vector<Client> clients = {SeenClient("Ann")};
    { std::ofstream("Data/Ann stats.txt", std::ios::binary) << std::string(5000, '#'); }
    // The 5000 '#' bytes are longer than the report, so finding none shows the file was replaced
    // and not overwritten in place.
    ASSERT_EQ(WriteStatsFiles(clients, console), 1);
    const std::string first = Read("Data/Ann stats.txt");
    EXPECT_EQ(first.find('#'), std::string::npos);
    // A changed level must reach the file on the next save.
    clients[0].character.level = 58;
    ASSERT_EQ(WriteStatsFiles(clients, console), 1);
    const std::vector<std::string> lines = Lines(Read("Data/Ann stats.txt"));
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[2], "Level: 58");
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Ann stats.txt"})); // no temporary file left
}

TEST_F(StatsFiles, StopsAtTheFirstClientNotSeen)
{
    const std::vector<Client> clients = {SeenClient("Ann"), SeenClient("Bob", 8, false), SeenClient("Cid")};
    // Cid is seen yet not written, since the save stops at Bob.
    EXPECT_EQ(WriteStatsFiles(clients, console), 1);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Ann stats.txt"}));
}

TEST_F(StatsFiles, NoClientWritesNothing)
{
    EXPECT_EQ(WriteStatsFiles({}, console), 0);
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(StatsFiles, UnsafeNamesAreSkippedAndTheOthersWritten)
{
    std::filesystem::create_directories("Data/sub");
    const std::vector<Client> clients = {
        SeenClient(""), SeenClient("../Evil"), SeenClient("sub/Evil"), SeenClient(".."), SeenClient("Ann")};
    // Only Ann counts: the unsafe names are skipped, and nothing lands in Data/sub or beside Data.
    EXPECT_EQ(WriteStatsFiles(clients, console), 1);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Ann stats.txt", "sub"}));
    EXPECT_TRUE(std::filesystem::is_empty("Data/sub"));
    EXPECT_FALSE(std::filesystem::exists("Evil stats.txt"));
    EXPECT_FALSE(std::filesystem::exists(" stats.txt"));
}

TEST_F(StatsFiles, AFileThatCannotBeWrittenKeepsWhatWasThereAndSaysWhy)
{
    // A folder in the report's place cannot be replaced by a file, and one in the place of its
    // temporary file lets none be made: each save is skipped with a line, the others written.
    std::filesystem::create_directories("Data/Ann stats.txt");
    const std::string temporary = platform::TemporaryPathFor("Data/Cid stats.txt");
    std::filesystem::create_directories(temporary);
    { std::ofstream("Data/Cid stats.txt", std::ios::binary) << "the last report"; }
    const std::vector<Client> clients = {SeenClient("Ann"), SeenClient("Bob"), SeenClient("Cid")};
    // Bob's is the one file written; Ann's folder and Cid's old report are left as they were.
    EXPECT_EQ(WriteStatsFiles(clients, console), 1);
    EXPECT_TRUE(std::filesystem::is_directory("Data/Ann stats.txt"));
    EXPECT_EQ(Read("Data/Cid stats.txt"), "the last report");
    // Each skipped save prints one line with its path and the failing step's reason.
    EXPECT_EQ(console.str(),
        "Could not save Data/Ann stats.txt (cannot replace Data/Ann stats.txt: Is a directory)\n"
        "Could not save Data/Cid stats.txt (cannot create " + temporary + ": File exists)\n");
    // Removing the blocking temporary folder leaves only the three report names.
    std::filesystem::remove(temporary);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Ann stats.txt", "Bob stats.txt", "Cid stats.txt"}));
}

TEST_F(StatsFiles, NoDataFolderWritesNothing)
{
    std::filesystem::remove_all("Data");
    // Without the Data folder nothing is written, and the folder is not made.
    EXPECT_EQ(WriteStatsFiles({SeenClient("Ann")}, console), 0);
    EXPECT_FALSE(std::filesystem::exists("Data"));
}

} // namespace
