// Random sessions on the real window: pointer events on the drawing area, the
// keys (undo, redo, Esc, the palette keys), the clear button and palette
// clicks, as Qt events, checked after every event against the seam oracle
// (SeamOracle.h), the drawing area as the screen. A failing session is shrunk
// before it is reported.
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QTest>

#include "PaletteInput.h"
#include "SeamOracle.h"
#include "WindowFixture.h"

namespace {

enum class Ev { Press, Move, Release, Undo, Redo, Esc, Clear, ToolKey, PenKey, Pattern, Colour };
const char* const EvNames[] = {"press", "move", "release", "Ctrl+Z", "Ctrl+Y", "Esc",
                               "clear", "tool key", "pen key", "pattern", "colour"};

struct TEvent {
  Ev kind;
  int x = 0;
  int y = 0;
};

std::string Spelled(const std::vector<TEvent>& events) {
  std::ostringstream s;
  for (const TEvent& e : events) s << EvNames[static_cast<int>(e.kind)] << "(" << e.x << ", " << e.y << ") ";
  return s.str();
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
    case Ev::ToolKey:
    case Ev::PenKey:
    case Ev::Pattern:
    case Ev::Colour: return TSeamAction::Setting;
  }
  return TSeamAction::Setting;
}

// What the drawing area shows, as the colour bits of pixel words.
Words ShownWords(const QImage& image) {
  Words words;
  words.reserve(static_cast<std::size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) words.push_back(row[x] & 0x00FFFFFFu);
  }
  return words;
}

// Whether the user can make the events in this order with the left button:
// a press only while it is up, a release only while it is down, and palette
// clicks and the clear button only while it is up (the pointer is on the
// drawing area while it drags).
bool Makeable(const std::vector<TEvent>& events) {
  bool held = false;
  for (const TEvent& e : events) {
    if (e.kind == Ev::Press && held) return false;
    if (e.kind == Ev::Release && !held) return false;
    if (held && (e.kind == Ev::Clear || e.kind == Ev::Pattern || e.kind == Ev::Colour)) return false;
    if (e.kind == Ev::Press || e.kind == Ev::Release) held = e.kind == Ev::Press;
  }
  return true;
}

struct TOutcome {
  std::string fault;  // "" when every check passed
  std::size_t at = 0;  // the event after which it was seen
};

class SeamSessionTest : public WindowTest {
 protected:
  // The events on a new window, each checked; a button still held at the end
  // is released unchecked, so that the next session starts with none.
  TOutcome RunSession(const std::vector<TEvent>& events) {
    OpenWindow();
    messages.clear();
    TSeamOracle oracle(form->PictureMap());
    TOutcome outcome;
    bool held = false;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].kind == Ev::Press || events[i].kind == Ev::Release) held = events[i].kind == Ev::Press;
      if (std::string fault = Run(events[i], oracle); !fault.empty()) {
        outcome = {fault, i};
        break;
      }
    }
    if (held) Release({400, 300});
    return outcome;
  }

  // Runs one event as the user makes it; the first fault seen, or "".
  std::string Run(const TEvent& e, TSeamOracle& oracle) {
    const std::size_t messagesBefore = messages.size();
    const TPos at{e.x, e.y};
    switch (e.kind) {
      case Ev::Press: Press(at); break;
      case Ev::Move: Move(at); break;
      case Ev::Release: Release(at); break;
      case Ev::Undo:
      case Ev::Redo:
        QTest::keyClick(form.get(), e.kind == Ev::Undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        break;
      case Ev::Esc: QTest::keyClick(form.get(), Qt::Key_Escape); break;
      case Ev::Clear: QTest::mouseClick(&form->clearBtn, Qt::LeftButton); break;
      case Ev::ToolKey: QTest::keyClick(form.get(), "LERPF"[e.x]); break;
      case Ev::PenKey: QTest::keyClick(form.get(), static_cast<char>('1' + e.x)); break;
      case Ev::Pattern: ClickButton(form->fillselector, static_cast<std::uint8_t>(e.x)); break;
      case Ev::Colour:
        QTest::mouseClick(&form->colorpicker, Qt::LeftButton, Qt::NoModifier, QPoint(2 + 15 * e.x + 7, 2 + 15 * e.y + 7));
        break;
    }
    TSeamSeen seen{form->PictureMap(), form->WorkMap(), form->History(), ShownWords(Screen()), 0x00FFFFFFu,
                   std::vector<std::string>(messages.begin() + static_cast<std::ptrdiff_t>(messagesBefore),
                                            messages.end())};
    return oracle.After(ActionOf(e.kind), at, seen);
  }

  // Palette clicks and the clear button only while no button is held: the
  // pointer is on the drawing area then.
  std::vector<TEvent> RandomSession(std::mt19937& rng, int length) {
    std::vector<TEvent> events;
    bool held = false;
    const auto coordinate = [&](int size) {
      return rng() % 8 == 0 ? static_cast<int>(rng() % static_cast<unsigned>(size + 200)) - 100
                            : static_cast<int>(rng() % static_cast<unsigned>(size));
    };
    while (static_cast<int>(events.size()) < length) {
      TEvent e{static_cast<Ev>(rng() % 11)};
      if (held && (e.kind == Ev::Clear || e.kind == Ev::Pattern || e.kind == Ev::Colour)) continue;
      if (e.kind == Ev::Press && held) e.kind = Ev::Move;
      if (e.kind == Ev::Release && !held) e.kind = Ev::Press;
      switch (e.kind) {
        case Ev::Press:
        case Ev::Move:
        case Ev::Release:
          e.x = coordinate(801);
          e.y = coordinate(601);
          if (e.kind != Ev::Move) held = e.kind == Ev::Press;
          break;
        case Ev::ToolKey: e.x = static_cast<int>(rng() % 5); break;
        case Ev::PenKey: e.x = static_cast<int>(rng() % 4); break;
        case Ev::Pattern: e.x = static_cast<int>(rng() % 16); break;
        case Ev::Colour:
          e.x = static_cast<int>(rng() % 16);
          e.y = static_cast<int>(rng() % 4);
          break;
        default: break;
      }
      events.push_back(e);
    }
    if (held) events.push_back({Ev::Release, 400, 300});
    return events;
  }

  // Drags of the rubber band and the stroke on the real drawing area: a tool
  // and now and then a pen width chosen by key, a press, then moves that grow
  // and shrink the shape, leave the area across an edge and jump, sometimes
  // an Esc or an undo in the middle, then the release.
  std::vector<TEvent> RandomDrags(std::mt19937& rng, int length) {
    std::vector<TEvent> events;
    const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    while (static_cast<int>(events.size()) < length) {
      events.push_back({Ev::ToolKey, below(4)});
      if (below(2) == 0) events.push_back({Ev::PenKey, below(4)});
      TPos at{below(801), below(601)};
      const TPos press = at;
      events.push_back({Ev::Press, at.x, at.y});
      for (int moves = 2 + below(12); moves > 0; --moves) {
        const int kind = below(10);
        if (kind < 4) {
          at.x += (at.x >= press.x ? 1 : -1) * below(60);
          at.y += (at.y >= press.y ? 1 : -1) * below(60);
        } else if (kind < 7) {
          at.x = press.x + (at.x - press.x) * below(4) / 4;
          at.y = press.y + (at.y - press.y) * below(4) / 4;
        } else if (kind < 9) {
          if (below(2) == 0) {
            at.x = below(2) == 0 ? -1 - below(100) : 801 + below(100);
          } else {
            at.y = below(2) == 0 ? -1 - below(100) : 601 + below(100);
          }
        } else {
          at = {below(801), below(601)};
        }
        events.push_back({Ev::Move, at.x, at.y});
        if (below(25) == 0) events.push_back({below(2) == 0 ? Ev::Esc : Ev::Undo});
      }
      events.push_back({Ev::Release, at.x, at.y});
      if (below(6) == 0) events.push_back({Ev::Undo});
      if (below(12) == 0) events.push_back({Ev::Redo});
    }
    return events;
  }

  // A random session of the kind make() builds, checked event by event; a
  // failing one is shrunk and reported with every event needed to repeat it.
  template <class Make>
  void CheckSession(Make make) {
    const int flag = GTEST_FLAG_GET(random_seed);
    const std::uint32_t seed = flag != 0 ? static_cast<std::uint32_t>(flag) : 20261224u;
    std::mt19937 rng(seed);
    const std::vector<TEvent> events = make(rng);
    const TOutcome outcome = RunSession(events);
    if (outcome.fault.empty()) return;
    const std::vector<TEvent> shrunk = ShrunkSession(events, outcome.at, [&](const std::vector<TEvent>& fewer) {
      return Makeable(fewer) && !RunSession(fewer).fault.empty();
    });
    ADD_FAILURE() << "seed " << seed << ": " << outcome.fault << "\n  after event " << outcome.at << " of "
                  << Spelled(events) << "\n  shrunk: " << Spelled(shrunk)
                  << "\n  which fails with: " << RunSession(shrunk).fault;
  }
};

TEST_F(SeamSessionTest, EveryEventKeepsTheWindowsSeamsWhole) {
  CheckSession([&](std::mt19937& rng) { return RandomSession(rng, 150); });
}

TEST_F(SeamSessionTest, DragsKeepTheWindowsSeamsWhole) {
  CheckSession([&](std::mt19937& rng) { return RandomDrags(rng, 150); });
}

}  // namespace
