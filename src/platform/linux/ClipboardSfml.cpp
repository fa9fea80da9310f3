#include "platform/Clipboard.hpp"

#include <SFML/Window/Clipboard.hpp>

namespace platform {

namespace {

// SFML reads the X selection and hands back its text as code points.
class SfmlClipboard final : public Clipboard
{
public:
    sf::String GetString() override { return sf::Clipboard::getString(); }
};

} // namespace

Clipboard& SystemClipboard()
{
    static SfmlClipboard clipboard;
    return clipboard;
}

} // namespace platform
