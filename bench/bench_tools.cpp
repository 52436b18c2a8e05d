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
