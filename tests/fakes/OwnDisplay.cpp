/*
 * Starts a private Xvfb server as a child process and learns its display name through a pipe
 * handed to -displayfd. It can look for top-level windows by WM_CLASS instance, and it ends the
 * server by pid. End may run twice, once explicitly and once from the destructor, because it
 * clears the pid after the first kill.
 */
#include "fakes/OwnDisplay.hpp"
#include "fakes/Patience.hpp"

#include <chrono>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xtest {

using Clock = std::chrono::steady_clock;

OwnDisplay::OwnDisplay(bool resetsWhenIdle)
{
    // If the pipe or the fork fails, pid stays -1 and name stays empty, so Name() reports the
    // failure and End does nothing.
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
        std::vector<const char*> argv = {
            "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        if (!resetsWhenIdle)
            argv.push_back("-noreset");
        argv.push_back(nullptr);
        // The server gets the pipe's write end by number; if exec fails, _exit(127) closes that
        // end and the parent's read sees end of file at once.
        execvp("Xvfb", const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    // The parent closes its copy of the write end so that a server which dies early gives end of
    // file instead of a wait lasting the whole timeout.
    close(fds[1]);
    if (pid < 0)
    {
        close(fds[0]);
        return;
    }
    // The server writes its display number once it takes connections.
    std::string number;
    const auto deadline = Clock::now() + std::chrono::milliseconds(PatienceMs);
    while (number.empty() || number.back() != '\n')
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        // The poll timeout is recomputed for every byte, so the whole read is bounded by
        // PatienceMs; a timeout, end of file or error leaves no trailing newline and no name.
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0 || read(fds[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(fds[0]);
    if (!number.empty() && number.back() == '\n')
    {
        number.pop_back();
        // For example, "5\n" from the server becomes ":5".
        name = std::string(1, ':').append(number);
    }
}

OwnDisplay::~OwnDisplay()
{
    End();
}

bool OwnDisplay::HasWindow(const std::string& instance) const
{
    Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return false;
    bool found = false;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    {
        for (unsigned i = 0; i < count && !found; ++i)
        {
            XClassHint hint{};
            if (XGetClassHint(display, children[i], &hint))
            {
                // Windows without a class hint, or with a null instance name, are skipped; the
                // search stops at the first match.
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

void OwnDisplay::End()
{
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    // Reset so a later End or the destructor neither signals nor waits again.
    pid = -1;
}

} // namespace xtest
