/*
 * Turns SFML style bits into Motif hints: every window may move; a title bar adds title
 * decorations and minimize, resize adds border and handles, and close adds closing.
 */
#include "platform/linux/MotifHints.hpp"

#include <SFML/Window/WindowStyle.hpp>

namespace platform {

MotifHints MotifHintsFor(std::uint32_t style)
{
    using namespace motif;
    MotifHints hints;
    // A style of zero leaves only moving, with no decorations.
    hints.flags = HintsFunctions | HintsDecorations;
    hints.functions = FunctionMove;
    if (style & sf::Style::Titlebar)
    {
        hints.decorations |= DecorBorder | DecorTitle | DecorMenu | DecorMinimize;
        hints.functions |= FunctionMinimize;
    }
    if (style & sf::Style::Resize)
    {
        hints.decorations |= DecorBorder | DecorResizeHandle;
        hints.functions |= FunctionResize;
    }
    if (style & sf::Style::Close)
        hints.functions |= FunctionClose;
    return hints;
}

} // namespace platform
