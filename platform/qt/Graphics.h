#pragma once
// Value types that the canvas, the controls and the window share.
#include <cstdint>
#include <string>

#include "Types.h"

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A text font: family name, character height in device pixels, colour.
struct TFont {
  std::string Name = "Arial";
  std::int32_t Height = 12;
  TColor Color = 0x000000;
  bool Bold = false;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// The pointer shape over a control; crDefault takes the parent's.
enum class TCursor { crDefault, crArrow, crHandPoint, crCross };
