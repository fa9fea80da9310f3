#pragma once

#include "fakes/Patience.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Runs the Quenlow program as a child process in a working folder of the test's choosing and
// collects its standard output line by line. The destructor kills only this child, by its pid,
// when it is still running. With a launcher (a command and its words, such as
// {"unshare", "-p", "--fork", "--mount-proc"}) the child is the launcher, given the program's
// path and arguments; its exit status is then the launcher's.
class ProgramRun
{
public:
    ProgramRun(const std::string& workingFolder, const std::vector<std::string>& arguments,
        const std::vector<std::string>& launcher = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    std::uint32_t Pid() const { return processId; }

    // Reads output until a line equal to `line` arrives; false when the program ends or the
    // timeout passes first. Every line read is kept in Lines().
    bool WaitForLine(const std::string& line, int timeoutMs = PatienceMs);
    // The same for the first line that starts with `prefix`.
    bool WaitForLineStartingWith(const std::string& prefix, int timeoutMs = PatienceMs);
    const std::vector<std::string>& Lines() const { return lines; }

    // Stops reading the program's output, as a closed terminal or a reader that went away does.
    void CloseOutput();
    // Sends the program a signal.
    void Signal(int signal);

    // Waits for the program to end and returns its exit status (-1 when it did not end in time
    // or ended by a signal).
    int WaitForExit(int timeoutMs = PatienceMs);

    // Whether the program holds a descriptor open on the file at `path` (as it does on
    // /proc/<pid>/mem for each game client it opened).
    bool HasOpen(const std::string& path) const;

private:
    bool ReadLine(std::string& line, int timeoutMs);

    int processId = -1;
    int outputFd = -1;
    bool exited = false;
    int exitStatus = -1;
    std::string pending;
    std::vector<std::string> lines;
};

// A scratch working folder with Data/QuenlowData copied from the build's generated art, or with
// nothing in Data/ when withResources is false. Removed again by the destructor.
class ScratchFolder
{
public:
    explicit ScratchFolder(bool withResources);
    ~ScratchFolder();
    const std::string& Path() const { return path; }

private:
    std::string path;
};

// X11 helpers for looking at a program's windows from the outside.
namespace xtest {

struct Geometry
{
    int width = 0;
    int height = 0;
};

// The client-area size of a top-level window.
Geometry WindowSize(std::uint64_t window);

// The window manager's close button: a WM_DELETE_WINDOW message.
void RequestClose(std::uint64_t window);

// Finds the process's window titled `title`, waiting up to timeoutMs for it to appear (a
// program maps helper windows of its own first); 0 when none did.
std::uint64_t WaitForWindow(std::uint32_t processId, const std::string& title, int timeoutMs = PatienceMs);

// The window's title.
std::string WindowTitle(std::uint64_t window);

} // namespace xtest

namespace xtest {

// Moves the pointer to a desktop point, or presses / releases the left button there, through
// the XTest extension, as a player's mouse would.
void MovePointer(int x, int y);
void LeftButton(bool down);

} // namespace xtest

namespace xtest {

// What the X server shows of a window's client area.
sf::Image CaptureWindow(std::uint64_t window);

// Clicks the left (or the right) button at a desktop point.
void ClickAt(int x, int y, bool rightButton = false);

} // namespace xtest

namespace xtest {

// Where the window's client area starts on the desktop (a window manager's frame may stand
// around it, so this is not always the window's own position).
sf::Vector2i ClientOrigin(std::uint64_t window);

// What the window manager's frame adds above and left of the window's client area
// (_NET_FRAME_EXTENTS), and on all four sides; all 0 without a frame.
struct Frame
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
Frame FrameOf(std::uint64_t window);

// The window's own position, as a program places and saves it: its frame's top-left corner.
sf::Vector2i FramePosition(std::uint64_t window);

// Destroys the window from a connection of the test's own, as another program would
// (xdotool windowclose).
void DestroyWindow(std::uint64_t window);

} // namespace xtest
