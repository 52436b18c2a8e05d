#pragma once
#include <cstdint>

// A colour value in the toolkit's order: red in bits 0-7, green 8-15, blue 16-23 (0x00BBGGRR).
using TColor = std::uint32_t;

// Left and Top inclusive, Right and Bottom exclusive.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};
