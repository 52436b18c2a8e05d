// The shape operations draw without allocating.
#include <gtest/gtest.h>

#include <functional>

#include "AllocCounter.h"
#include "ShapeCanvas.h"

namespace {

TEST(ShapeAllocations, RoundRectsEllipsesAndArcsAllocateNothing) {
  shape_test::Canvas canvas(64, 48);
  TXBitmap& map = canvas.map;
  map.SetPenWidth(4);
  // The std::function wrappers are built here, before any count starts, and AllocationsDuring
  // takes them by reference, so they add nothing to the result.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"PenRoundRect", [&] { map.PenRoundRect(2, 2, 60, 44, 10); }},
      {"PenEllipse", [&] { map.PenEllipse(1, 1, 62, 46); }},
      {"PenEllipse refused", [&] { map.PenEllipse(0, 0, 3000, 10); }},
      {"PenArc", [&] { map.PenArc(1, 1, 62, 46, 0, 0, 63, 47); }},
  };
  // No warm-up call runs first, so an allocation made only on an operation's first use fails too.
  for (const bool fill : {false, true}) {
    map.FillShapes = fill;
    for (const auto& [name, draw] : operations) EXPECT_EQ(AllocationsDuring(draw), 0u) << name << " fill " << fill;
  }
}

}  // namespace
