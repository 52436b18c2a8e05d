// The window's history on the window's picture, 801 x 601 with its grid:
// how many steps that change the whole picture it keeps, undone to the start
// and redone to the end word for word; the worst cases of the code (noise)
// still within their bound; and no allocation on any path.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "AllocCounter.h"
#include "PictureHistory.h"
#include "PixelWords.h"
#include "StartPicture.h"
#include "Unit3.h"

namespace {

constexpr int Width = 801;
constexpr int Height = 601;

// What the fill tool does with a press in the middle of the sheet.
void FillSheet(TXBitmap& map, TColor colour, std::uint8_t pattern) {
  map.SetFillColor(colour);
  map.SetFillLevel(2);
  map.SetFillPattern(pattern);
  map.FloodFill(400, 300);
}

// A drawing to clear: a few outlines and a fill between them.
void Draw(TXBitmap& map) {
  map.SetPenLevel(0);
  map.SetPenColor(0x804020);
  map.SetPenWidth(3);
  map.FillShapes = false;
  map.PenEllipse(100, 80, 500, 420);
  map.PenRoundRect(300, 200, 760, 560, 10);
  map.PenLine(10, 590, 790, 15);
  FillSheet(map, 0x2080F0, 5);
}

class WindowPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TXBitmap* map : {&picture, &before, &expected}) {
      map->SetWidth(Width);
      map->SetHeight(Height);
    }
    PaintStartPicture(picture);
    before.CopyPixels(picture);
  }

  bool Record() { return history.Record(picture, before, {0, 0, Width, Height}); }

  TXBitmap picture;
  TXBitmap before;    // as WorkMap is outside a drag
  TXBitmap expected;  // the oracle's picture, painted afresh
  TPictureHistory history;
};

// Whole-picture steps in turn: a clear, then a fill of the whole sheet, a
// clear of that, and so on, step 0 being the drawing that the first clear
// takes away; or fills of the whole sheet, each over the one before, from the
// starting picture on. Each step changes every pixel inside the sheet's
// outermost ring, but for the pixels a pattern leaves out.
struct WholeCase {
  const char* name;
  bool clearsBetween;  // else each fill goes over the one before
  bool patterned;      // the fills use the 15 patterns in turn, else solid
};

void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

class WholePictureStepsTest : public WindowPictureTest, public ::testing::WithParamInterface<WholeCase> {
 protected:
  TColor ColourOf(int step) const { return 0x010305u * static_cast<TColor>(step) + 0x102030; }
  std::uint8_t PatternOf(int step) const { return GetParam().patterned ? static_cast<std::uint8_t>(step % 15) : 15; }
  bool IsClear(int step) const { return GetParam().clearsBetween && step % 2 == 1; }

  // The picture after `step` steps, painted from scratch.
  void PaintExpected(int step) {
    PaintStartPicture(expected);
    if (!GetParam().clearsBetween) {
      if (step > 0) FillSheet(expected, ColourOf(step), 15);  // a solid fill covers the fills before it
      return;
    }
    if (step == 0) return Draw(expected);
    if (!IsClear(step)) FillSheet(expected, ColourOf(step), PatternOf(step));
  }
  void DoStep(int step) {
    if (IsClear(step)) {
      PaintStartPicture(picture);
    } else {
      FillSheet(picture, ColourOf(step), GetParam().clearsBetween ? PatternOf(step) : 15);
    }
  }
};

TEST_P(WholePictureStepsTest, AHundredAreUndoneToTheDrawingAndRedoneWordForWord) {
  constexpr int Steps = 100;
  PaintExpected(0);
  picture.CopyPixels(expected);
  before.CopyPixels(picture);
  for (int step = 1; step <= Steps; ++step) {
    DoStep(step);
    ASSERT_TRUE(Record()) << "step " << step;
  }
  ASSERT_EQ(history.UndoSteps(), std::size_t{Steps}) << "every step kept";
  ASSERT_LE(history.UsedWords(), history.RingWords());
  for (int step = Steps - 1; step >= 0; --step) {
    ASSERT_TRUE(history.Undo(picture));
    PaintExpected(step);
    ASSERT_TRUE(SamePixels(picture, expected)) << "undone to step " << step;
  }
  EXPECT_FALSE(history.Undo(picture));
  for (int step = 1; step <= Steps; ++step) {
    ASSERT_TRUE(history.Redo(picture));
    PaintExpected(step);
    ASSERT_TRUE(SamePixels(picture, expected)) << "redone to step " << step;
  }
  EXPECT_FALSE(history.Redo(picture));
}

INSTANTIATE_TEST_SUITE_P(History, WholePictureStepsTest,
                         ::testing::Values(WholeCase{"SolidFillsAndClears", true, false},
                                           WholeCase{"PatternFillsAndClears", true, true},
                                           WholeCase{"SolidFillsOverFills", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user's case: a drawing cleared, then nine fills of the sheet in
// different colours; ten undos bring the drawing back.
TEST_F(WindowPictureTest, NineFillsAfterAClearStillUndoToTheDrawing) {
  Draw(picture);
  before.CopyPixels(picture);
  const Words drawing = WordsOf(picture);
  PaintStartPicture(picture);
  ASSERT_TRUE(Record());
  for (int k = 0; k < 9; ++k) {
    FillSheet(picture, 0x203040u * static_cast<TColor>(k + 1), 15);
    ASSERT_TRUE(Record());
  }
  for (int k = 0; k < 10; ++k) ASSERT_TRUE(history.Undo(picture));
  EXPECT_TRUE(SamePixels(picture, drawing));
}

// Noise is the code's worst case: every change its own word (with a top
// byte, one Raw block a row). A whole picture of it takes at most one word
// more a row than a plain copy with its headers, undoes and redoes exactly,
// and the ring drops the oldest such steps as it fills.
struct NoiseCase {
  const char* name;
  std::uint32_t orMask;  // set in every noise word
};

void PrintTo(const NoiseCase& c, std::ostream* os) { *os << c.name; }

class NoiseStepsTest : public WindowPictureTest, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(NoiseStepsTest, WholePicturesOfNoiseStayWithinTheBound) {
  std::minstd_rand rng(7);
  std::vector<Words> states{WordsOf(picture)};
  constexpr std::size_t RowWords = TPictureHistory::RunHeaderWords + Width + 1;
  for (int step = 1; step <= 10; ++step) {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        picture.ScanLine(y)[x] = (static_cast<std::uint32_t>(rng()) & 0x00FFFFFF) | GetParam().orMask;
    ASSERT_TRUE(Record());
    states.push_back(WordsOf(picture));
    EXPECT_LE(history.UsedWords(), history.UndoSteps() * Height * RowWords);
  }
  const std::size_t kept = history.UndoSteps();
  EXPECT_EQ(kept, history.RingWords() / (Height * RowWords)) << "as many as fit at their largest";
  for (std::size_t k = 1; k <= kept; ++k) {
    ASSERT_TRUE(history.Undo(picture));
    ASSERT_TRUE(SamePixels(picture, states[states.size() - 1 - k]));
  }
  EXPECT_FALSE(history.Undo(picture));
  for (std::size_t k = kept; k > 0; --k) {
    ASSERT_TRUE(history.Redo(picture));
    ASSERT_TRUE(SamePixels(picture, states[states.size() - k]));
  }
}

INSTANTIATE_TEST_SUITE_P(History, NoiseStepsTest,
                         ::testing::Values(NoiseCase{"Colours", 0}, NoiseCase{"WithATopByte", 0x80000000u}),
                         [](const auto& info) { return std::string(info.param.name); });

// Recording, undo, redo, dropping the oldest steps, a step too large for the
// ring and emptying take no memory: whole-picture steps, noise and a
// drawing, on the window's history and on one too small for a noise picture.
TEST_F(WindowPictureTest, NoPathAllocates) {
  TPictureHistory small(100'000 * 4, 8);
  std::minstd_rand rng(3);
  EXPECT_EQ(AllocationsDuring([&] {
              Draw(picture);
              Record();
              for (int k = 0; k < 20; ++k) {
                if (k % 2) {
                  PaintStartPicture(picture);
                } else {
                  FillSheet(picture, 0x102030u * static_cast<TColor>(k + 1), static_cast<std::uint8_t>(k % 16));
                }
                Record();
              }
              for (int k = 0; k < 12; ++k) {  // the ring runs full and drops the oldest
                for (int y = 0; y < Height; ++y)
                  for (int x = 0; x < Width; ++x) picture.ScanLine(y)[x] = static_cast<std::uint32_t>(rng());
                Record();
              }
              while (history.Undo(picture)) {
              }
              while (history.Redo(picture)) {
              }
              history.Undo(picture);
              PaintStartPicture(picture);
              Record();  // drops the redo step
              FillSheet(picture, 0x405060, 15);
              small.Record(picture, before, {0, 0, Width, Height});
              small.Undo(picture);
              small.Redo(picture);
              for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x) picture.ScanLine(y)[x] = static_cast<std::uint32_t>(rng());
              small.Record(picture, before, {0, 0, Width, Height});  // too large: empties
            }),
            0u);
  EXPECT_GT(history.UndoSteps(), 1u) << "the calls above did what they say";
  EXPECT_EQ(small.UndoSteps(), 0u);
}

}  // namespace
