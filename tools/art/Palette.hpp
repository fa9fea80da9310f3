#pragma once

// Colours shared by the generated pictures, so icons from different sheets look of a piece.

#include "Canvas.hpp"

namespace art::palette {

inline constexpr Rgba kOutline = Color(8, 8, 12, 230);
inline constexpr Rgba kSteel = Color(205, 214, 228);
inline constexpr Rgba kSteelDark = Color(130, 140, 160);
inline constexpr Rgba kGold = Color(236, 190, 72);
inline constexpr Rgba kGoldDark = Color(170, 120, 40);
inline constexpr Rgba kWood = Color(150, 98, 52);
inline constexpr Rgba kWoodDark = Color(100, 62, 30);
inline constexpr Rgba kLeather = Color(112, 66, 38);
inline constexpr Rgba kSkin = Color(238, 198, 158);
inline constexpr Rgba kRed = Color(215, 48, 48);
inline constexpr Rgba kGreen = Color(84, 196, 88);
inline constexpr Rgba kWhite = Color(245, 245, 245);
inline constexpr Rgba kParchment = Color(244, 236, 212);

} // namespace art::palette
