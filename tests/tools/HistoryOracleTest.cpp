// TPictureHistory against an oracle that keeps a whole copy of every picture:
// random sessions of new steps of random kinds and sizes, undo, redo, changes
// of no pixel and Clear, on rings small enough to drop their oldest steps and
// to wrap many times. After every operation the picture is checked word for
// word, with the counts of the steps and the words the ring holds.
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PictureHistory.h"
#include "PixelWords.h"

namespace {

constexpr int Width = 61;
constexpr int Height = 37;

// The kinds of change a step makes, each over a random rectangle: what a
// tool or the clear button would leave (one colour, a grid, a pattern over
// what was there), and the hardest cases for the code (noise, noise with a
// top byte, two words in turn, rows copied from one another).
enum class Kind { Solid, Grid, Pattern, Noise, TopByteNoise, Alternating, CopiedRows, WholeSolid, WholeNoise };
constexpr Kind Kinds[] = {Kind::Solid,       Kind::Grid,       Kind::Pattern,    Kind::Noise,    Kind::TopByteNoise,
                          Kind::Alternating, Kind::CopiedRows, Kind::WholeSolid, Kind::WholeNoise};

const char* NameOf(Kind k) {
  switch (k) {
    case Kind::Solid: return "solid";
    case Kind::Grid: return "grid";
    case Kind::Pattern: return "pattern";
    case Kind::Noise: return "noise";
    case Kind::TopByteNoise: return "top-byte noise";
    case Kind::Alternating: return "alternating";
    case Kind::CopiedRows: return "copied rows";
    case Kind::WholeSolid: return "whole solid";
    case Kind::WholeNoise: return "whole noise";
  }
  return "?";
}

class TSession {
 public:
  TSession(std::uint32_t seed, std::size_t ringBytes, std::size_t maxSteps) : rng_(seed), history_(ringBytes, maxSteps) {
    for (TBitmap* b : {&picture_, &before_}) {
      b->SetWidth(Width);
      b->SetHeight(Height);
      b->FillRect({0, 0, Width, Height}, BackgroundColour);
    }
    states_ = {WordsOf(picture_)};
  }

  // Runs `operations` random operations; returns "" or what went wrong first.
  std::string Run(int operations) {
    for (int op = 0; op < operations; ++op) {
      std::ostringstream what;
      what << "operation " << op << ": ";
      const int pick = Below(100);
      if (pick < 45) {
        NewStep(what);
      } else if (pick < 70) {
        Undo(what);
      } else if (pick < 92) {
        Redo(what);
      } else if (pick < 97) {
        NoChange(what);
      } else {
        ClearHistory(what);
      }
      if (!failure_.empty()) return what.str() + failure_;
      Check(what.str());
      if (!failure_.empty()) return failure_;
    }
    // Everything still kept, back to its oldest and forward again.
    const std::size_t undos = history_.UndoSteps(), redos = history_.RedoSteps();
    std::ostringstream what;
    for (std::size_t k = 0; k < undos; ++k) {
      Undo(what);
      Check("final undo " + std::to_string(k));
    }
    for (std::size_t k = 0; k < undos + redos; ++k) {
      Redo(what);
      Check("final redo " + std::to_string(k));
    }
    return failure_;
  }

 private:
  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  std::uint32_t Word() { return static_cast<std::uint32_t>(rng_()) & 0x00FFFFFF; }

  void Fail(const std::string& s) {
    if (failure_.empty()) failure_ = s;
  }

  // Changes the picture by one random step; returns the rectangle changed.
  TRect Change(Kind kind) {
    TRect r{Below(Width), Below(Height), 0, 0};
    r.Right = std::min(Width, r.Left + 1 + Below(Width));
    r.Bottom = std::min(Height, r.Top + 1 + Below(Height));
    if (kind == Kind::WholeSolid || kind == Kind::WholeNoise) r = {0, 0, Width, Height};
    const std::uint32_t a = Word(), b = Word();
    const int period = 2 + Below(70);
    const std::uint32_t mask = static_cast<std::uint32_t>(rng_());
    std::vector<std::uint32_t> row(Width);
    for (std::uint32_t& w : row) w = Word();
    for (int y = r.Top; y < r.Bottom; ++y) {
      std::uint32_t* p = picture_.ScanLine(y);
      for (int x = r.Left; x < r.Right; ++x) {
        switch (kind) {
          case Kind::Solid:
          case Kind::WholeSolid: p[x] = a; break;
          case Kind::Grid: p[x] = x % period == 0 ? b : a; break;
          case Kind::Pattern:
            if ((mask >> ((x + y * 3) % 32)) & 1) p[x] = (a & ~3u) | 2;
            break;
          case Kind::Noise:
          case Kind::WholeNoise: p[x] = Word(); break;
          case Kind::TopByteNoise: p[x] = static_cast<std::uint32_t>(rng_()) | 0x01000000; break;
          case Kind::Alternating: p[x] = (x + y) % 2 ? a : b; break;
          case Kind::CopiedRows: p[x] = row[x]; break;
        }
      }
    }
    return r;
  }

  void NewStep(std::ostream& what) {
    const Kind kind = Kinds[Below(static_cast<int>(std::size(Kinds)))];
    const TRect changed = Change(kind);
    // The bound holds the change; sometimes it reaches beyond the bitmap.
    const int grow = Below(4) == 0 ? 50 : Below(3);
    const TRect bound{changed.Left - grow, changed.Top - grow, changed.Right + grow, changed.Bottom + grow};
    what << NameOf(kind) << " step (" << changed.Left << ", " << changed.Top << ")-(" << changed.Right << ", "
         << changed.Bottom << ")";
    const Words now = WordsOf(picture_);
    const bool changes = now != states_[current_];
    const std::size_t undos = history_.UndoSteps();
    const bool recorded = history_.Record(picture_, before_, bound);
    if (const ::testing::AssertionResult same = SamePixels(before_, now); !same)
      Fail(std::string("the copy is not the picture after Record: ") + same.message());
    if (!changes) {
      if (recorded) Fail("a step of no change was recorded");
      return;
    }
    states_.resize(current_ + 1);
    if (!recorded) {
      // Too large for the whole ring: the history is empty.
      if (history_.UndoSteps() != 0 || history_.RedoSteps() != 0) Fail("a step too large left steps behind");
      states_ = {now};
      current_ = 0;
      return;
    }
    states_.push_back(now);
    ++current_;
    if (history_.RedoSteps() != 0) Fail("a new step left redo steps");
    if (history_.UndoSteps() == 0 || history_.UndoSteps() > undos + 1) Fail("wrong number of undo steps");
  }

  void Undo(std::ostream& what) {
    what << "undo";
    const std::size_t undos = history_.UndoSteps(), redos = history_.RedoSteps();
    const Words was = WordsOf(picture_);
    const bool undone = history_.Undo(picture_);
    if (undone != (undos > 0)) Fail("Undo answered wrongly");
    if (!undone) {
      if (WordsOf(picture_) != was) Fail("a refused undo changed the picture");
      return;
    }
    if (current_ == 0) return Fail("undo went past the start");
    --current_;
    if (history_.UndoSteps() != undos - 1 || history_.RedoSteps() != redos + 1) Fail("wrong counts after undo");
    before_.CopyPixels(picture_);  // as ShowPicture leaves WorkMap
  }

  void Redo(std::ostream& what) {
    what << "redo";
    const std::size_t undos = history_.UndoSteps(), redos = history_.RedoSteps();
    const Words was = WordsOf(picture_);
    const bool redone = history_.Redo(picture_);
    if (redone != (redos > 0)) Fail("Redo answered wrongly");
    if (!redone) {
      if (WordsOf(picture_) != was) Fail("a refused redo changed the picture");
      return;
    }
    if (current_ + 1 >= states_.size()) return Fail("redo went past the latest step");
    ++current_;
    if (history_.UndoSteps() != undos + 1 || history_.RedoSteps() != redos - 1) Fail("wrong counts after redo");
    before_.CopyPixels(picture_);
  }

  void NoChange(std::ostream& what) {
    what << "record of no change";
    const std::size_t undos = history_.UndoSteps(), redos = history_.RedoSteps();
    if (history_.Record(picture_, before_, {0, 0, Width, Height})) Fail("no change was recorded");
    if (history_.UndoSteps() != undos || history_.RedoSteps() != redos) Fail("no change changed the steps");
  }

  void ClearHistory(std::ostream& what) {
    what << "clear";
    history_.Clear();
    states_ = {states_[current_]};
    current_ = 0;
  }

  void Check(const std::string& what) {
    if (const ::testing::AssertionResult same = SamePixels(picture_, states_[current_]); !same)
      return Fail(what + ": the picture is not the oracle's: " + same.message());
    if (history_.UsedWords() > history_.RingWords()) Fail(what + ": the ring holds more than its words");
    if (history_.UndoSteps() > current_) Fail(what + ": more undo steps than pictures before");
    // Only the oldest done steps are ever dropped.
    if (history_.RedoSteps() != states_.size() - 1 - current_) Fail(what + ": redo steps lost or made up");
  }

  std::minstd_rand rng_;
  TBitmap picture_;
  TBitmap before_;
  TPictureHistory history_;
  std::vector<Words> states_;  // the oracle: every picture that undo and redo may reach, and more
  std::size_t current_ = 0;    // states_[current_] is the picture now
  std::string failure_;
};

struct OracleCase {
  const char* name;
  std::size_t ringBytes;
  std::size_t maxSteps;
};

void PrintTo(const OracleCase& c, std::ostream* os) { *os << c.name; }

class HistoryOracleTest : public ::testing::TestWithParam<OracleCase> {};

TEST_P(HistoryOracleTest, RandomSessionsMatchWholeCopies) {
  const OracleCase& c = GetParam();
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    TSession session(seed, c.ringBytes, c.maxSteps);
    const std::string failure = session.Run(300);
    ASSERT_EQ(failure, "") << "seed " << seed;
  }
}

// The whole picture is 2257 words; its noise takes 37 * (61 + 3) of them.
INSTANTIATE_TEST_SUITE_P(History, HistoryOracleTest,
                         ::testing::Values(OracleCase{"RoomForAll", 4 << 20, 1024},
                                           OracleCase{"RoomForAFewWholePictures", 6000 * 4, 1024},
                                           OracleCase{"SmallerThanAWholeNoise", 2000 * 4, 1024},
                                           OracleCase{"TinyRing", 40 * 4, 64}, OracleCase{"FewSteps", 4 << 20, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
