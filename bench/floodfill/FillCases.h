#pragma once
// The pictures the fill benchmarks run on. Every picture has two pixel words
// only, open and wall, so that fills which replace one exact value (the
// libraries) and ours, which passes levels 2 and 3, reach the same pixels; and
// the ring of the clip rectangle is wall, because our fill never paints that
// ring and the libraries must stop there too.
#include <cstdint>
#include <string>
#include <vector>

#include "Types.h"

namespace fillbench {

constexpr std::uint32_t OpenWord = 0xFFFFE3;  // the background, level 3
constexpr std::uint32_t WallWord = 0x000000;  // an outline, level 0
constexpr std::uint32_t FillWord = 0x3366CA;  // fill pixel at level 2

struct TFillCase {
  std::string name;
  std::int32_t width = 801, height = 601;
  TRect clip{0, 0, 801, 601};
  std::int32_t x = 400, y = 300;  // the seed
  std::uint8_t pattern = 15;      // 15 is solid
  std::vector<std::uint32_t> words;  // row 0 first
};

// Solid fills on every picture, then a few pattern fills.
std::vector<TFillCase> MakeFillCases();

}  // namespace fillbench
