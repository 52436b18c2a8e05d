#pragma once
// The marks the flood fill keeps in the high byte of a pixel word while it
// runs, and the direction codes of its walk.
#include <cstddef>
#include <cstdint>

#include "Unit3.h"

namespace floodfill {

constexpr std::uint32_t MarkDirection = 3u << 24;  // how the walk entered the pixel; 0 on the seed
constexpr std::uint32_t MarkStart = 1u << 27;      // the seed
constexpr std::uint32_t MarkBlocked = 1u << 28;    // border of ClipRect, level 0 or 1, or entered
constexpr std::uint32_t MarkReached = 1u << 29;    // entered by the walk, the seed included
constexpr std::uint32_t ColourAndLevel = 0x00FFFFFF;

// Direction codes; the reverse of d is d ^ 1. Up is the row nearer to row 0.
enum TDirection : std::uint32_t { drRight = 0, drLeft = 1, drUp = 2, drDown = 3 };

inline std::uint32_t* PixelAddress(const TXBitmap& bitmap, std::int32_t x, std::int32_t y) {
  return reinterpret_cast<std::uint32_t*>(bitmap.RowZero + 4 * static_cast<std::ptrdiff_t>(x) -
                                          static_cast<std::ptrdiff_t>(y) * bitmap.RowStride);
}

}  // namespace floodfill
