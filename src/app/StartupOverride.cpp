/*
 * Turns the words after the program path into the three override groups, and checks a parsed size
 * against the desktop. ParseCommandLine reads the groups as word triples and explains each group
 * it rejects in a note. CheckSizeOverride takes the size group and, when it rejects it, switches
 * it off in place.
 */
#include "app/StartupOverride.hpp"

#include "widgets/LeadingInt.hpp"

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments)
{
    static const char* const groupNames[] = {"window position", "window size", "locker window position"};
    CommandLineResult result;
    for (std::size_t k = 0; k < result.overrides.size(); ++k)
    {
        // Group k takes words 3k to 3k+2; with nine words, k = 2 reads words 6, 7 and 8.
        const std::size_t firstWord = 3 * k;
        // A group counts only with all three words; a short command line leaves it and the rest off.
        if (arguments.size() < firstWord + 3)
            break;
        // Any first word but exactly "true", even "True", leaves the group off without a note.
        if (arguments[firstWord] != "true")
            continue;
        const auto first = ParseLeadingInt(arguments[firstWord + 1]);
        const auto second = ParseLeadingInt(arguments[firstWord + 2]);
        if (!first || !second)
        {
            result.notes.push_back(std::string("ignoring command line ") + groupNames[k] + ": \"" +
                                   arguments[firstWord + 1] + "\" \"" + arguments[firstWord + 2] +
                                   "\" are not two whole numbers");
            continue;
        }
        result.overrides[k] = {true, *first, *second};
    }
    return result;
}

std::optional<std::string> CheckSizeOverride(StartupOverride& size, int desktopWidth, int desktopHeight)
{
    if (!size.enabled)
        return std::nullopt;
    // A desktop side of 0 or less lifts the upper bound; the 64-bit product keeps 4 * desktop from
    // overflowing. A 1920 px wide desktop allows widths up to 7680.
    const auto tooBig = [](std::int64_t side, int desktop) { return desktop > 0 && side > 4LL * desktop; };
    if (size.first > 0 && size.second > 0 && !tooBig(size.first, desktopWidth) && !tooBig(size.second, desktopHeight))
        return std::nullopt;
    std::string note = "ignoring command line window size " + std::to_string(size.first) + " x " +
                       std::to_string(size.second) + ": each side must be from 1 to four times the desktop's";
    // Reset to the all-off defaults, so later code sees the group disabled and zeroed.
    size = StartupOverride{};
    return note;
}
