#include "app/ConfigRecord.hpp"
#include "app/OptionIndex.hpp"
#include "fakes/ProgramRun.hpp"
#include "fakes/SimClient.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "fakes/XConnection.hpp"

namespace {

const std::string Title = "Quenlow -Version: 2.4 8/13/2023";

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// True when `wanted` appear in `lines` in this order (other lines may stand between them).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    auto at = lines.begin();
    for (const auto& w : wanted)
    {
        at = std::find(at, lines.end(), w);
        if (at == lines.end())
            return false;
        ++at;
    }
    return true;
}

TEST(Program, StartsShowsItsWindowAndEndsOnCloseRequest)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(true);
    ProgramRun program(folder.Path(), {"false", "1", "2"});
    ASSERT_TRUE(program.WaitForLine("3: 2"));
    EXPECT_TRUE(InOrder(program.Lines(), {"amount of arguements: 4", std::string("0: ") + QUENLOW_PROGRAM, "1: false", "2: 1"}));

    const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(xtest::WindowTitle(window), Title);
    const xtest::Geometry size = xtest::WindowSize(window);
    EXPECT_EQ(size.width, 502);
    EXPECT_EQ(size.height, 452);

    xtest::RequestClose(window);
    EXPECT_EQ(program.WaitForExit(), 0);
    for (const auto& line : program.Lines())
    {
        EXPECT_EQ(line.find("failed to load"), std::string::npos) << line;
        EXPECT_EQ(line.find("unable to open"), std::string::npos) << line;
    }
}

TEST(Program, MissingResourcesAreReportedInOrderAndTheProgramStillRuns)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(false);
    ProgramRun program(folder.Path(), {});
    ASSERT_TRUE(program.WaitForLine("failed to load Gui.png"));
    EXPECT_TRUE(InOrder(program.Lines(), {"amount of arguements: 1", "failed to load arial.ttf",
        "failed to load back02.png", "failed to load Skills.png", "unable to open icon.png", "failed to load Gui.png"}));

    const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(xtest::WindowTitle(window), Title);
    xtest::RequestClose(window);
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(Program, SizeGroupSizesTheWindowAndAnImpossibleOneIsIgnored)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    struct Case
    {
        std::vector<std::string> arguments;
        int width;
        int height;
        bool noted;
    };
    const Case cases[] = {
        {{"false", "0", "0", "true", "600", "500"}, 600, 500, false},
        {{"false", "0", "0", "true", "0", "500"}, 502, 452, true},
        {{"false", "0", "0", "true", "100000", "500"}, 502, 452, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments[4] + " x " + c.arguments[5]);
        // A folder of its own: closing saves the size, which the next start would load.
        ScratchFolder folder(true);
        ProgramRun program(folder.Path(), c.arguments);
        const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
        ASSERT_NE(window, 0u);
        // The window may be re-created once at its new size; wait for it to settle.
        ASSERT_TRUE(program.WaitForLine("6: " + c.arguments[5]));
        xtest::Geometry size;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
        do
        {
            size = xtest::WindowSize(xtest::WaitForWindow(program.Pid(), Title));
            if (size.width == c.width && size.height == c.height)
                break;
            usleep(50000);
        } while (std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        if (c.noted)
        {
            EXPECT_TRUE(program.WaitForLineStartingWith("ignoring command line window size"));
        }
        xtest::RequestClose(xtest::WaitForWindow(program.Pid(), Title));
        EXPECT_EQ(program.WaitForExit(), 0);
    }
}

// The system asks a program to end by SIGTERM (a session ending, a plain kill) and a terminal by
// SIGINT: the program ends as its close button ends it, saving the locker database.
TEST(Program, EndsInOrderWhenTheSystemAsksItTo)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        ScratchFolder folder(true);
        ProgramRun program(folder.Path(), {});
        ASSERT_NE(xtest::WaitForWindow(program.Pid(), Title), 0u);
        const std::filesystem::path database = folder.Path() + "/Data/Lockers.db";
        std::filesystem::remove(database);
        program.Signal(signal);
        EXPECT_EQ(program.WaitForExit(), 0);
        EXPECT_TRUE(std::filesystem::exists(database)) << "the locker database was not saved";
    }
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Another program destroys the main window (xdotool windowclose does): the program ends as its
// close button ends it, the settings saved with the place the window stood at when "Save on
// exit" is on and left as they were when it is off, the lockers saved, and the data folder let
// go for the next start.
TEST(Program, EndsAsItsCloseButtonEndsItWhenAnotherProgramDestroysItsMainWindow)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    for (const bool saveOnExit : {true, false})
    {
        SCOPED_TRACE(saveOnExit ? "save on exit" : "no save on exit");
        ScratchFolder folder(true);
        const std::filesystem::path settings = folder.Path() + "/Data/Config.cfg";
        const std::filesystem::path database = folder.Path() + "/Data/Lockers.db";
        SettingsRecord stored = DefaultSettings(1920, 1080);
        stored.mainPosition = {160, 110};
        stored.options[static_cast<std::size_t>(OptionIndex::SaveOnExit)] = saveOnExit;
        const std::vector<std::uint8_t> storedBytes = ToTextLineEnds(EncodeSettings(stored));
        std::ofstream(settings, std::ios::binary)
            .write(reinterpret_cast<const char*>(storedBytes.data()), static_cast<std::streamsize>(storedBytes.size()));

        ProgramRun program(folder.Path(), {});
        const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
        ASSERT_NE(window, 0u);
        // Moved by the program, then by someone else: the place saved is the last one.
        ASSERT_TRUE(WaitUntil([&] { return xtest::FramePosition(window) == sf::Vector2i(160, 110); }))
            << "the window never reached its stored place";
        {
            xtest::XConnection connection;
            ASSERT_NE(connection.display, nullptr);
            XMoveWindow(connection.display, static_cast<::Window>(window), 230, 140);
            XSync(connection.display, False);
        }
        ASSERT_TRUE(WaitUntil([&] { return xtest::FramePosition(window) == sf::Vector2i(230, 140); }))
            << "the window manager never moved the window";
        std::filesystem::remove(database);

        xtest::DestroyWindow(window);
        EXPECT_EQ(program.WaitForExit(), 0) << "the program ran on without its main window";
        EXPECT_TRUE(std::filesystem::exists(database)) << "the locker database was not saved";
        const SettingsRecord saved = DecodeSettings(FromTextLineEnds(ReadBytes(settings)), DefaultSettings(1920, 1080));
        if (saveOnExit)
            EXPECT_EQ(saved.mainPosition, (StoredPosition{230, 140}))
                << saved.mainPosition.x << ", " << saved.mainPosition.y;
        else
            EXPECT_EQ(ReadBytes(settings), storedBytes) << "the settings were saved without \"Save on exit\"";
        for (const std::string& line : program.Lines())
            EXPECT_EQ(line.find("X error"), std::string::npos) << line;

        // The data folder is free again.
        ProgramRun next(folder.Path(), {});
        const std::uint64_t nextWindow = xtest::WaitForWindow(next.Pid(), Title);
        ASSERT_NE(nextWindow, 0u) << ::testing::PrintToString(next.Lines());
        xtest::RequestClose(nextWindow);
        EXPECT_EQ(next.WaitForExit(), 0);
    }
}

TEST(Program, SurvivesAClosedTerminalAndAClosedOutputPipe)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    ScratchFolder folder(true);
    ProgramRun program(folder.Path(), {});
    ASSERT_NE(xtest::WaitForWindow(program.Pid(), Title), 0u);
    program.Signal(SIGHUP);
    program.CloseOutput();
    {
        // A client makes the program write "New client found" into the closed pipe, and then
        // open the client's memory: once it holds that open, it has written the line.
        SimClient sim;
        ASSERT_TRUE(sim.IsReady());
        sim.Ok("set name Late");
        const std::string memory = "/proc/" + std::to_string(sim.Pid()) + "/mem";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
        while (!program.HasOpen(memory) && std::chrono::steady_clock::now() < deadline)
            usleep(20000);
        ASSERT_TRUE(program.HasOpen(memory)) << "the program never opened the client";
    }
    const std::uint64_t window = xtest::WaitForWindow(program.Pid(), Title);
    ASSERT_NE(window, 0u);
    xtest::RequestClose(window);
    EXPECT_EQ(program.WaitForExit(), 0);
}

} // namespace
