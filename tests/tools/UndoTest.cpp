// Undo and redo through the tools, Esc during a drag, and a release that ends
// a restarted drag: every check compares PictureMap word for word, levels
// included, and the drawing area with PictureMap.
#include <vector>

#include "AllocCounter.h"
#include "ToolFixture.h"

namespace {

constexpr TColor Paint = 0x2080F0;
constexpr TColor OtherPaint = 0x10C040;
constexpr std::uint8_t Solid = 15;

class UndoTest : public ToolTest {
 protected:
  using ToolTest::ToolTest;

  void Drag(std::uint8_t tool, TPos from, TPos to) {
    toolNr = tool;
    Press(from.x, from.y);
    Move((from.x + to.x) / 2, (from.y + to.y) / 2);
    Move(to.x, to.y);
    Release(to.x, to.y);
  }
  void Fill(TPos at, TColor colour) {
    toolNr = 4;
    patternNr = Solid;
    drawColor = colour;
    Press(at.x, at.y);
    Release(at.x, at.y);
    drawColor = Ink;
  }
  void Stroke() {
    toolNr = 3;
    Press(15, 100);
    for (TPos p : {TPos{30, 90}, TPos{45, 110}, TPos{70, 95}, TPos{90, 112}}) Move(p.x, p.y);
    Release(90, 112);
  }
  // To and fro in diagonal steps until the chain is full, then released.
  void FullChain() {
    toolNr = 3;
    Press(10, 100);
    for (int k = 1; dragState != dsChainFull; ++k) {
      const int t = k % 200;
      Move(10 + (t <= 100 ? t : 200 - t), 100 - k % 2);
    }
    Release(10, 10);
  }
  // As the window's clear button does it.
  void Clear() {
    ChangePicture([](TXBitmap& picture) {
      PaintBackground(picture);
      return TRect{0, 0, picture.Width(), picture.Height()};
    });
    host.ShowPicture();
  }

  void ExpectShownPicture() {
    EXPECT_TRUE(SamePixels(host.work, host.picture));
    EXPECT_TRUE(SamePixels(host.screen, host.picture));
    EXPECT_EQ(dragState, dsIdle);
  }
};

// --- sequences --------------------------------------------------------------

enum class Op { Line, Ellipse, Box, FillInBox, Stroke, FullChain, Clear, Undo, Redo };

struct Sequence {
  const char* name;
  std::vector<Op> ops;
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class UndoSequenceTest : public UndoTest, public ::testing::WithParamInterface<Sequence> {
 protected:
  void Run(Op op) {
    switch (op) {
      case Op::Line: Drag(0, {10, 10}, {150, 100}); return;
      case Op::Ellipse: Drag(1, {20, 20}, {120, 90}); return;
      case Op::Box: Drag(2, {30, 30}, {100, 80}); return;
      case Op::FillInBox: Fill({60, 55}, Paint); return;
      case Op::Stroke: Stroke(); return;
      case Op::FullChain: FullChain(); return;
      case Op::Clear: Clear(); return;
      case Op::Undo: UndoStep(); return;
      case Op::Redo: RedoStep(); return;
    }
  }
};

// The expected pictures come from a model of the history: every step that
// changed the picture leaves a snapshot; undo and redo move between them, a
// new step drops the snapshots ahead.
TEST_P(UndoSequenceTest, EveryPictureIsTheOneOfItsPlaceInTheHistory) {
  std::vector<Words> states{WordsOf(host.picture)};
  std::size_t at = 0;
  int n = 0;
  for (const Op op : GetParam().ops) {
    SCOPED_TRACE(testing::Message() << "operation " << n++);
    Run(op);
    if (op == Op::Undo) {
      if (at > 0) --at;
    } else if (op == Op::Redo) {
      if (at + 1 < states.size()) ++at;
    } else {
      ASSERT_FALSE(SamePixels(host.picture, states[at])) << "each drawing changes the picture";
      states.resize(at + 1);
      states.push_back(WordsOf(host.picture));
      ++at;
    }
    ASSERT_TRUE(SamePixels(host.picture, states[at]));
    ExpectShownPicture();
  }
}

using enum Op;
INSTANTIATE_TEST_SUITE_P(
    Tools, UndoSequenceTest,
    ::testing::Values(
        Sequence{"SeveralSteps", {Line, Ellipse, Box, FillInBox, Undo, Undo, Undo, Undo, Redo, Redo, Redo, Redo}},
        Sequence{"UndoPastTheFirstStep", {Line, Undo, Undo, Undo, Redo, Redo, Undo}},
        Sequence{"RedoAfterANewStep", {Line, Ellipse, Undo, Box, Redo, Undo, Undo, Redo, Redo, Redo}},
        Sequence{"AFullChainIsOneStep", {Line, FullChain, Undo, Redo, Undo, Undo, Redo, Redo}},
        Sequence{"ClearIsOneStep", {Box, FillInBox, Stroke, Clear, Undo, Undo, Redo, Redo, Undo, Undo, Undo}},
        // a fill where no box is spreads over the whole area
        Sequence{"StrokesAndFills", {Stroke, FillInBox, Undo, Ellipse, Undo, Undo, Redo, Redo, FillInBox}}),
    [](const auto& info) { return std::string(info.param.name); });

// Undo restores the levels too: the undone outline no longer stops a fill.
TEST_F(UndoTest, AnUndoneOutlineNoLongerStopsAFill) {
  Drag(2, {30, 30}, {100, 80});
  UndoStep();
  Fill({60, 55}, Paint);
  TXBitmap& want = Expected();
  want.SetFillColor(Paint);
  want.SetFillLevel(2);
  want.SetFillPattern(Solid);
  want.FloodFill(60, 55);
  EXPECT_TRUE(SamePixels(host.picture, want));
  EXPECT_EQ(PixelAt(host.picture, 10, 10), (ColorToPixel(Paint) & ~3u) | 2) << "outside the undone box";
}

// A level-3 grid line runs under a pattern fill; undoing the fill shows it again.
TEST_F(UndoTest, AnUndoneFillLetsTheGridShowAgain) {
  host.picture.SetPenLevel(3);
  host.picture.SetPenColor(0xFFC0C0);
  host.picture.PenLine(0, 40, 159, 40);
  host.work.CopyPixels(host.picture);
  const Words before = WordsOf(host.picture);
  toolNr = 4;
  patternNr = 7;
  Press(50, 50);
  ASSERT_FALSE(SamePixels(host.picture, before));
  UndoStep();
  EXPECT_TRUE(SamePixels(host.picture, before));
  ExpectShownPicture();
}

// --- during a drag ------------------------------------------------------------

struct DragCase {
  const char* name;
  std::uint8_t tool;
  bool moved;  // false: pressed, no move yet
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

const DragCase DragCases[] = {{"Line", 0, true},     {"Ellipse", 1, true},         {"RoundRect", 2, true},
                              {"Freehand", 3, true}, {"LinePressedOnly", 0, false}, {"FreehandPressedOnly", 3, false}};

class DuringADragTest : public UndoTest, public ::testing::WithParamInterface<DragCase> {
 protected:
  void StartDrag() {
    toolNr = GetParam().tool;
    Press(40, 40);
    if (!GetParam().moved) return;
    Move(70, 60);
    Move(110, 85);
    ASSERT_FALSE(SamePixels(host.screen, host.picture)) << "the drag shows on screen";
  }
  // The rest of the drag: its moves and its release draw nothing.
  void EndDrag(const Words& picture) {
    host.ForgetCalls();
    Move(120, 100);
    Move(30, 100);
    Release(30, 100);
    EXPECT_EQ(host.ShowCalls(), 0);
    EXPECT_TRUE(SamePixels(host.picture, picture));
    ExpectShownPicture();
  }
};

TEST_P(DuringADragTest, EscCancelsTheDragAndCommitsNothing) {
  Drag(0, {5, 5}, {150, 5});  // an earlier step, which Esc leaves alone
  const Words picture = WordsOf(host.picture);
  StartDrag();
  CancelDrag();
  EXPECT_TRUE(SamePixels(host.picture, picture));
  ExpectShownPicture();
  EndDrag(picture);
  EXPECT_EQ(host.history.UndoSteps(), 1u);
}

TEST_P(DuringADragTest, UndoOnlyCancelsTheDrag) {
  const Words start = WordsOf(host.picture);
  Drag(0, {5, 5}, {150, 5});
  const Words withLine = WordsOf(host.picture);
  StartDrag();
  UndoStep();
  EXPECT_TRUE(SamePixels(host.picture, withLine)) << "the line is not undone";
  ExpectShownPicture();
  EndDrag(withLine);
  UndoStep();
  EXPECT_TRUE(SamePixels(host.picture, start));
  ExpectShownPicture();
}

TEST_P(DuringADragTest, RedoOnlyCancelsTheDrag) {
  Drag(0, {5, 5}, {150, 5});
  const Words withLine = WordsOf(host.picture);
  UndoStep();
  const Words start = WordsOf(host.picture);
  StartDrag();
  RedoStep();
  EXPECT_TRUE(SamePixels(host.picture, start)) << "the line is not redone";
  ExpectShownPicture();
  EndDrag(start);
  RedoStep();
  EXPECT_TRUE(SamePixels(host.picture, withLine));
}

// A press with another button restarts the drag over the old rubber band or
// stroke; the releases that follow commit nothing and must show the picture.
TEST_P(DuringADragTest, ASecondPressAndItsReleaseLeaveThePictureShown) {
  const Words start = WordsOf(host.picture);
  StartDrag();
  Press(90, 70);
  Release(90, 70);
  EXPECT_TRUE(SamePixels(host.picture, start));
  ExpectShownPicture();
  Release(95, 75);  // the first button
  EXPECT_TRUE(SamePixels(host.picture, start));
  ExpectShownPicture();
  EXPECT_EQ(host.history.UndoSteps(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tools, DuringADragTest, ::testing::ValuesIn(DragCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A full chain is committed already: Esc ends the drag and keeps the stroke,
// which is one step to undo.
TEST_F(UndoTest, EscAfterAFullChainKeepsTheCommittedStroke) {
  toolNr = 3;
  Press(10, 100);
  for (int k = 1; dragState != dsChainFull; ++k) Move(10 + k % 100, 100 - k % 2);
  const Words stroke = WordsOf(host.picture);
  CancelDrag();
  EXPECT_TRUE(SamePixels(host.picture, stroke));
  ExpectShownPicture();
  Release(50, 50);
  EXPECT_TRUE(SamePixels(host.picture, stroke));
  EXPECT_EQ(host.history.UndoSteps(), 1u);
}

TEST_F(UndoTest, EscOutsideADragDoesNothing) {
  Drag(1, {20, 20}, {120, 90});
  const Words picture = WordsOf(host.picture);
  for (std::uint8_t tool : {0, 3, 4, 5}) {
    toolNr = tool;
    host.ForgetCalls();
    CancelDrag();
    EXPECT_EQ(host.ShowCalls() + host.refreshWorkCalls, 0);
    EXPECT_TRUE(SamePixels(host.picture, picture));
    EXPECT_EQ(host.history.UndoSteps(), 1u);
  }
}

// --- the bound --------------------------------------------------------------

// A ring with room for three of these lines (each one run of one colour: two
// header words and a Repeat of two): the oldest go first, and what is left
// undoes to exactly the pictures it was recorded from.
class SmallHistoryTest : public UndoTest {
 protected:
  SmallHistoryTest() : UndoTest(160, 120, 14 * 4) {}
};

TEST_F(SmallHistoryTest, TheOldestStepsGoFirstAndThePictureStaysWhole) {
  std::vector<Words> states{WordsOf(host.picture)};
  for (int k = 0; k < 6; ++k) {
    Drag(0, {10, 10 + 15 * k}, {110, 10 + 15 * k});
    states.push_back(WordsOf(host.picture));
  }
  ASSERT_EQ(host.history.UndoSteps(), 3u);
  for (int k = 5; k >= 3; --k) {
    UndoStep();
    EXPECT_TRUE(SamePixels(host.picture, states[k]));
    ExpectShownPicture();
  }
  UndoStep();
  EXPECT_TRUE(SamePixels(host.picture, states[3])) << "the steps before are gone";
  for (int k = 4; k <= 6; ++k) {
    RedoStep();
    EXPECT_TRUE(SamePixels(host.picture, states[k]));
  }
}

// A fill of the whole area changes more than the ring holds: the history
// empties rather than keep steps that can no longer be undone soundly.
TEST_F(SmallHistoryTest, AStepLargerThanTheRingEmptiesTheHistory) {
  Drag(0, {10, 10}, {110, 10});
  Drag(0, {10, 30}, {110, 30});
  ASSERT_EQ(host.history.UndoSteps(), 2u);
  Fill({50, 50}, Paint);
  const Words filled = WordsOf(host.picture);
  EXPECT_EQ(host.history.UndoSteps(), 0u);
  UndoStep();
  EXPECT_TRUE(SamePixels(host.picture, filled));
  ExpectShownPicture();
}

// The window's history on the window's buffers holds at least 64 ordinary
// steps: shapes, strokes and fills of enclosed areas.
class WindowHistoryTest : public UndoTest {
 protected:
  WindowHistoryTest() : UndoTest(801, 601) {}
};

TEST_F(WindowHistoryTest, SixtyFourOrdinaryStepsUndoToTheStart) {
  const Words start = WordsOf(host.picture);
  for (int k = 0; k < 64; ++k) {
    const int x = 20 + (k % 8) * 95, y = 20 + (k / 8) * 70;
    penSize = static_cast<std::uint8_t>(1 + k % 4);
    switch (k % 4) {
      case 0: Drag(2, {x, y}, {x + 85, y + 60}); break;  // a box, filled by the next step
      case 1: Fill({x - 95 + 40, y + 30}, k % 8 == 1 ? Paint : OtherPaint); break;
      case 2: Drag(1, {x, y}, {x + 90, y + 65}); break;
      case 3: Drag(0, {x, y + 60}, {x + 90, y}); break;
    }
  }
  const Words end = WordsOf(host.picture);
  ASSERT_EQ(host.history.UndoSteps(), 64u);
  for (int k = 0; k < 64; ++k) UndoStep();
  EXPECT_TRUE(SamePixels(host.picture, start));
  for (int k = 0; k < 64; ++k) RedoStep();
  EXPECT_TRUE(SamePixels(host.picture, end));
  ExpectShownPicture();
}

// The bound stated for the window: 64 fills of an enclosed 250 x 250 area.
TEST_F(WindowHistoryTest, SixtyFourFillsOfAQuarterMillionPixelsEach) {
  for (auto [a, b] : {std::pair{TPos{100, 100}, TPos{351, 100}}, {TPos{351, 100}, TPos{351, 351}},
                      {TPos{351, 351}, TPos{100, 351}}, {TPos{100, 351}, TPos{100, 100}}})
    Drag(0, a, b);
  const Words box = WordsOf(host.picture);
  for (int k = 0; k < 64; ++k) Fill({200, 200}, k % 2 ? Paint : OtherPaint);
  EXPECT_EQ(PixelAt(host.picture, 101, 101), (ColorToPixel(Paint) & ~3u) | 2);
  EXPECT_EQ(PixelAt(host.picture, 350, 350), (ColorToPixel(Paint) & ~3u) | 2);
  ASSERT_GE(host.history.UndoSteps(), 64u);
  for (int k = 0; k < 64; ++k) UndoStep();
  EXPECT_TRUE(SamePixels(host.picture, box));
}

// --- no allocation ------------------------------------------------------------

// The history's memory was taken with the window; steps, undo, redo, Esc and
// dropping the oldest steps allocate nothing.
TEST_F(UndoTest, StepsUndoAndRedoAllocateNothing) {
  EXPECT_EQ(AllocationsDuring([&] {
              Drag(0, {10, 10}, {150, 100});
              Drag(2, {30, 30}, {100, 80});
              Fill({60, 55}, Paint);
              Stroke();
              Clear();
              for (int k = 0; k < 5; ++k) UndoStep();
              for (int k = 0; k < 5; ++k) RedoStep();
              toolNr = 1;
              Press(20, 20);
              Move(60, 60);
              UndoStep();
              Release(60, 60);
              Press(20, 20);
              Move(60, 60);
              CancelDrag();
              Release(60, 60);
            }),
            0u);
  EXPECT_EQ(host.history.UndoSteps(), 5u) << "the steps above were recorded";
}

TEST_F(SmallHistoryTest, DroppingTheOldestStepsAllocatesNothing) {
  EXPECT_EQ(AllocationsDuring([&] {
              for (int k = 0; k < 10; ++k) Drag(0, {10, 10 + 10 * k}, {110, 10 + 10 * k});
              UndoStep();
              Drag(1, {20, 20}, {120, 90});  // drops the redo step too
              Fill({50, 50}, Paint);         // too large: empties
            }),
            0u);
}

}  // namespace
