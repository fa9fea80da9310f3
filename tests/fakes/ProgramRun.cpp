/*
 * Runs the program under test as a child with its standard output on a pipe, splits that output
 * into lines, and reaps the child. ReadLine is the single reader: the line waits and WaitForExit
 * all go through it, so every line ends up in `lines` once. WaitForExit keeps the pipe drained
 * while it polls, so the child never blocks on a full pipe. The X helpers each open a short-lived
 * XConnection and report failure as zeros or an empty result.
 */
#include "fakes/ProgramRun.hpp"

#include "platform/WindowSystem.hpp"

#include "fakes/XConnection.hpp"

#include <X11/Xatom.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Clamps to 0 so poll returns at once instead of blocking when it gets a negative timeout.
int Remaining(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

ProgramRun::ProgramRun(const std::string& workingFolder, const std::vector<std::string>& arguments,
    const std::vector<std::string>& launcher)
{
    int pipeFds[2];
    // When pipe fails, processId stays -1 and outputFd stays -1, so every wait returns false or -1
    // at once.
    if (pipe(pipeFds) != 0)
        return;
    const pid_t child = fork();
    if (child == 0)
    {
        // Only standard output is captured; standard error stays shared with the test.
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (chdir(workingFolder.c_str()) != 0)
            _exit(127);
        // The strings in `words` must stay alive until execvp, because argv points into them; the
        // launcher's words come first, then the program's path, then the arguments.
        std::vector<std::string> words = launcher;
        words.push_back(QUENLOW_PROGRAM);
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        // A failed chdir or exec ends the child with 127, which WaitForExit then reports.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // The parent's copy of the write end is closed so that read returns end of file once the child
    // and anything it started have closed theirs.
    close(pipeFds[1]);
    processId = child;
    outputFd = pipeFds[0];
}

ProgramRun::~ProgramRun()
{
    // A child that WaitForExit has reaped is not signalled again, since its pid may by then belong
    // to another process.
    if (processId > 0 && !exited)
    {
        kill(processId, SIGKILL);
        waitpid(processId, nullptr, 0);
    }
    if (outputFd >= 0)
        close(outputFd);
}

// Lines already in `pending` can still be returned; after that, ReadLine reports false.
void ProgramRun::CloseOutput()
{
    if (outputFd >= 0)
        close(outputFd);
    outputFd = -1;
}

void ProgramRun::Signal(int signal)
{
    if (processId > 0 && !exited)
        kill(processId, signal);
}

// A complete line in `pending` is returned before any read. For example, with pending "a\nb" it
// returns "a" and keeps "b". Text after the last newline is never returned as a line. End of file
// or a read error closes the descriptor for good.
bool ProgramRun::ReadLine(std::string& line, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        const auto newline = pending.find('\n');
        if (newline != std::string::npos)
        {
            line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            lines.push_back(line);
            return true;
        }
        if (outputFd < 0)
            return false;
        pollfd p{outputFd, POLLIN, 0};
        // A timeout of 0 makes this a single non-blocking check.
        if (poll(&p, 1, Remaining(deadline)) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(outputFd, buffer, sizeof buffer);
        if (n <= 0)
        {
            close(outputFd);
            outputFd = -1;
            return false;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

bool ProgramRun::WaitForLine(const std::string& wanted, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    // Each read gets only the time left, so the whole wait stays within timeoutMs. Lines that do
    // not match are consumed but kept in `lines`.
    while (ReadLine(line, Remaining(deadline)))
        if (line == wanted)
            return true;
    return false;
}

bool ProgramRun::WaitForLineStartingWith(const std::string& prefix, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    while (ReadLine(line, Remaining(deadline)))
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

int ProgramRun::WaitForExit(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!exited)
    {
        int status = 0;
        // WNOHANG polls without blocking; the 20 ms ReadLine below acts as the pause between polls
        // and also drains the pipe.
        const pid_t done = waitpid(processId, &status, WNOHANG);
        if (done == processId)
        {
            exited = true;
            // A child ended by a signal reports -1, the same value as a timeout.
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (Remaining(deadline) == 0)
            return -1;
        // Keep the pipe drained so the program never blocks on its output.
        std::string line;
        ReadLine(line, 20);
    }
    std::string line;
    // After exit, output is read until end of file or a 100 ms gap, so Lines() holds what the
    // program printed last.
    while (ReadLine(line, 100)) {}
    return exitStatus;
}

// Compares each /proc/<pid>/fd link target with `path` exactly, so `path` must be written as the
// kernel shows it. An unreadable fd directory just ends with false.
bool ProgramRun::HasOpen(const std::string& path) const
{
    if (processId <= 0 || exited)
        return false;
    std::error_code error;
    for (const auto& entry :
        std::filesystem::directory_iterator("/proc/" + std::to_string(processId) + "/fd", error))
    {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == path)
            return true;
    }
    return false;
}

ScratchFolder::ScratchFolder(bool withResources)
{
    char pattern[] = "/tmp/quenlow-test-XXXXXX";
    // mkdtemp fills the Xs in `pattern`. If it fails, the folder falls back to /tmp, which the
    // destructor leaves alone.
    const char* made = mkdtemp(pattern);
    path = made ? made : "/tmp";
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(path) / "Data");
    if (withResources)
        fs::copy(fs::path(QUENLOW_BINARY_DIR) / "Data" / "QuenlowData", fs::path(path) / "Data" / "QuenlowData",
                 fs::copy_options::recursive);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Only folders this class made under the test prefix are removed, so the /tmp fallback is
    // never deleted.
    if (path.rfind("/tmp/quenlow-test-", 0) == 0)
        std::filesystem::remove_all(path, ignored);
}

namespace xtest {

Geometry WindowSize(std::uint64_t window)
{
    XConnection connection;
    Geometry geometry;
    XWindowAttributes attributes{};
    // Without a display, or for a window the server no longer knows, both sides stay 0.
    if (connection.display && XGetWindowAttributes(connection.display, static_cast<::Window>(window), &attributes))
    {
        geometry.width = attributes.width;
        geometry.height = attributes.height;
    }
    return geometry;
}

void RequestClose(std::uint64_t window)
{
    XConnection connection;
    if (!connection.display)
        return;
    // A WM_PROTOCOLS client message with WM_DELETE_WINDOW in the first slot, sent to the window
    // itself with no event mask, reaches the client that selected it, as a window manager's close
    // would.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = static_cast<::Window>(window);
    message.xclient.message_type = XInternAtom(connection.display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(connection.display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection.display, static_cast<::Window>(window), False, NoEventMask, &message);
    XFlush(connection.display);
}

std::uint64_t WaitForWindow(std::uint32_t processId, const std::string& title, int timeoutMs)
{
    const auto windows = platform::MakeWindowSystem();
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // The check runs at least once even with a zero timeout, and then every 50 ms; a window with
    // another title counts as not found yet.
    for (;;)
    {
        const auto window = windows->FindWindowForProcess(processId);
        if (window != 0 && windows->WindowTitle(window) == title)
            return window;
        if (Remaining(deadline) == 0)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string WindowTitle(std::uint64_t window)
{
    return platform::MakeWindowSystem()->WindowTitle(window);
}

} // namespace xtest

#include <X11/extensions/XTest.h>

namespace xtest {

void MovePointer(int x, int y)
{
    XConnection connection;
    if (!connection.display)
        return;
    XTestFakeMotionEvent(connection.display, -1, x, y, CurrentTime);
    XSync(connection.display, False);
}

void LeftButton(bool down)
{
    XConnection connection;
    if (!connection.display)
        return;
    XTestFakeButtonEvent(connection.display, 1, down ? True : False, CurrentTime);
    XSync(connection.display, False);
}

} // namespace xtest

#include <X11/Xutil.h>

namespace xtest {

sf::Image CaptureWindow(std::uint64_t window)
{
    sf::Image image;
    XConnection connection;
    if (!connection.display)
        return image;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(connection.display, static_cast<::Window>(window), &attributes))
        return image;
    // An unmapped or unviewable window makes XGetImage fail and gives an empty image.
    XImage* shot = XGetImage(connection.display, static_cast<::Window>(window), 0, 0,
        static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!shot)
        return image;
    image.create(static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height));
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const unsigned long pixel = XGetPixel(shot, x, y);
            // Each channel is masked and then shifted by a fixed amount. With masks 0xff0000,
            // 0xff00 and 0xff, pixel 0x336699 becomes (0x33, 0x66, 0x99).
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                sf::Color(static_cast<sf::Uint8>((pixel & shot->red_mask) >> 16),
                    static_cast<sf::Uint8>((pixel & shot->green_mask) >> 8), static_cast<sf::Uint8>(pixel & shot->blue_mask)));
        }
    XDestroyImage(shot);
    return image;
}

void ClickAt(int x, int y, bool rightButton)
{
    // The move is synced on its own connection first, so the press happens at the new point.
    MovePointer(x, y);
    XConnection connection;
    if (!connection.display)
        return;
    const unsigned button = rightButton ? 3 : 1;
    XTestFakeButtonEvent(connection.display, button, True, CurrentTime);
    XTestFakeButtonEvent(connection.display, button, False, CurrentTime);
    XSync(connection.display, False);
}

} // namespace xtest

namespace xtest {

sf::Vector2i ClientOrigin(std::uint64_t window)
{
    XConnection connection;
    if (!connection.display)
        return {};
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // Maps the client area's (0, 0) to root coordinates; if the call fails, x and y stay 0.
    XTranslateCoordinates(connection.display, static_cast<::Window>(window), DefaultRootWindow(connection.display), 0, 0,
        &x, &y, &child);
    return {x, y};
}

Frame FrameOf(std::uint64_t window)
{
    XConnection connection;
    if (!connection.display)
        return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Frame frame;
    if (XGetWindowProperty(connection.display, static_cast<::Window>(window),
            XInternAtom(connection.display, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type, &format,
            &count, &remaining, &data) == Success &&
        data != nullptr && format == 32 && count == 4)
    {
        // Xlib hands back format-32 data as longs. The property order is left, right, top, bottom,
        // which matches Frame's field order.
        const auto* sides = reinterpret_cast<const unsigned long*>(data);
        frame = {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
            static_cast<int>(sides[3])};
    }
    if (data != nullptr)
        XFree(data);
    return frame;
}

sf::Vector2i FramePosition(std::uint64_t window)
{
    const Frame frame = FrameOf(window);
    // For example, a client origin of (110, 130) with a left frame of 10 and a top frame of 30
    // gives (100, 100).
    return ClientOrigin(window) - sf::Vector2i(frame.left, frame.top);
}

void DestroyWindow(std::uint64_t window)
{
    XConnection connection;
    if (!connection.display)
        return;
    XDestroyWindow(connection.display, static_cast<::Window>(window));
    // Synced so the window is gone on the server before the caller looks again.
    XSync(connection.display, False);
}

} // namespace xtest
