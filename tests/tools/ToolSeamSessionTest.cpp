// Where the tools, the history and the window meet: sessions of the tools' own
// entry points (pointer events, undo, redo, Esc, the clear button's step, a
// repaint and the palettes' setting changes) on a host that mirrors the
// window, checked after every event against the seam oracle (SeamOracle.h),
// which keeps a whole copy of the picture for every step and of what WorkMap
// should hold. Faults found by the random sessions are kept, shrunk, as rows
// of a table.
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "SeamOracle.h"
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

TSeamAction ActionOf(Ev kind) {
  switch (kind) {
    case Ev::Press: return TSeamAction::Press;
    case Ev::Move: return TSeamAction::Move;
    case Ev::Release: return TSeamAction::Release;
    case Ev::Undo: return TSeamAction::Undo;
    case Ev::Redo: return TSeamAction::Redo;
    case Ev::Esc: return TSeamAction::Esc;
    case Ev::Clear: return TSeamAction::Clear;
    case Ev::Repaint: return TSeamAction::Repaint;
    case Ev::Tool:
    case Ev::Pen:
    case Ev::Pattern:
    case Ev::Colour: return TSeamAction::Setting;
  }
  return TSeamAction::Setting;
}

// One session on a fresh host of the given size, the tools as the window starts them.
class TSession {
 public:
  TSession(int width, int height) : host_(width, height), oracle_(StartPicture(host_.picture)) {
    host_.work.CopyPixels(host_.picture);
    host_.screen.CopyPixels(host_.picture);
    SetToolHost(&host_);
    ResetTools();
  }
  ~TSession() { SetToolHost(nullptr); }
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Runs one event and checks everything; the first fault seen, or "".
  std::string Run(const TEvent& e) {
    const std::size_t messages = host_.messages.size();
    const auto p16 = [](int v) { return static_cast<std::int16_t>(v); };
    switch (e.kind) {
      case Ev::Press: HandleMouse(maPress, p16(e.x), p16(e.y)); break;
      case Ev::Move: HandleMouse(maMove, p16(e.x), p16(e.y)); break;
      case Ev::Release: HandleMouse(maRelease, p16(e.x), p16(e.y)); break;
      case Ev::Undo: UndoStep(); break;
      case Ev::Redo: RedoStep(); break;
      case Ev::Esc: CancelDrag(); break;
      case Ev::Clear:  // as the window's clear button does it
        ChangePicture([](TXBitmap& picture) {
          PaintStartPicture(picture);
          return TRect{0, 0, picture.Width(), picture.Height()};
        });
        host_.ShowPicture();
        break;
      case Ev::Repaint: host_.ShowPicture(); break;
      case Ev::Tool: toolNr = static_cast<std::uint8_t>(e.x); break;
      case Ev::Pen: penSize = static_cast<std::uint8_t>(e.x); break;
      case Ev::Pattern: patternNr = static_cast<std::uint8_t>(e.x); break;
      case Ev::Colour: drawColor = static_cast<TColor>(e.x); break;
    }
    TSeamSeen seen{host_.picture, host_.work, host_.history, WordsOf(host_.screen), 0xFFFFFFFFu,
                   std::vector<std::string>(host_.messages.begin() + static_cast<std::ptrdiff_t>(messages),
                                            host_.messages.end())};
    return oracle_.After(ActionOf(e.kind), {p16(e.x), p16(e.y)}, seen);
  }

 private:
  static const TXBitmap& StartPicture(TXBitmap& picture) {
    PaintStartPicture(picture);
    return picture;
  }

  TFakeToolHost host_;
  TSeamOracle oracle_;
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
                  {{Tool, 3}, {Press, 10, 10}, {Move, 60, 90}, {Move, 150, 20}, {Tool, 0}, {Release, 150, 20}}},
        // Found by the drag sessions with the box that a move takes back, or
        // the one it shows, a pixel too small on one side: a rubber band cut
        // by an edge of the picture reaches the edge's last pixels.
        TSeamCase{"ABandOffTheRightEdgeComesBack", 48, 36,
                  {{Tool, 1}, {Press, 23, 5}, {Tool, 0}, {Move, 53, 5}, {Move, 53, -6}}},
        TSeamCase{"ABandOffTheLeftEdgeGrowsDown", 48, 36, {{Tool, 0}, {Press, 28, 31}, {Move, -4, 31}, {Move, -4, 37}}},
        TSeamCase{"ABandOffTheTopEdgeShrinksBack", 48, 36, {{Tool, 1}, {Press, 23, 5}, {Move, 53, -6}, {Move, 23, 5}}},
        TSeamCase{"ABandOffTheBottomEdgeGrowsFurther", 48, 36,
                  {{Tool, 0}, {Press, 28, 31}, {Move, -4, 37}, {Move, -4, 39}}},
        TSeamCase{"AnEllipseOffTheCornerShrinksBack", 801, 601,
                  {{Tool, 1}, {Press, 395, 603}, {Move, 806, -6}, {Move, 395, 603}}},
        // Found with the clear button's change made without its step.
        TSeamCase{"AFillThenTheClearButton", 48, 36, {{Tool, 4}, {Press, 21, 30}, {Clear}}}),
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

// Drags that the rubber band must follow exactly: a drawing tool, a press,
// then moves that grow and shrink the shape, cross the picture's edges and
// jump, with the tool, the pen width and the colour changed between them,
// an occasional repaint, then the release; now and then an undo or a redo.
std::vector<TEvent> RandomDrags(std::mt19937& rng, int width, int height, int length) {
  std::vector<TEvent> events;
  const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  while (static_cast<int>(events.size()) < length) {
    events.push_back({Tool, below(4)});
    if (below(2) == 0) events.push_back({Pen, 1 + below(4)});
    TPos at{Coordinate(rng, width), Coordinate(rng, height)};
    const TPos press = at;
    events.push_back({Press, at.x, at.y});
    for (int moves = 2 + below(14); moves > 0; --moves) {
      const int kind = below(10);
      if (kind < 4) {  // away from the press point
        at.x += (at.x >= press.x ? 1 : -1) * below(12);
        at.y += (at.y >= press.y ? 1 : -1) * below(12);
      } else if (kind < 7) {  // back towards it
        at.x = press.x + (at.x - press.x) * below(4) / 4;
        at.y = press.y + (at.y - press.y) * below(4) / 4;
      } else if (kind < 9) {  // across an edge, just beyond it
        if (below(2) == 0) {
          at.x = below(2) == 0 ? -1 - below(6) : width + below(6);
        } else {
          at.y = below(2) == 0 ? -1 - below(6) : height + below(6);
        }
      } else {
        at = {Coordinate(rng, width), Coordinate(rng, height)};
      }
      events.push_back({Move, at.x, at.y});
      switch (below(12)) {
        case 0: events.push_back({Tool, below(4)}); break;
        case 1: events.push_back({Pen, 1 + below(4)}); break;
        case 2: events.push_back({Colour, static_cast<int>(rng() & 0xFFFFFF)}); break;
        case 3: events.push_back({Repaint}); break;
        default: break;
      }
    }
    events.push_back({Release, at.x, at.y});
    if (below(8) == 0) events.push_back({Undo});
    if (below(16) == 0) events.push_back({Redo});
  }
  return events;
}

enum class TSessionMode { Mixed, Drags };

struct TRandomCase {
  const char* name;
  int width;
  int height;
  int sessions;
  int length;
  TSessionMode mode = TSessionMode::Mixed;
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
    const std::vector<TEvent> events = c.mode == TSessionMode::Drags ? RandomDrags(rng, c.width, c.height, c.length)
                                                                     : RandomSession(rng, c.width, c.height, c.length);
    const TOutcome outcome = RunSession(c.width, c.height, events);
    if (outcome.fault.empty()) continue;
    const std::vector<TEvent> shrunk = ShrunkSession(events, outcome.at, [&](const std::vector<TEvent>& fewer) {
      return !RunSession(c.width, c.height, fewer).fault.empty();
    });
    ADD_FAILURE() << "seed " << seed << " (--gtest_random_seed=" << base << ", session " << k << "): "
                  << outcome.fault << "\n  after event " << outcome.at << " of " << Spelled(events)
                  << "\n  shrunk: " << Spelled(shrunk) << "\n  which fails with: "
                  << RunSession(c.width, c.height, shrunk).fault;
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, RandomSeamTest,
                         ::testing::Values(TRandomCase{"SmallPicture", 48, 36, 400, 60},
                                           TRandomCase{"TheWindowsPicture", 801, 601, 12, 40},
                                           TRandomCase{"DragsOnASmallPicture", 48, 36, 300, 80, TSessionMode::Drags},
                                           TRandomCase{"DragsOnTheWindowsPicture", 801, 601, 8, 80,
                                                       TSessionMode::Drags}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
