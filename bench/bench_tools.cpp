// One move event of a shape drag, end to end through the main window: the
// window's move handler, HandleMouse, WorkMap taking the picture back where
// the last rubber band was, the shape into WorkMap, and what the move puts on
// the drawing area's on-screen surface. The pen is 4 pixels wide; the shape
// spans the whole area (arg 800) or a box of 200 x 150 pixels in its middle
// (arg 200), whose move should cost in proportion. Runs under Qt's offscreen
// platform.
#include <benchmark/benchmark.h>
#include <QApplication>

#include "Unit1.h"
#include "Unit3.h"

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
  const bool whole = state.range(1) >= 800;
  const int x0 = whole ? 0 : 300, y0 = whole ? 0 : 200;
  const int x1 = whole ? 800 : 500, y1 = whole ? 600 : 350;
  form.PaintBox1MouseDown(TMouseButton::mbLeft, LeftHeld, x0, y0);
  bool far = false;
  for (auto _ : state) {
    far = !far;
    form.PaintBox1MouseMove(LeftHeld, far ? x1 : x1 - 1, far ? y1 : y1 - 1);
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

BENCHMARK(BM_ShapeDragMove)->ArgsProduct({{0, 1, 2}, {800, 200}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapeDragMoveAndPaint)->ArgsProduct({{0, 1, 2}, {800, 200}})->Unit(benchmark::kMicrosecond);

// What the history adds to a fill, on the window's picture: a press of the
// whole sheet, and of a 20 x 20 cell (an outline drawn around it first), the
// cell a seed the size of what people fill most.
constexpr std::int64_t WholeSheet = 0;
constexpr std::int64_t SmallCell = 1;

const char* FillName(std::int64_t where) { return where == WholeSheet ? "whole sheet" : "20 x 20 cell"; }

// The outline of the cell (inner pixels 391..410 by 291..310) around the seed (400, 300).
void DrawCell(TXBitmap& map) {
  map.SetPenColor(0x000000);
  map.SetPenLevel(0);
  map.SetPenWidth(1);
  map.FillShapes = false;
  map.PenRoundRect(390, 290, 411, 311, 0);
}

// One press of the fill tool through the window: FloodFill (solid pattern,
// alternating colours), the history's step, and ShowPicture.
void BM_FillPress(benchmark::State& state) {
  state.SetLabel(FillName(state.range(0)));
  TForm1 form;
  form.show();
  QCoreApplication::processEvents();
  if (state.range(0) == SmallCell) {
    DrawCell(form.PictureMap());
    form.ShowPicture();
  }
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

// The same fill on the window's picture, alone or with the step the fill tool
// records for it (from the box the fill reports), nothing presented: what
// recording adds.
void FillAndMaybeRecord(benchmark::State& state, bool record) {
  const std::int64_t where = state.range(0);
  state.SetLabel(FillName(where));
  TForm1 form;  // paints the starting grid
  TXBitmap& picture = form.PictureMap();
  if (where == SmallCell) DrawCell(picture);
  TXBitmap& work = form.WorkMap();
  work.CopyPixels(picture);
  TPictureHistory history;
  picture.SetFillLevel(2);
  picture.SetFillPattern(15);
  bool other = false;
  for (auto _ : state) {
    other = !other;
    picture.SetFillColor(other ? 0x804020 : 0x208040);
    picture.FloodFill(400, 300);
    if (record) benchmark::DoNotOptimize(history.Record(picture, work, picture.FillChangedRect));
    benchmark::DoNotOptimize(picture.Bits()[0]);
  }
}

void BM_FillAlone(benchmark::State& state) { FillAndMaybeRecord(state, false); }
void BM_FillAndRecord(benchmark::State& state) { FillAndMaybeRecord(state, true); }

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

BENCHMARK(BM_FillPress)->Arg(WholeSheet)->Arg(SmallCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillAlone)->Arg(WholeSheet)->Arg(SmallCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillAndRecord)->Arg(WholeSheet)->Arg(SmallCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Steps of the window's picture (the grid as the window paints it) through
// the window's history: ordinary steps (a line, an ellipse, a fill of a box)
// and whole-picture steps (the sheet filled solid and cleared again in turn,
// a drawing cleared and brought back). Each is recorded, undone and redone
// on its own; the counters say what a step costs in the ring and how many of
// them it keeps.
struct TStepPictures {
  TXBitmap before;  // the starting picture
  TXBitmap after;   // with the step done
  TRect bound;      // what the tools hand the history for the step
};

void CopyInto(TXBitmap& map, const TBitmap& from) {
  map.SetWidth(from.Width());
  map.SetHeight(from.Height());
  map.CopyPixels(from);
}

// The kinds of step: 0 a 700-pixel line 2 pixels wide, 1 a solid fill of the
// whole sheet (undone: a clear of it), 2 a 300 x 300 ellipse outline 4 pixels
// wide, 3 a solid fill of a 250 x 250 box, 4 a clear of a drawing (redone:
// the drawing back).
void MakeStep(TStepPictures& step, std::int64_t kind) {
  TForm1 form;  // paints the starting grid
  CopyInto(step.before, form.PictureMap());
  TXBitmap& map = step.before;
  auto fill = [](TXBitmap& m, std::int32_t x, std::int32_t y, std::uint8_t pattern) {
    m.SetFillColor(0x804020);
    m.SetFillLevel(2);
    m.SetFillPattern(pattern);
    m.FloodFill(x, y);
  };
  map.SetPenColor(0x804020);
  map.SetPenLevel(0);
  map.FillShapes = false;
  if (kind == 3) {  // the box comes first
    map.SetPenWidth(1);
    map.PenRoundRect(100, 100, 351, 351, 0);
  }
  CopyInto(step.after, map);
  TXBitmap& after = step.after;
  after.SetPenColor(0x804020);
  after.SetPenLevel(0);
  after.FillShapes = false;  // as the shape tools draw
  step.bound = {0, 0, map.Width(), map.Height()};
  switch (kind) {
    case 0:
      after.SetPenWidth(2);
      after.PenLine(50, 301, 749, 301);
      step.bound = after.ChangedRect;
      break;
    case 1: fill(after, 400, 300, 15); break;
    case 2:
      after.SetPenWidth(4);
      after.PenEllipse(200, 150, 500, 450);
      step.bound = after.ChangedRect;
      break;
    case 3: fill(after, 200, 200, 15); break;
    default:
      // A drawing: a filled sheet with outlines and a pattern fill in them.
      after.SetPenWidth(3);
      after.PenEllipse(100, 80, 500, 420);
      after.PenRoundRect(300, 200, 760, 560, 10);
      fill(after, 400, 300, 15);
      fill(after, 200, 200, 5);
      // The step takes it away.
      map.CopyPixels(after);
      after.CopyPixels(form.PictureMap());
      break;
  }
}

const char* StepName(std::int64_t kind) {
  switch (kind) {
    case 0: return "700-pixel line";
    case 1: return "whole picture";
    case 2: return "300 x 300 ellipse";
    case 3: return "250 x 250 fill";
    default: return "clear of a drawing";
  }
}

// The step and its inverse in turn (line drawn, line gone; filled, cleared).
void RecordSteps(TPictureHistory& history, const TStepPictures& step, TXBitmap& work, int count) {
  for (int k = 0; k < count; ++k)
    history.Record(k % 2 == 0 ? step.after : step.before, work, step.bound);
}

void ReportRing(benchmark::State& state, const TPictureHistory& history) {
  const std::size_t steps = history.UndoSteps() + history.RedoSteps();
  state.counters["steps kept"] = static_cast<double>(steps);
  state.counters["KiB/step"] =
      steps == 0 ? 0.0 : static_cast<double>(history.UsedWords() * sizeof(std::uint32_t)) / 1024.0 / static_cast<double>(steps);
}

void BM_HistoryStepRecord(benchmark::State& state) {
  state.SetLabel(StepName(state.range(0)));
  TStepPictures step;
  MakeStep(step, state.range(0));
  TXBitmap work;
  CopyInto(work, step.before);
  TPictureHistory history;
  bool done = false;
  for (auto _ : state) {
    done = !done;
    benchmark::DoNotOptimize(history.Record(done ? step.after : step.before, work, step.bound));
  }
  ReportRing(state, history);
}

// Undoes (or redoes) one step an iteration; when none is left, the history is
// walked back to the other end with the timer stopped.
void UndoOrRedo(benchmark::State& state, bool undo) {
  state.SetLabel(StepName(state.range(0)));
  TStepPictures step;
  MakeStep(step, state.range(0));
  TXBitmap picture, work;
  CopyInto(picture, step.before);
  CopyInto(work, step.before);
  TPictureHistory history;
  RecordSteps(history, step, work, 64);
  picture.CopyPixels(work);
  if (!undo) {
    while (history.Undo(picture)) {
    }
  }
  for (auto _ : state) {
    if (!(undo ? history.Undo(picture) : history.Redo(picture))) {
      state.PauseTiming();
      while (undo ? history.Redo(picture) : history.Undo(picture)) {
      }
      state.ResumeTiming();
      undo ? history.Undo(picture) : history.Redo(picture);
    }
    benchmark::DoNotOptimize(picture.Bits()[0]);
  }
  ReportRing(state, history);
}

void BM_HistoryStepUndo(benchmark::State& state) { UndoOrRedo(state, true); }
void BM_HistoryStepRedo(benchmark::State& state) { UndoOrRedo(state, false); }

BENCHMARK(BM_HistoryStepRecord)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryStepUndo)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryStepRedo)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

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
