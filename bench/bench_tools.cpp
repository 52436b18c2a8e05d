// One move event of a shape drag, end to end through the main window: the
// window's move handler, HandleMouse, RefreshWork (801 x 601 words), the shape
// into WorkMap, and ShowWork converting the whole work buffer into the drawing
// area's on-screen surface. Largest sizes: the shape spans the whole area and
// the pen is 4 pixels wide. Runs under Qt's offscreen platform.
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

// Steps of the window's picture (the grid as the window paints it) through
// the window's history: an ordinary step, a 700-pixel line 2 pixels wide, and
// a whole-picture step, the sheet filled solid and cleared again in turn.
// Each is recorded, undone and redone on its own; the counters say what a
// step costs in the ring and how many of them it keeps.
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

void MakeStep(TStepPictures& step, bool wholePicture) {
  TForm1 form;  // paints the starting grid
  CopyInto(step.before, form.PictureMap());
  CopyInto(step.after, form.PictureMap());
  TXBitmap& map = step.after;
  if (wholePicture) {
    map.SetFillColor(0x804020);
    map.SetFillLevel(2);
    map.SetFillPattern(15);
    map.FloodFill(400, 300);
    step.bound = {0, 0, map.Width(), map.Height()};
  } else {
    map.SetPenColor(0x804020);
    map.SetPenLevel(0);
    map.SetPenWidth(2);
    map.PenLine(50, 301, 749, 301);
    step.bound = map.ChangedRect;
  }
}

const char* StepName(std::int64_t kind) { return kind == 0 ? "700-pixel line" : "whole picture"; }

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
  MakeStep(step, state.range(0) != 0);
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
  MakeStep(step, state.range(0) != 0);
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

BENCHMARK(BM_HistoryStepRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryStepUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryStepRedo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
