// How fast the shape outlines are stamped: the largest ellipse the size test
// lets through and a rounded rectangle over the whole drawing area.
#include <benchmark/benchmark.h>

#include "ArcWalk.h"
#include "Unit3.h"

namespace {

constexpr TColor BackgroundColour = 0xE3FFFF;  // level 3, like the picture's background

void PrepareMap(TXBitmap& map, std::int32_t width, std::int32_t height, std::uint8_t penWidth, bool fill) {
  map.SetWidth(width);
  map.SetHeight(height);
  map.FillRect({0, 0, width, height}, BackgroundColour);
  map.SetPenColor(0x000000);
  map.SetPenLevel(0);
  map.SetPenWidth(penWidth);
  map.SetFillColor(0x0000FF);
  map.SetFillLevel(2);
  map.FillShapes = fill;
}

// Half-axes 1000 on a bitmap that holds every pen cell. Argument: pen width.
void BM_LargestEllipse(benchmark::State& state) {
  TXBitmap map;
  PrepareMap(map, 2004, 2004, static_cast<std::uint8_t>(state.range(0)), false);
  const std::int32_t x1 = 1, y1 = 1, x2 = 2001, y2 = 2001;
  const std::int32_t stamps = TArcEllipse::FromBox(TEllipseBox::FromCorners(x1, y1, x2, y2))->RoundLength();
  for (auto _ : state) {
    map.PenEllipse(x1, y1, x2, y2);
    benchmark::ClobberMemory();
  }
  state.counters["stampsPerShape"] = stamps;
  state.counters["stamps"] = benchmark::Counter(double(stamps) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["shapes"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LargestEllipse)->ArgName("pen")->Arg(1)->Arg(4);

// The rectangle tool's radius 10 over an 801 x 601 picture, pen width 4.
// Argument: FillShapes off (0) or on (1).
void BM_FullSizeRoundRect(benchmark::State& state) {
  TXBitmap map;
  PrepareMap(map, 801, 601, 4, state.range(0) != 0);
  const std::int32_t stamps = 8 * (7 + 1);  // n = trunc(10 * 0.707 + 0.5) = 7
  for (auto _ : state) {
    map.PenRoundRect(0, 0, 800, 600, 10);
    benchmark::ClobberMemory();
  }
  state.counters["stampsPerShape"] = stamps;
  state.counters["stamps"] = benchmark::Counter(double(stamps) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["shapes"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullSizeRoundRect)->ArgName("fill")->Arg(0)->Arg(1);

}  // namespace
