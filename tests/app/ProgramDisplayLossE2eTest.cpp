#include "fakes/ProgramRun.hpp"
#include "lockers/LockerFile.hpp"
#include "lockers/LockerTestSupport.hpp"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// An X server of the test's own, which the test can end under the program as the end of a
// desktop session does.
class OwnDisplay
{
public:
    OwnDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0)
        {
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            // -noreset: without it the server resets whenever its last client leaves (the program's
            // display check, each look for the window) and refuses connections meanwhile.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        const auto deadline = Clock::now() + std::chrono::milliseconds(PatienceMs);
        while (number.empty() || number.back() != '\n')
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd p{fds[0], POLLIN, 0};
            char c = 0;
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0 || read(fds[0], &c, 1) != 1)
                break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty() && number.back() == '\n')
        {
            number.pop_back();
            name = std::string(1, ':').append(number);
        }
    }

    ~OwnDisplay() { End(); }

    // The display's name; empty when the server did not start.
    const std::string& Name() const { return name; }

    // Whether a top-level window of this WM_CLASS instance is there.
    bool HasWindow(const std::string& instance) const
    {
        Display* display = XOpenDisplay(name.c_str());
        if (!display)
            return false;
        bool found = false;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        {
            for (unsigned i = 0; i < count && !found; ++i)
            {
                XClassHint hint{};
                if (XGetClassHint(display, children[i], &hint))
                {
                    found = hint.res_name && instance == hint.res_name;
                    XFree(hint.res_name);
                    XFree(hint.res_class);
                }
            }
            XFree(children);
        }
        XCloseDisplay(display);
        return found;
    }

    // Ends the server; every client of it loses its connection.
    void End()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }

private:
    pid_t pid = -1;
    std::string name;
};

std::string FileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The end of a desktop session takes the X server away under the program, which X then ends:
// the locker database is saved on the way out (with a note still being typed, which the window
// tests show), not lost.
TEST(ProgramDisplayLoss, TheLockersAreSavedWhenTheDisplayGoesAway)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display";
    OwnDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";

    ScratchFolder folder(true);
    const fs::path database = fs::path(folder.Path()) / "Data" / "Lockers.db";
    CharacterLockers ann("Ann");
    ann.lockers.emplace_back("Vault", " Town,");
    ann.lockers[0].notes = "by the gate";
    std::ofstream(database, std::ios::binary | std::ios::trunc) << WriteLockerFile({ann});

    // Only the program runs on the test's own display; the locker window, which the program
    // opens once its data is loaded, tells that it has started its run.
    const std::string shared = std::getenv("DISPLAY");
    setenv("DISPLAY", display.Name().c_str(), 1);
    ProgramRun program(folder.Path(), {"false", "0", "0", "false", "0", "0", "true", "10", "10"});
    setenv("DISPLAY", shared.c_str(), 1);
    const auto deadline = Clock::now() + std::chrono::milliseconds(PatienceMs);
    while (!display.HasWindow("quenlow-locker") && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(display.HasWindow("quenlow-locker")) << "the program never opened its locker window";
    fs::remove(database);

    display.End();
    EXPECT_GE(program.WaitForExit(), 0) << "the program did not end, or ended by a signal";
    // Besides the save on the way out, the program saves when it adds the character of a game
    // client it reads: clients of other programs on the machine add theirs.
    const std::vector<std::string>& lines = program.Lines();
    const lockertest::ProgramSaves saves = lockertest::ReadProgramSaves(lines, 1);
    EXPECT_GE(saves.NotForAdditions(), 1) << ::testing::PrintToString(lines);
    EXPECT_TRUE(saves.sizesFollow) << ::testing::PrintToString(lines);
    const std::string bytes = FileBytes(database);
    ASSERT_FALSE(bytes.empty()) << "Data/Lockers.db was not saved";
    const LockerFileRead read = ReadLockerFile(bytes, ChooseLockerLayout(bytes));
    std::vector<std::string> names{"Ann"};
    names.insert(names.end(), saves.added.begin(), saves.added.end());
    ASSERT_EQ(lockertest::NamesOf(read.characters), names);
    ASSERT_FALSE(read.characters[0].lockers.empty());
    EXPECT_EQ(read.characters[0].lockers[0].notes, "by the gate");
}

} // namespace
