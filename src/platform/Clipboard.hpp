#pragma once

#include <SFML/System/String.hpp>

namespace platform {

// The system clipboard as text. A seam so that tests can paste without a desktop.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // The clipboard's text; empty when it holds none or cannot be read.
    virtual sf::String GetString() = 0;
};

// The real clipboard (SFML's); lives for the whole run.
Clipboard& SystemClipboard();

} // namespace platform
