// Random sessions on the real window: pointer events on the drawing area, the
// keys (undo, redo, Esc, the palette keys), the clear button and palette
// clicks, as Qt events. After every event: the drawing area shows WorkMap;
// outside a drag WorkMap is the picture; only a release, a fill, the clear
// button or a full chain changes the picture, as one step; undo and redo give
// back exactly the pictures of the steps, word for word with levels.
#include <QTest>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PaletteInput.h"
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

class SeamSessionTest : public WindowTest {
 protected:
  // Runs one event as the user makes it; the first fault seen, or "".
  std::string Run(const TEvent& e) {
    const std::size_t messagesBefore = messages.size();
    bool mayChange = false;
    const TPos at{e.x, e.y};
    switch (e.kind) {
      case Ev::Press:
        Press(at);
        held_ = true;
        if (toolNr <= 3) dragging_ = true;
        mayChange = toolNr == 4;
        break;
      case Ev::Move: Move(at); break;
      case Ev::Release:
        Release(at);
        held_ = false;
        mayChange = toolNr <= 3 && dragging_;
        if (toolNr <= 3) dragging_ = false;
        break;
      case Ev::Undo:
      case Ev::Redo: {
        QTest::keyClick(form.get(), e.kind == Ev::Undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        if (dragging_) {
          dragging_ = false;
        } else if (e.kind == Ev::Undo && at_ > 0) {
          --at_;
        } else if (e.kind == Ev::Redo && at_ + 1 < steps_.size()) {
          ++at_;
        }
        break;
      }
      case Ev::Esc:
        QTest::keyClick(form.get(), Qt::Key_Escape);
        dragging_ = false;
        break;
      case Ev::Clear:
        QTest::mouseClick(&form->clearBtn, Qt::LeftButton);
        mayChange = true;
        break;
      case Ev::ToolKey: QTest::keyClick(form.get(), "LERPF"[e.x]); break;
      case Ev::PenKey: QTest::keyClick(form.get(), static_cast<char>('1' + e.x)); break;
      case Ev::Pattern: ClickButton(form->fillselector, static_cast<std::uint8_t>(e.x)); break;
      case Ev::Colour:
        QTest::mouseClick(&form->colorpicker, Qt::LeftButton, Qt::NoModifier, QPoint(2 + 15 * e.x + 7, 2 + 15 * e.y + 7));
        break;
    }
    if (messages.size() != messagesBefore) {
      dragging_ = false;
      mayChange = true;
    }
    const Words now = WordsOf(form->PictureMap());
    if (const ::testing::AssertionResult same = SamePixels(form->PictureMap(), steps_[at_]); !same) {
      if (!mayChange || e.kind == Ev::Undo || e.kind == Ev::Redo)
        return std::string("the picture is not the one expected: ") + same.message();
      steps_.resize(at_ + 1);
      steps_.push_back(now);
      ++at_;
    }
    if (dragging_ != DragInProgress()) return dragging_ ? "no drag where one was expected" : "a drag left over";
    if (form->History().UndoSteps() != at_) return "the history's undo steps are not the oracle's";
    if (const ::testing::AssertionResult same = SameImage(Screen(), ToImage(form->WorkMap())); !same)
      return std::string("the drawing area does not show WorkMap: ") + same.message();
    if (dragging_) return "";
    if (const ::testing::AssertionResult same = SamePixels(form->WorkMap(), now); !same)
      return std::string("outside a drag WorkMap is not the picture: ") + same.message();
    return "";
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

  std::vector<Words> steps_;
  std::size_t at_ = 0;
  bool dragging_ = false;
  bool held_ = false;
};

TEST_F(SeamSessionTest, EveryEventKeepsTheWindowsSeamsWhole) {
  const int flag = GTEST_FLAG_GET(random_seed);
  const std::uint32_t seed = flag != 0 ? static_cast<std::uint32_t>(flag) : 20261224u;
  std::mt19937 rng(seed);
  const std::vector<TEvent> events = RandomSession(rng, 150);
  steps_ = {WordsOf(form->PictureMap())};
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string fault = Run(events[i]);
    ASSERT_EQ(fault, "") << "seed " << seed << ", after event " << i << " of " << Spelled(events);
  }
}

}  // namespace
