#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets or removes DISPLAY for the programs started in its lifetime, then puts it back.
class DisplaySetting
{
public:
    explicit DisplaySetting(const char* value)
    {
        if (const char* old = std::getenv("DISPLAY"))
            previous = old;
        if (value == nullptr)
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", value, 1);
    }
    ~DisplaySetting()
    {
        if (previous)
            setenv("DISPLAY", previous->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    DisplaySetting(const DisplaySetting&) = delete;
    DisplaySetting& operator=(const DisplaySetting&) = delete;

private:
    std::optional<std::string> previous;
};
