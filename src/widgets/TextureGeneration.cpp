#include "widgets/TextureGeneration.hpp"

namespace widgets {

namespace {

// The program draws on one thread.
std::uint64_t generation = 0;

} // namespace

void TextureContentChanged()
{
    ++generation;
}

std::uint64_t TextureGeneration()
{
    return generation;
}

} // namespace widgets
