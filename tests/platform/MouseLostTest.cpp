// The paint box hears once, before any further event, that the release of a
// held button will not come: when it is hidden, or when an event says the
// button is up although its release never arrived.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>

#include "ControlHost.h"
#include "TPaintBox.h"

namespace {

// Plays short sequences of mouse events and hides against a TPaintBox and compares the log its
// handlers write. Each Step is a function without captures that acts on the fixture, so a case is
// a plain list of steps with the log expected from them. Send() builds the events by hand, which
// allows sequences a real pointer rarely gives, such as a button that is up without its release
// having arrived. Every case runs on a new fixture, with the window shown before the first step.
struct LostFixture {
  ControlHost host;
  // Built inside the host's parent widget, so the host must be declared first.
  TPaintBox box{host.Parent()};
  std::vector<std::string> log;

  LostFixture() {
    box.SetBounds(10, 20, 100, 80);
    box.OnMouseDown = [this](TMouseButton b, TShiftState, int, int) { log.push_back(std::string("down ") + Name(b)); };
    box.OnMouseMove = [this](TShiftState, int, int) { log.push_back("move"); };
    box.OnMouseUp = [this](TMouseButton b, TShiftState, int, int) { log.push_back(std::string("up ") + Name(b)); };
    box.OnMouseLost = [this] { log.push_back("lost"); };
  }
  static const char* Name(TMouseButton b) { return b == TMouseButton::mbLeft ? "L" : b == TMouseButton::mbRight ? "R" : "?"; }

  // An event as the toolkit delivers it: the button that changed and those down after it.
  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons down) {
    // One position, inside the box, serves all events: the handlers ignore coordinates and only
    // the buttons vary.
    const QPointF at(30, 40);
    QMouseEvent event(type, at, box.mapToGlobal(at), button, down, Qt::NoModifier);
    // Delivered straight to the box, so a release reaches it even while it is hidden; the handlers
    // have run when this returns.
    QApplication::sendEvent(&box, &event);
  }
};

using Step = void (*)(LostFixture&);

const Step PressLeft = [](LostFixture& f) { f.Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton); };
const Step MoveLeftHeld = [](LostFixture& f) { f.Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton); };
const Step MoveNoneHeld = [](LostFixture& f) { f.Send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton); };
const Step ReleaseLeft = [](LostFixture& f) { f.Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton); };
const Step PressRightLeftHeld = [](LostFixture& f) {
  f.Send(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
};
// The left button is missing from those held, which after PressLeft is the sign that its release
// was lost.
const Step PressRightAlone = [](LostFixture& f) { f.Send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton); };
const Step ReleaseRightLeftHeld = [](LostFixture& f) {
  f.Send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton);
};
const Step ReleaseRightAlone = [](LostFixture& f) { f.Send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton); };
const Step HideBox = [](LostFixture& f) { f.box.hide(); };
const Step ShowBox = [](LostFixture& f) { f.box.show(); };
// Hides the parent instead of the box, which Qt then hides along with it.
const Step HideWindow = [](LostFixture& f) { f.host.Parent()->hide(); };

struct LostCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> log;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the case.
void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

// "lost" comes before the event that revealed it, and once per lost hold. In
// AMoveSayingTheButtonIsUp the first move with no button logs "lost" then "move", the second only
// "move". A release that turns up late is still passed on as "up L".
const LostCase LostCases[] = {
    {"AnOrdinaryDrag", {PressLeft, MoveLeftHeld, ReleaseLeft}, {"down L", "move", "up L"}},
    {"MovesWithNoButtonOutsideADrag", {MoveNoneHeld, PressLeft, ReleaseLeft, MoveNoneHeld},
     {"move", "down L", "up L", "move"}},
    {"ASecondButtonDuringADrag", {PressLeft, PressRightLeftHeld, ReleaseRightLeftHeld, ReleaseLeft},
     {"down L", "down R", "up R", "up L"}},
    {"TheBoxHiddenDuringADrag", {PressLeft, MoveLeftHeld, HideBox, ShowBox, ReleaseLeft},
     {"down L", "move", "lost", "up L"}},
    {"TheWindowHiddenDuringADrag", {PressLeft, HideWindow, ReleaseLeft}, {"down L", "lost", "up L"}},
    {"TheBoxHiddenWithNoButtonHeld", {PressLeft, ReleaseLeft, HideBox}, {"down L", "up L"}},
    {"AMoveSayingTheButtonIsUp", {PressLeft, MoveLeftHeld, MoveNoneHeld, MoveNoneHeld, ReleaseLeft},
     {"down L", "move", "lost", "move", "move", "up L"}},
    {"APressOfAnotherButtonWithTheFirstUp", {PressLeft, PressRightAlone, ReleaseRightAlone},
     {"down L", "lost", "down R", "up R"}},
    {"TheSecondButtonsReleaseWithTheFirstUp", {PressLeft, PressRightLeftHeld, ReleaseRightAlone},
     {"down L", "down R", "lost", "up R"}},
};

class MouseLostTest : public ::testing::TestWithParam<LostCase> {};

TEST_P(MouseLostTest, ComesOnceWhenTheReleaseCannotArrive) {
  LostFixture f;
  // Qt sends a hide event only to a widget that was visible, so the hiding steps need the window
  // shown first.
  f.host.Show();
  for (const Step step : GetParam().steps) step(f);
  // The whole log is compared, so a second "lost", or one in the wrong place, fails too.
  EXPECT_EQ(f.log, GetParam().log);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PaintBox, MouseLostTest, ::testing::ValuesIn(LostCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
