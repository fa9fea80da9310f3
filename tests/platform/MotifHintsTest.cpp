#include "platform/linux/MotifHints.hpp"

#include <SFML/Window/WindowStyle.hpp>

#include <gtest/gtest.h>

namespace {

using namespace platform::motif;

TEST(MotifHints, EachStyleBitGrantsItsDecorationsAndFunctionsButNeverMaximize)
{
    struct Case
    {
        const char* name;
        std::uint32_t style;
        unsigned long functions;
        unsigned long decorations;
    };
    const Case cases[] = {
        {"no frame", sf::Style::None, FunctionMove, 0},
        {"title bar", sf::Style::Titlebar, FunctionMove | FunctionMinimize,
            DecorBorder | DecorTitle | DecorMenu | DecorMinimize},
        {"resize border", sf::Style::Resize, FunctionMove | FunctionResize, DecorBorder | DecorResizeHandle},
        {"close only", sf::Style::Close, FunctionMove | FunctionClose, 0},
        {"ordinary window", sf::Style::Default,
            FunctionMove | FunctionMinimize | FunctionResize | FunctionClose,
            DecorBorder | DecorTitle | DecorMenu | DecorMinimize | DecorResizeHandle},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const platform::MotifHints hints = platform::MotifHintsFor(c.style);
        EXPECT_EQ(hints.flags, HintsFunctions | HintsDecorations);
        EXPECT_EQ(hints.functions, c.functions);
        EXPECT_EQ(hints.decorations, c.decorations);
        EXPECT_EQ(hints.functions & FunctionMaximize, 0u);
        EXPECT_EQ(hints.decorations & DecorMaximize, 0u);
    }
}

TEST(MotifHints, LaidOutAsTheFiveValuesOfTheProperty)
{
    EXPECT_EQ(sizeof(platform::MotifHints), 5 * sizeof(long));
}

} // namespace
