// TPictureHistory on plain bitmaps: steps recorded as runs, undone and redone
// word for word, the ring's bound, and its cost per run.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "AllocCounter.h"
#include "PictureHistory.h"
#include "PixelWords.h"

namespace {

void Make(TBitmap& b, int width, int height, std::uint32_t word) {
  b.SetWidth(width);
  b.SetHeight(height);
  b.FillRect({0, 0, width, height}, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.ScanLine(y)[x] = word;
}

constexpr int Width = 97;
constexpr int Height = 53;

// A picture and the copy of it as it was before the latest change, as the
// window keeps WorkMap outside a drag.
class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Make(picture, Width, Height, BackgroundWord);
    Make(before, Width, Height, BackgroundWord);
    snapshots = {WordsOf(picture)};
  }

  // Some rectangles and single pixels of words with every level, in place.
  void RandomChange() {
    const int rects = 1 + static_cast<int>(rng() % 3);
    for (int r = 0; r < rects; ++r) {
      const int x = static_cast<int>(rng() % Width), y = static_cast<int>(rng() % Height);
      const int w = 1 + static_cast<int>(rng() % 30), h = 1 + static_cast<int>(rng() % 12);
      const std::uint32_t word = static_cast<std::uint32_t>(rng()) & 0x00FFFFFFu;
      for (int j = y; j < std::min(y + h, Height); ++j)
        for (int i = x; i < std::min(x + w, Width); ++i) picture.ScanLine(j)[i] = word;
    }
    for (int k = 0; k < 20; ++k)
      picture.ScanLine(static_cast<int>(rng() % Height))[rng() % Width] = static_cast<std::uint32_t>(rng()) & 0xFFFFFF;
  }

  // One step: change, record, and remember the picture it left.
  bool Step(TPictureHistory& history) {
    RandomChange();
    const bool recorded = history.Record(picture, before, {0, 0, Width, Height});
    EXPECT_TRUE(SamePixels(before, picture)) << "Record leaves the copy equal to the picture";
    snapshots.push_back(WordsOf(picture));
    return recorded;
  }

  TBitmap picture;
  TBitmap before;
  std::vector<Words> snapshots;  // [k]: the picture after k steps
  std::minstd_rand rng{20261222};
};

struct RingCase {
  const char* name;
  std::size_t ringBytes;
  std::size_t maxSteps;
  bool dropsSteps;
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class HistoryRingTest : public HistoryTest, public ::testing::WithParamInterface<RingCase> {};

// After every step, whatever the ring keeps is undone back to exactly the
// picture of that many steps ago and redone forward to exactly the latest one;
// a small ring wraps many times and splits runs and headers across its end.
TEST_P(HistoryRingTest, UndoAndRedoRestoreEveryKeptStepWordForWord) {
  const RingCase& c = GetParam();
  TPictureHistory history(c.ringBytes, c.maxSteps);
  constexpr int Steps = 60;
  for (int step = 1; step <= Steps; ++step) {
    ASSERT_TRUE(Step(history)) << "step " << step;
    ASSERT_LE(history.UsedWords(), history.RingWords());
    const std::size_t kept = history.UndoSteps();
    ASSERT_GT(kept, 0u);
    for (std::size_t k = 1; k <= kept; ++k) {
      ASSERT_TRUE(history.Undo(picture));
      ASSERT_TRUE(SamePixels(picture, snapshots[step - k])) << "step " << step << ", after " << k << " undos";
    }
    ASSERT_FALSE(history.Undo(picture)) << "the dropped steps are gone";
    for (std::size_t k = kept; k > 0; --k) {
      ASSERT_TRUE(history.Redo(picture));
      ASSERT_TRUE(SamePixels(picture, snapshots[step - k + 1]));
    }
    ASSERT_FALSE(history.Redo(picture));
  }
  if (c.dropsSteps) {
    EXPECT_LT(history.UndoSteps(), std::size_t{Steps});
  } else {
    EXPECT_EQ(history.UndoSteps(), std::size_t{Steps});
  }
}

INSTANTIATE_TEST_SUITE_P(History, HistoryRingTest,
                         ::testing::Values(RingCase{"RoomForAll", 4 << 20, 1024, false},
                                           RingCase{"SmallRing", 3001 * 4, 1024, true},
                                           RingCase{"SmallStepTable", 4 << 20, 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two steps of one run each in a ring that holds only one: the second one's
// run goes round the ring's end, its code or its header split in two. The
// first run's changes all differ, so it takes a word for each; the second's
// are all different too, or all equal (one Repeat and its word).
struct WrapCase {
  const char* name;
  std::size_t ringWords;
  int firstRun, secondRun;  // pixels
  bool secondAllEqual;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class HistoryWrapTest : public HistoryTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(HistoryWrapTest, ARunAcrossTheRingsEndIsUndoneWhole) {
  const WrapCase& c = GetParam();
  TPictureHistory history(c.ringWords * 4, 16);
  for (int x = 0; x < c.firstRun; ++x) picture.ScanLine(3)[x] = 0x00000101u * static_cast<std::uint32_t>(x + 1);
  ASSERT_TRUE(history.Record(picture, before, {0, 0, Width, Height}));
  ASSERT_EQ(history.UsedWords(), TPictureHistory::RunHeaderWords + static_cast<std::size_t>(c.firstRun));
  const Words afterFirst = WordsOf(picture);
  for (int x = 0; x < c.secondRun; ++x)
    picture.ScanLine(9)[10 + x] = c.secondAllEqual ? 0x00020202u : 0x00020202u * static_cast<std::uint32_t>(x + 1);
  ASSERT_TRUE(history.Record(picture, before, {0, 0, Width, Height}));
  const Words afterSecond = WordsOf(picture);
  EXPECT_EQ(history.UndoSteps(), 1u) << "the first step made room";
  ASSERT_TRUE(history.Undo(picture));
  EXPECT_TRUE(SamePixels(picture, afterFirst));
  ASSERT_TRUE(history.Redo(picture));
  EXPECT_TRUE(SamePixels(picture, afterSecond));
}

// The first step takes words 0 to 6; the second starts at 7.
INSTANTIATE_TEST_SUITE_P(History, HistoryWrapTest,
                         ::testing::Values(WrapCase{"PixelsSplit", 10, 5, 5, false},
                                           WrapCase{"HeaderSplit", 8, 5, 1, false},
                                           WrapCase{"LastPixelSplit", 13, 5, 5, false},
                                           WrapCase{"RepeatAndItsWordSplit", 10, 5, 5, true},
                                           WrapCase{"RepeatAfterTheEnd", 9, 5, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryTest, ANewStepDropsWhatCouldHaveBeenRedone) {
  TPictureHistory history;
  for (int k = 0; k < 3; ++k) Step(history);
  history.Undo(picture);
  history.Undo(picture);
  before.CopyPixels(picture);
  snapshots.resize(2);
  ASSERT_EQ(history.RedoSteps(), 2u);
  Step(history);
  EXPECT_EQ(history.RedoSteps(), 0u);
  EXPECT_FALSE(history.Redo(picture));
  EXPECT_EQ(history.UndoSteps(), 2u);
  history.Undo(picture);
  EXPECT_TRUE(SamePixels(picture, snapshots[1]));
}

TEST_F(HistoryTest, AChangeOfNoPixelRecordsNothingAndKeepsTheRedo) {
  TPictureHistory history;
  Step(history);
  history.Undo(picture);
  before.CopyPixels(picture);
  EXPECT_FALSE(history.Record(picture, before, {0, 0, Width, Height}));
  EXPECT_EQ(history.UndoSteps(), 0u);
  ASSERT_TRUE(history.Redo(picture));
  EXPECT_TRUE(SamePixels(picture, snapshots[1]));
}

// Only the bound is looked at: a change outside it is neither recorded nor
// copied, and undo leaves it alone.
TEST_F(HistoryTest, OnlyTheBoundIsRecorded) {
  TPictureHistory history;
  picture.ScanLine(2)[3] = 0x123456;
  picture.ScanLine(40)[80] = 0x654321;
  ASSERT_TRUE(history.Record(picture, before, {0, 0, 10, 10}));
  EXPECT_EQ(before.ScanLine(2)[3], 0x123456u);
  EXPECT_EQ(before.ScanLine(40)[80], BackgroundWord);
  ASSERT_TRUE(history.Undo(picture));
  EXPECT_EQ(picture.ScanLine(2)[3], BackgroundWord);
  EXPECT_EQ(picture.ScanLine(40)[80], 0x654321u);
}

// A bound beyond the bitmap is cut to it.
TEST_F(HistoryTest, ABoundBeyondTheBitmapIsCut) {
  TPictureHistory history;
  picture.ScanLine(0)[0] = 1;
  picture.ScanLine(Height - 1)[Width - 1] = 2;
  ASSERT_TRUE(history.Record(picture, before, {-50, -50, Width + 50, Height + 50}));
  EXPECT_EQ(history.UsedWords(), 2 * (TPictureHistory::RunHeaderWords + 1));
  ASSERT_TRUE(history.Undo(picture));
  EXPECT_TRUE(SamePixels(picture, snapshots[0]));
}

// Older steps cannot be undone past a change that is not recorded, so a
// change too large for the whole ring empties the history.
TEST_F(HistoryTest, AChangeLargerThanTheRingEmptiesTheHistory) {
  TPictureHistory history(400 * 4, 16);
  picture.ScanLine(5)[5] = 7;
  ASSERT_TRUE(history.Record(picture, before, {0, 0, Width, Height}));
  snapshots.push_back(WordsOf(picture));
  // Noise does not get any shorter: ten rows of it take over 970 words.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < Width; ++x) picture.ScanLine(y)[x] = static_cast<std::uint32_t>(rng()) & 0x00FFFFFF;
  EXPECT_FALSE(history.Record(picture, before, {0, 0, Width, Height}));
  EXPECT_TRUE(SamePixels(before, picture)) << "the copy follows the picture all the same";
  EXPECT_EQ(history.UndoSteps(), 0u);
  EXPECT_EQ(history.UsedWords(), 0u);
  const Words now = WordsOf(picture);
  EXPECT_FALSE(history.Undo(picture));
  EXPECT_TRUE(SamePixels(picture, now));
  // and it records again afterwards
  picture.ScanLine(20)[20] = 9;
  EXPECT_TRUE(history.Record(picture, before, {0, 0, Width, Height}));
  ASSERT_TRUE(history.Undo(picture));
  EXPECT_TRUE(SamePixels(picture, now));
}

TEST_F(HistoryTest, ClearForgetsEveryStep) {
  TPictureHistory history;
  Step(history);
  Step(history);
  history.Undo(picture);
  history.Clear();
  EXPECT_EQ(history.UndoSteps(), 0u);
  EXPECT_EQ(history.RedoSteps(), 0u);
  EXPECT_EQ(history.UsedWords(), 0u);
  const Words now = WordsOf(picture);
  EXPECT_FALSE(history.Undo(picture));
  EXPECT_FALSE(history.Redo(picture));
  EXPECT_TRUE(SamePixels(picture, now));
}

// What a step costs: two header words a run, with equal gaps of up to 8
// words taken into a run rather than starting a new one; then the run's code:
// a word for each change, but one Repeat of two words for three or more equal
// changes in a row, a Raw block of one word more for changes with a top byte,
// a Period word and the code of one period for changes that repeat every 2
// to 64 words, and one word for a run whose changes equal those of an earlier
// run of the step. A run of n changes never costs more than 2 + n + 1.
using Change = std::uint32_t (*)(int x);
constexpr Change OneChange = [](int) { return 0x00010100u; };
constexpr Change AllDifferent = [](int x) { return 0x00000101u * static_cast<std::uint32_t>(x + 1); };
constexpr Change TopByte = [](int x) { return 0x01000000u | static_cast<std::uint32_t>(x + 1); };
// A grid line every 20 columns, strong and thin in turn.
constexpr Change Grid = [](int x) { return x % 40 == 0 ? 0x00C0C0FFu : x % 20 == 0 ? 0x00E0E0FFu : BackgroundWord; };
// The worst case: a Raw word between Repeats of three.
constexpr Change TopByteEveryFourth = [](int x) {
  return x % 4 == 0 ? 0x01000000u | static_cast<std::uint32_t>(x + 1) : 0x00000101u;
};

struct CostCase {
  const char* name;
  std::vector<int> columns;  // changed in each row
  Change change;             // what a column's word is XORed with
  std::size_t words;
  std::vector<int> rows = {7};
  std::vector<int> alsoInFirstRow = {};  // changed in the first row besides `columns`
  std::vector<int> alsoInLastRow = {};   // and in the last
};

void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

class HistoryCostTest : public HistoryTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(HistoryCostTest, RunsTheirHeadersAndTheirCode) {
  const CostCase& c = GetParam();
  TPictureHistory history;
  for (int y : c.rows)
    for (int x : c.columns) picture.ScanLine(y)[x] ^= c.change(x);
  for (int x : c.alsoInFirstRow) picture.ScanLine(c.rows.front())[x] ^= c.change(x);
  for (int x : c.alsoInLastRow) picture.ScanLine(c.rows.back())[x] ^= c.change(x);
  const Words changed = WordsOf(picture);
  ASSERT_TRUE(history.Record(picture, before, {0, 0, Width, Height}));
  EXPECT_EQ(history.UsedWords(), c.words);
  ASSERT_TRUE(history.Undo(picture));
  EXPECT_TRUE(SamePixels(picture, snapshots[0]));
  ASSERT_TRUE(history.Redo(picture));
  EXPECT_TRUE(SamePixels(picture, changed));
}

std::vector<int> EveryNth(int n) {
  std::vector<int> columns;
  for (int x = 0; x < Width; x += n) columns.push_back(x);
  return columns;
}

// Columns from to `to`, inclusive.
std::vector<int> Columns(int from, int to) {
  std::vector<int> columns;
  for (int x = from; x <= to; ++x) columns.push_back(x);
  return columns;
}

constexpr std::size_t W = Width;

INSTANTIATE_TEST_SUITE_P(
    History, HistoryCostTest,
    ::testing::Values(CostCase{"OnePixel", {5}, OneChange, 2 + 1},
                      CostCase{"TwoEqualAreTwoWords", {5, 6}, OneChange, 2 + 2},
                      CostCase{"ThreeEqualAreARepeat", {5, 6, 7}, OneChange, 2 + 2},
                      CostCase{"ThreeDifferentAreThreeWords", {5, 6, 7}, AllDifferent, 2 + 3},
                      CostCase{"GapOfOneJoins", {5, 7}, OneChange, 2 + 3},
                      CostCase{"GapOfTwoJoins", {5, 8}, OneChange, 2 + 4},
                      CostCase{"GapOfThreeIsARepeatOfNoChange", {5, 9}, OneChange, 2 + 4},
                      CostCase{"GapOfEightJoins", {5, 14}, OneChange, 2 + 4},
                      CostCase{"GapOfNineSplits", {5, 15}, OneChange, 2 * (2 + 1)},
                      CostCase{"BothEnds", {0, Width - 1}, OneChange, 2 * (2 + 1)},
                      CostCase{"WholeRowOfOneChange", EveryNth(1), OneChange, 2 + 2},
                      CostCase{"WholeRowAllDifferent", EveryNth(1), AllDifferent, 2 + W},
                      CostCase{"EverySecondIsOnePeriod", EveryNth(2), OneChange, 2 + 1 + 2},
                      CostCase{"EveryThirdIsOnePeriod", EveryNth(3), OneChange, 2 + 1 + 3},
                      CostCase{"AGridRowIsOnePeriod", EveryNth(1), Grid, 2 + 1 + (1 + 2 + 1 + 2)},
                      CostCase{"EveryFourthIsOnePeriod", EveryNth(4), OneChange, 2 + 1 + 3},
                      CostCase{"EveryEighthIsOnePeriod", EveryNth(8), OneChange, 2 + 1 + 3},
                      CostCase{"EveryTenthIsARunEach", EveryNth(10), OneChange, 10 * (2 + 1)},
                      CostCase{"TopBytesAreOneRawBlock", EveryNth(1), TopByte, 2 + 1 + W},
                      CostCase{"TopBytesBetweenRepeatsReachTheBound", EveryNth(1), TopByteEveryFourth, 2 + W + 1},
                      CostCase{"ARowLikeTheOneBeforeIsOneWord", EveryNth(1), AllDifferent, (2 + W) + (2 + 1), {7, 8}},
                      CostCase{"RowsLikeEachOtherRefertoTheFirst", EveryNth(1), AllDifferent, (2 + W) + 4 * (2 + 1),
                               {7, 20, 21, 40, 52}},
                      CostCase{"ShortRunsAreNotReferredTo", {5, 6}, AllDifferent, 2 * (2 + 2), {7, 8}},
                      // A row that starts like the one before but is not: a
                      // word longer or shorter, or a change after it close
                      // enough to be joined to it, makes a run of its own.
                      CostCase{"ALongerRowIsItsOwn", Columns(0, 59), AllDifferent, (2 + 60) + (2 + 61), {7, 8},
                               {}, {60}},
                      CostCase{"AShorterRowIsItsOwn", Columns(0, 59), AllDifferent, (2 + 61) + (2 + 60), {7, 8},
                               {60}},
                      CostCase{"AChangeJoinedAfterALikeRowMakesItsOwn", Columns(0, 59), AllDifferent,
                               (2 + 60) + (2 + 60 + 2 + 1), {7, 8}, {}, {68}},
                      CostCase{"AChangePastTheGapLeavesTheRowLikeTheOneBefore", Columns(0, 59), AllDifferent,
                               (2 + 60) + (2 + 1) + (2 + 1), {7, 8}, {}, {69}},
                      CostCase{"ARowThatEndsAtTheBitmapsEdgeIsLikeTheOneBefore", Columns(40, W - 1), AllDifferent,
                               (2 + (W - 40)) + (2 + 1), {7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// A row like an earlier run of the step that is not the latest still refers
// to it: rows 7 and 9 alike, row 8 half as long between them.
TEST_F(HistoryTest, ARowLikeAnOlderRunThanTheLatestRefersToIt) {
  TPictureHistory history;
  for (int y : {7, 8, 9})
    for (int x = 0; x < (y == 8 ? 30 : 60); ++x) picture.ScanLine(y)[x] ^= AllDifferent(x);
  const Words changed = WordsOf(picture);
  ASSERT_TRUE(history.Record(picture, before, {0, 0, Width, Height}));
  EXPECT_EQ(history.UsedWords(), (2u + 60) + (2 + 30) + (2 + 1));
  ASSERT_TRUE(history.Undo(picture));
  EXPECT_TRUE(SamePixels(picture, snapshots[0]));
  ASSERT_TRUE(history.Redo(picture));
  EXPECT_TRUE(SamePixels(picture, changed));
}

// The memory is taken by the constructor and never again: not by recording,
// undo, redo, dropping the oldest steps, a change too large, or emptying.
TEST_F(HistoryTest, OnlyTheConstructorAllocates) {
  std::unique_ptr<TPictureHistory> window;
  EXPECT_EQ(AllocationsDuring([&] { window = std::make_unique<TPictureHistory>(); }), 3u)
      << "the object, its ring and its step table";
  EXPECT_EQ(window->ReservedBytes(), TPictureHistory::WindowRingBytes + TPictureHistory::WindowMaxSteps * 16);

  TPictureHistory small(2000 * 4, 5);
  const TRect whole{0, 0, Width, Height};
  EXPECT_EQ(AllocationsDuring([&] {
              for (int k = 0; k < 30; ++k) {  // the ring and the table both run full
                RandomChange();
                small.Record(picture, before, whole);
              }
              while (small.Undo(picture)) {
              }
              while (small.Redo(picture)) {
              }
              small.Undo(picture);
              RandomChange();
              small.Record(picture, before, whole);  // drops the redo step
              for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x) picture.ScanLine(y)[x] = 0x00FF00FF;
              small.Record(picture, before, whole);  // too large: empties
              small.Clear();
              RandomChange();
              window->Record(picture, before, whole);
              window->Undo(picture);
              window->Redo(picture);
            }),
            0u);
  EXPECT_EQ(window->UndoSteps(), 1u) << "the calls above did what they say";
  EXPECT_EQ(small.UndoSteps(), 0u);
}

}  // namespace
