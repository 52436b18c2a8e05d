// Where the tools, the history and the window meet: sessions of the tools' own
// entry points (pointer events, undo, redo, Esc, the clear button's step, a
// repaint and the palettes' setting changes) on a host that mirrors the
// window, checked after every event against a small oracle that keeps a whole
// copy of the picture for every step:
// - the screen is what WorkMap holds; outside a drag WorkMap is the picture;
// - only a release, a fill, the clear button or a full chain changes the
//   picture, and a change is one step;
// - undo gives back exactly the picture before the step, redo the one after
//   it, word for word with levels; during a drag either only cancels it.
// Faults found by the random sessions are kept, shrunk, as rows of a table.
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "StartPicture.h"
#include "ToolFixture.h"

namespace {

enum class Ev : std::uint8_t { Press, Move, Release, Undo, Redo, Esc, Clear, Repaint, Tool, Pen, Pattern, Colour };

// x and y are the point of a pointer event, or x the value a palette sets.
struct TEvent {
  Ev kind;
  int x = 0;
  int y = 0;
};

const char* const EvNames[] = {"Press", "Move", "Release", "Undo", "Redo", "Esc",
                               "Clear", "Repaint", "Tool", "Pen", "Pattern", "Colour"};

// As a table row takes it, so that a printed case can be pasted.
std::string Spelled(const TEvent& e) {
  std::ostringstream s;
  s << "{" << EvNames[static_cast<int>(e.kind)];
  switch (e.kind) {
    case Ev::Press:
    case Ev::Move:
    case Ev::Release: s << ", " << e.x << ", " << e.y; break;
    case Ev::Tool:
    case Ev::Pen:
    case Ev::Pattern: s << ", " << e.x; break;
    case Ev::Colour: s << ", 0x" << std::hex << e.x; break;
    default: break;
  }
  s << "}";
  return s.str();
}

std::string Spelled(const std::vector<TEvent>& events) {
  std::string s = "{";
  for (std::size_t i = 0; i < events.size(); ++i) s += (i ? ", " : "") + Spelled(events[i]);
  return s + "}";
}

// "" when b holds exactly want, else the pixel report of SamePixels.
std::string Difference(const TBitmap& b, const Words& want) {
  const ::testing::AssertionResult same = SamePixels(b, want);
  return same ? "" : same.message();
}

bool IsDrawingTool(std::uint8_t tool) { return tool <= 3; }

// One session on a fresh host of the given size, the tools as the window starts them.
class TSession {
 public:
  TSession(int width, int height) : host_(width, height) {
    PaintStartPicture(host_.picture);
    host_.work.CopyPixels(host_.picture);
    host_.screen.CopyPixels(host_.picture);
    SetToolHost(&host_);
    ResetTools();
    steps_ = {WordsOf(host_.picture)};
  }
  ~TSession() { SetToolHost(nullptr); }
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Runs one event and checks everything; the first fault seen, or "".
  std::string Run(const TEvent& e) {
    const std::size_t messages = host_.messages.size();
    const auto p16 = [](int v) { return static_cast<std::int16_t>(v); };
    bool mayChange = false;  // whether the event may commit a step
    switch (e.kind) {
      case Ev::Press:
        HandleMouse(maPress, p16(e.x), p16(e.y));
        if (IsDrawingTool(toolNr)) dragging_ = true;
        mayChange = toolNr == 4;
        break;
      case Ev::Move: HandleMouse(maMove, p16(e.x), p16(e.y)); break;
      case Ev::Release:
        HandleMouse(maRelease, p16(e.x), p16(e.y));
        mayChange = IsDrawingTool(toolNr) && dragging_;
        if (IsDrawingTool(toolNr)) dragging_ = false;
        break;
      case Ev::Undo:
      case Ev::Redo: return UndoOrRedo(e.kind == Ev::Undo);
      case Ev::Esc:
        CancelDrag();
        dragging_ = false;
        break;
      case Ev::Clear:  // as the window's clear button does it
        ChangePicture([](TXBitmap& picture) {
          PaintStartPicture(picture);
          return TRect{0, 0, picture.Width(), picture.Height()};
        });
        host_.ShowPicture();
        mayChange = true;
        break;
      case Ev::Repaint: host_.ShowPicture(); break;
      case Ev::Tool: toolNr = static_cast<std::uint8_t>(e.x); break;
      case Ev::Pen: penSize = static_cast<std::uint8_t>(e.x); break;
      case Ev::Pattern: patternNr = static_cast<std::uint8_t>(e.x); break;
      case Ev::Colour: drawColor = static_cast<TColor>(e.x); break;
    }
    if (host_.messages.size() != messages) {
      if (host_.messages.size() != messages + 1 || host_.messages.back() != BufferFullText)
        return "a message other than one \"buffer full\"";
      dragging_ = false;  // the full chain's stroke is committed at once
      mayChange = true;
    }
    const Words now = WordsOf(host_.picture);
    if (now != steps_[at_]) {
      if (!mayChange) return "the picture changed: " + Difference(host_.picture, steps_[at_]);
      steps_.resize(at_ + 1);
      steps_.push_back(now);
      ++at_;
    }
    return Invariants();
  }

  bool Dragging() const { return dragging_; }

 private:
  std::string UndoOrRedo(bool undo) {
    undo ? UndoStep() : RedoStep();
    if (dragging_) {
      dragging_ = false;  // only cancels the drag
    } else if (undo && at_ > 0) {
      --at_;
    } else if (!undo && at_ + 1 < steps_.size()) {
      ++at_;
    }
    const std::string wrong = Difference(host_.picture, steps_[at_]);
    if (!wrong.empty()) return std::string(undo ? "undo" : "redo") + " gave another picture: " + wrong;
    return Invariants();
  }

  std::string Invariants() {
    if (dragging_ != (dragState == dsPressed || dragState == dsDragging))
      return dragging_ ? "a drag was expected to be in progress" : "a drag is still in progress";
    if (host_.history.UndoSteps() != at_ || host_.history.RedoSteps() != steps_.size() - 1 - at_) {
      std::ostringstream s;
      s << "the history holds " << host_.history.UndoSteps() << " steps to undo and " << host_.history.RedoSteps()
        << " to redo, not " << at_ << " and " << steps_.size() - 1 - at_;
      return s.str();
    }
    const Words work = WordsOf(host_.work);
    if (const std::string d = Difference(host_.screen, work); !d.empty()) return "the screen is not WorkMap: " + d;
    if (dragging_) return "";
    if (const std::string d = Difference(host_.work, steps_[at_]); !d.empty())
      return "outside a drag WorkMap is not the picture: " + d;
    return "";
  }

  TFakeToolHost host_;
  std::vector<Words> steps_;  // the picture after each step; [at_] is the one now
  std::size_t at_ = 0;
  bool dragging_ = false;  // pressed with a drawing tool and not yet ended
};

struct TOutcome {
  std::string fault;  // "" when every check passed
  std::size_t at = 0;  // the event after which it was seen
};

TOutcome RunSession(int width, int height, const std::vector<TEvent>& events) {
  TSession session(width, height);
  for (std::size_t i = 0; i < events.size(); ++i)
    if (std::string fault = session.Run(events[i]); !fault.empty()) return {fault, i};
  return {};
}

// --- the faults found, each a few events ---------------------------------------

struct TSeamCase {
  const char* name;
  int width;
  int height;
  std::vector<TEvent> events;
};

void PrintTo(const TSeamCase& c, std::ostream* os) { *os << c.name; }

class SeamCaseTest : public ::testing::TestWithParam<TSeamCase> {};

TEST_P(SeamCaseTest, EveryEventKeepsTheSeamsWhole) {
  const TSeamCase& c = GetParam();
  const TOutcome outcome = RunSession(c.width, c.height, c.events);
  EXPECT_EQ(outcome.fault, "") << "after event " << outcome.at << " of " << Spelled(c.events);
}

using enum Ev;
INSTANTIATE_TEST_SUITE_P(
    Sessions, SeamCaseTest,
    ::testing::Values(
        // The stroke that filled the chain is committed: the first undo takes it
        // back and a redo brings it again, though its release never came.
        TSeamCase{"UndoAndRedoAfterBufferFull", 160, 120, {{Tool, 3}, {Press, 78, 63}, {Move, 32767, 47}, {Undo}, {Redo}}},
        // The rest of that drag still draws nothing, so the undone stroke stays undone.
        TSeamCase{"TheFullChainsLateMovesAndReleaseAfterAnUndo", 160, 120,
                  {{Tool, 3}, {Press, 78, 63}, {Move, 32767, 47}, {Undo}, {Move, 20, 20}, {Release, 20, 20}, {Redo}}},
        // The release commits a wider line than the rubber band showed.
        TSeamCase{"PenWidthChangedBeforeTheRelease", 160, 120,
                  {{Tool, 0}, {Press, 20, 20}, {Move, 100, 70}, {Pen, 2}, {Release, 100, 70}}},
        // The clear showed the picture without the rubber band; the release commits the line.
        TSeamCase{"ClearBeforeTheRelease", 160, 120, {{Tool, 0}, {Press, 20, 20}, {Move, 100, 70}, {Clear}, {Release, 100, 70}}},
        // Far out, the line's float steps drift off the box of its end points.
        TSeamCase{"AFarLineIsRecordedWhole", 21, 15,
                  {{Tool, 0}, {Press, -32767, -32767}, {Move, 0, 14}, {Release, 0, 14}, {Undo}}},
        // Found by the random sessions: WorkMap's pen takes the colour at the
        // press, the picture's at the release.
        TSeamCase{"ColourChangedAfterThePress", 48, 36,
                  {{Tool, 2}, {Press, 17, -2}, {Colour, 0x346e64}, {Move, 27, 6}, {Release, 11, 25}}},
        TSeamCase{"ToolChangedBeforeTheRelease", 48, 36,
                  {{Tool, 2}, {Press, 11, 24629}, {Move, 32767, -20419}, {Tool, 1}, {Release, -14089, 11}}},
        // The stroke's segments are not the last preview: all of them must go.
        TSeamCase{"FreehandSegmentsLeftWhenTheToolChanges", 160, 120,
                  {{Tool, 3}, {Press, 10, 10}, {Move, 60, 90}, {Move, 150, 20}, {Tool, 0}, {Release, 150, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- random sessions -------------------------------------------------------------

// Points mostly on the picture, some just beyond it, some at the ends of the
// 16-bit range, where lines drift and a single move fills the chain.
int Coordinate(std::mt19937& rng, int size) {
  const int kind = static_cast<int>(rng() % 10);
  if (kind < 6) return static_cast<int>(rng() % static_cast<unsigned>(size));
  if (kind < 8) return static_cast<int>(rng() % static_cast<unsigned>(size + 8)) - 4;
  if (kind < 9) return rng() % 2 ? 32767 : -32768 + static_cast<int>(rng() % 2);
  return static_cast<int>(static_cast<std::int16_t>(rng()));
}

std::vector<TEvent> RandomSession(std::mt19937& rng, int width, int height, int length) {
  // Weights: pointer events most, then undo and redo, then the rest.
  const std::pair<Ev, int> weights[] = {{Press, 10}, {Move, 24}, {Release, 10}, {Undo, 8}, {Redo, 6},
                                        {Esc, 2},    {Clear, 2}, {Repaint, 2},  {Tool, 8}, {Pen, 3},
                                        {Pattern, 2}, {Colour, 3}};
  int total = 0;
  for (const auto& w : weights) total += w.second;
  std::vector<TEvent> events;
  for (int i = 0; i < length; ++i) {
    int pick = static_cast<int>(rng() % static_cast<unsigned>(total));
    Ev kind = Press;
    for (const auto& w : weights) {
      if (pick < w.second) {
        kind = w.first;
        break;
      }
      pick -= w.second;
    }
    TEvent e{kind};
    switch (kind) {
      case Press:
      case Move:
      case Release:
        e.x = Coordinate(rng, width);
        e.y = Coordinate(rng, height);
        break;
      case Tool: e.x = static_cast<int>(rng() % 6); break;  // a tool button, or 5 when it is raised
      case Pen: e.x = 1 + static_cast<int>(rng() % 4); break;
      case Pattern: e.x = static_cast<int>(rng() % 16); break;
      case Colour: e.x = static_cast<int>(rng() & 0xFFFFFF); break;
      default: break;
    }
    events.push_back(e);
  }
  return events;
}

// Drops events one at a time while the session still fails, until no single
// event can go.
std::vector<TEvent> Shrunk(int width, int height, std::vector<TEvent> events) {
  for (bool smaller = true; smaller;) {
    smaller = false;
    for (std::size_t i = 0; i < events.size(); ++i) {
      std::vector<TEvent> fewer = events;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
      if (!RunSession(width, height, fewer).fault.empty()) {
        events = std::move(fewer);
        smaller = true;
        --i;
      }
    }
  }
  return events;
}

struct TRandomCase {
  const char* name;
  int width;
  int height;
  int sessions;
  int length;
};

void PrintTo(const TRandomCase& c, std::ostream* os) { *os << c.name; }

class RandomSeamTest : public ::testing::TestWithParam<TRandomCase> {};

TEST_P(RandomSeamTest, EveryEventKeepsTheSeamsWhole) {
  const TRandomCase& c = GetParam();
  // The same sessions on every run unless --gtest_random_seed picks others.
  const int flag = GTEST_FLAG_GET(random_seed);
  const std::uint32_t base = flag != 0 ? static_cast<std::uint32_t>(flag) : 20261224u;
  for (int k = 0; k < c.sessions; ++k) {
    const std::uint32_t seed = base * 7919u + static_cast<std::uint32_t>(k);
    std::mt19937 rng(seed);
    const std::vector<TEvent> events = RandomSession(rng, c.width, c.height, c.length);
    const TOutcome outcome = RunSession(c.width, c.height, events);
    if (outcome.fault.empty()) continue;
    const std::vector<TEvent> shrunk = Shrunk(c.width, c.height, events);
    ADD_FAILURE() << "seed " << seed << " (--gtest_random_seed=" << base << ", session " << k << "): "
                  << outcome.fault << "\n  after event " << outcome.at << " of " << Spelled(events)
                  << "\n  shrunk: " << Spelled(shrunk) << "\n  which fails with: "
                  << RunSession(c.width, c.height, shrunk).fault;
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, RandomSeamTest,
                         ::testing::Values(TRandomCase{"SmallPicture", 48, 36, 400, 60},
                                           TRandomCase{"TheWindowsPicture", 801, 601, 12, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
