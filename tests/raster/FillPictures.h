#pragma once
// Small pictures drawn as rows of characters, for the fill and pattern tests.
#include <cstdint>
#include <string>
#include <vector>

#include "PixelWords.h"
#include "Unit3.h"

namespace fillpictures {

// Pixel words by character: '.' background and 'g' grid (level 3), 'f' an
// earlier fill (level 2), '1' a level-1 pixel, '#' an outline (level 0).
constexpr std::uint32_t Background = BackgroundWord;
constexpr std::uint32_t Grid = 0xE0C0A3;
constexpr std::uint32_t EarlierFill = 0x00FF02;
constexpr std::uint32_t LevelOne = 0x102031;
constexpr std::uint32_t Outline = 0x000000;
constexpr std::uint32_t FillWord = 0x3366CA;  // what SetFillColor(0xCA6633) with level 2 makes

inline std::uint32_t& Word(TXBitmap& b, std::int32_t x, std::int32_t y) { return *b.PixelAt(x, y); }

inline std::uint32_t WordFor(char c) {
  switch (c) {
    case 'g': return Grid;
    case 'f': return EarlierFill;
    case '1': return LevelOne;
    case '#': return Outline;
    default: return Background;
  }
}

// Resizes b to the picture and paints it; ClipRect becomes the whole bitmap.
inline void Paint(TXBitmap& b, const std::vector<std::string>& rows) {
  b.SetWidth(static_cast<std::int32_t>(rows[0].size()));
  b.SetHeight(static_cast<std::int32_t>(rows.size()));
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      Word(b, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) = WordFor(rows[y][x]);
}

// Fill colour 0xCA6633 at level 2, the way the fill tool sets it.
inline void SetFillTool(TXBitmap& b, std::uint8_t pattern) {
  b.SetFillColor(0xCA6633);
  b.SetFillLevel(2);
  b.SetFillPattern(pattern);
}

inline bool PatternBit(const std::uint8_t (&bits)[8], std::int32_t x, std::int32_t y) {
  return (bits[y & 7] >> (x & 7)) & 1;
}

}  // namespace fillpictures
