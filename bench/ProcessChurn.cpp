// Starts processes at a steady rate, each ending at once, as a busy desktop starts them, for
// bench/idle-cost.sh: every new process makes the program's client scan read the process list
// again. A shell cannot keep such a rate on a loaded machine (each start costs it a fork of
// itself); a fork of this small program that only exits is cheap. The starts are spread evenly
// over each second and paced by the clock, so one that came late is made up for at once.
//
//   ProcessChurn [--rate N]    N processes a second (default 100), until ended; writes "ready"
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    long rate = 100;
    if (argc == 3 && std::strcmp(argv[1], "--rate") == 0)
    {
        const char* text = argv[2];
        if (std::from_chars(text, text + std::strlen(text), rate).ec != std::errc() || rate <= 0 || rate > 100000)
            rate = 0;
    }
    else if (argc != 1)
        rate = 0;
    if (rate == 0)
    {
        std::cerr << "usage: ProcessChurn [--rate N]" << std::endl;
        return 2;
    }
    // The children are reaped by the system: none is left a zombie.
    std::signal(SIGCHLD, SIG_IGN);
    std::cout << "ready" << std::endl;

    const long step = 1'000'000'000L / rate; // nanoseconds between two starts
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    for (;;)
    {
        const pid_t child = fork();
        if (child == 0)
            _exit(0);
        due.tv_nsec += step;
        while (due.tv_nsec >= 1'000'000'000L)
        {
            due.tv_nsec -= 1'000'000'000L;
            ++due.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {}
    }
}
