#pragma once
// The marks the flood fill keeps in the high byte of a pixel word while it
// runs, and the direction codes of its walk.
#include <cstdint>

#include "Unit3.h"

namespace flood_fill {

constexpr std::uint32_t MarkDirection = 3u << 24;  // how the walk entered the pixel; 0 on the seed
constexpr std::uint32_t MarkStart = 1u << 27;      // the seed
constexpr std::uint32_t MarkBlocked = 1u << 28;    // border of ClipRect, level 0 or 1, or entered
constexpr std::uint32_t MarkReached = 1u << 29;    // entered by the walk, the seed included
constexpr std::uint32_t ColourAndLevel = 0x00FFFFFF;

// Direction codes; the reverse of d is d ^ 1. Up is the row nearer to row 0.
enum TDirection : std::uint32_t { drRight = 0, drLeft = 1, drUp = 2, drDown = 3 };

}  // namespace flood_fill
