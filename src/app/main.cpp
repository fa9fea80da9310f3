#include "app/DataFolderLock.hpp"
#include "app/Guarded.hpp"
#include "app/Quenlow.hpp"
#include "app/StartupOverride.hpp"
#include "platform/DisplayCheck.hpp"
#include "platform/EndRequest.hpp"
#include "platform/FolderLock.hpp"
#include "platform/MemoryTuning.hpp"
#include "platform/XErrorHandler.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Standard output is the program's log. A player who closes the terminal, or a reader that
    // stops reading, must not end the program; every line goes out at once.
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // Asked to end, it ends as its close button ends it, storing what the player was typing.
    platform::CatchEndRequests();
    std::cout << std::unitbuf;

    std::cout << "amount of arguements: " << argc << std::endl;
    for (int i = 0; i < argc; ++i)
        std::cout << i << ": " << argv[i] << std::endl;

    CommandLineResult commandLine = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    for (const auto& note : commandLine.notes)
        std::cout << note << std::endl;

    // Without a display the window library aborts on its first query; say why and stop.
    if (!platform::CanOpenDisplay())
    {
        std::cout << platform::NoDisplayMessage(std::getenv("DISPLAY")) << std::endl;
        return 1;
    }

    // One copy per data folder: each holds the whole database in memory, so a second one would
    // save over the first one's new characters and notes, and take its live temporary files
    // for leftovers. The lock comes before anything in Data/ is read or swept (the art too)
    // and is held until the process ends, past every save: the last one after the loop, and
    // the one made when the display goes, after which X ends the process.
    const platform::FolderLock dataLock = platform::LockFolder(DataFolder);
    const DataFolderStart dataStart =
        PlanDataFolderStart(dataLock.GetState(), dataLock.Reason(), ShownFolderPath(DataFolder));
    if (!dataStart.line.empty())
        std::cout << dataStart.line << std::endl;
    if (!dataStart.runsOn)
        return 1;
    // A save cut short by a crash leaves its temporary file.
    if (dataStart.sweepsLeftovers)
        SweepUnfinishedSaves(DataFolder, std::cout);

    platform::InstallXErrorHandler();
    platform::KeepFreedMemory();

    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const int desktopRight = static_cast<int>(desktop.width);
    const int desktopBottom = static_cast<int>(desktop.height);
    if (const auto note = CheckSizeOverride(commandLine.overrides[1], desktopRight, desktopBottom))
        std::cout << *note << std::endl;

    return RunGuarded(
        [&] {
            const std::string title = "Quenlow";
            Quenlow quenlow(title, 502, 452, desktopRight, desktopBottom, commandLine.overrides);
            quenlow.Run();
        },
        std::cout);
}
