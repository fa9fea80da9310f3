#pragma once

#include "platform/Clipboard.hpp"

// A clipboard holding whatever text the test puts in it; counts the reads.
class FakeClipboard : public platform::Clipboard
{
public:
    sf::String GetString() override
    {
        ++reads;
        return text;
    }

    sf::String text;
    int reads = 0;
};
