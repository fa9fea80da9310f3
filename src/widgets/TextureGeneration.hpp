#pragma once

#include <cstdint>

// A texture's content can change while its address stays (a picture loaded into an existing
// texture), and a frame signature sees only the address. Code that loads or updates a texture
// or font the program draws with calls TextureContentChanged, and every signature holds the
// count, so the next frame of every window is drawn anew.
namespace widgets {

void TextureContentChanged();
std::uint64_t TextureGeneration();

} // namespace widgets
