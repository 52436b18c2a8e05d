// One move event of a shape drag, end to end through the main window: the
// window's move handler, HandleMouse, RefreshWork (801 x 601 words), the shape
// into WorkMap, and ShowWork converting the whole work buffer into the drawing
// area's on-screen surface. Largest sizes: the shape spans the whole area and
// the pen is 4 pixels wide. Runs under Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "Unit1.h"

namespace {

constexpr TShiftState LeftHeld = ssLeft;

// Alternates between two far corners so that every move changes the preview.
void ShapeDragMoves(benchmark::State& state, bool paintEachMove) {
  TForm1 form;
  form.show();
  QCoreApplication::processEvents();
  toolNr = static_cast<std::uint8_t>(state.range(0));
  penSize = 4;
  drawColor = 0x804020;
  form.PaintBox1MouseDown(TMouseButton::mbLeft, LeftHeld, 0, 0);
  bool far = false;
  for (auto _ : state) {
    far = !far;
    form.PaintBox1MouseMove(LeftHeld, far ? 800 : 799, far ? 600 : 599);
    if (paintEachMove) QCoreApplication::processEvents();
    benchmark::DoNotOptimize(form.WorkMap().Bits()[0]);
  }
  form.PaintBox1MouseUp(TMouseButton::mbLeft, LeftHeld, 800, 600);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const char* ToolName(std::int64_t tool) { return tool == 0 ? "line" : tool == 1 ? "ellipse" : "roundrect"; }

void BM_ShapeDragMove(benchmark::State& state) {
  state.SetLabel(ToolName(state.range(0)));
  ShapeDragMoves(state, false);
}
// The same with the event loop run after every move, so Qt also paints the
// changed surface into the window's backing store each time.
void BM_ShapeDragMoveAndPaint(benchmark::State& state) {
  state.SetLabel(ToolName(state.range(0)));
  ShapeDragMoves(state, true);
}

BENCHMARK(BM_ShapeDragMove)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapeDragMoveAndPaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// What the history adds to a fill. The fill does not say what it changed, so
// the step is found by comparing the whole picture with WorkMap, the picture
// as it was: rows that did not change cost one memory compare each.

// One press of the fill tool through the window: FloodFill of the whole
// drawing area (solid pattern, alternating colours), the history's step, and
// ShowPicture.
void BM_FillPress(benchmark::State& state) {
  TForm1 form;
  form.show();
  QCoreApplication::processEvents();
  toolNr = 4;
  patternNr = 15;
  bool other = false;
  for (auto _ : state) {
    other = !other;
    drawColor = other ? 0x804020 : 0x208040;
    form.PaintBox1MouseDown(TMouseButton::mbLeft, LeftHeld, 400, 300);
    benchmark::DoNotOptimize(form.PictureMap().Bits()[0]);
  }
  state.counters["fills/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The history's part alone, on 801 x 601 words: nothing changed (what a small
// fill pays for the comparison), or every word changed (a step as large as a
// clear of a drawn picture, the oldest steps dropped as the ring fills).
void BM_HistoryRecord(benchmark::State& state) {
  const bool everyWord = state.range(0) != 0;
  TBitmap a, b, before;
  for (TBitmap* map : {&a, &b, &before}) {
    map->SetWidth(801);
    map->SetHeight(601);
  }
  a.FillRect({0, 0, 801, 601}, 0xE3FFFF);
  b.FillRect({0, 0, 801, 601}, everyWord ? 0x804020 : 0xE3FFFF);
  before.CopyPixels(a);
  TPictureHistory history;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    benchmark::DoNotOptimize(history.Record(flip ? b : a, before, {0, 0, 801, 601}));
  }
  state.SetLabel(everyWord ? "every word changed" : "nothing changed");
}

BENCHMARK(BM_FillPress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One release of an ordinary shape drag through the window, the press and the
// move before it left out of the time: the shape into PictureMap, the
// history's step, and what the release puts on screen. The line alternates
// between two colours, so that every release changes its pixels. Arg 0: a
// 700-pixel line 2 pixels wide; arg 1: a line across the whole area, 4 wide.
void BM_ShapeRelease(benchmark::State& state) {
  TForm1 form;
  form.show();
  QCoreApplication::processEvents();
  const bool across = state.range(0) != 0;
  const int x1 = across ? 0 : 50, y1 = across ? 0 : 300, x2 = across ? 800 : 750, y2 = across ? 600 : 300;
  toolNr = 0;
  penSize = across ? 4 : 2;
  bool other = false;
  for (auto _ : state) {
    state.PauseTiming();
    other = !other;
    drawColor = other ? 0x804020 : 0x208040;
    form.PaintBox1MouseDown(TMouseButton::mbLeft, LeftHeld, x1, y1);
    form.PaintBox1MouseMove(LeftHeld, x2, y2);
    state.ResumeTiming();
    form.PaintBox1MouseUp(TMouseButton::mbLeft, LeftHeld, x2, y2);
    benchmark::DoNotOptimize(form.PictureMap().Bits()[0]);
  }
  state.SetLabel(across ? "line across the area, width 4" : "700-pixel line, width 2");
  state.counters["releases/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ShapeRelease)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// Its own entry point, since the window needs an application object first.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
