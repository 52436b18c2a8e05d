// Qt's key and mouse events read into the controls' words: the modifier keys
// the same way for both, the buttons held only for mouse events.
#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QMouseEvent>

#include "KeyInput.h"
#include "MouseInput.h"

namespace {

struct ModifierCase {
  const char* name;
  Qt::KeyboardModifiers keys;
  TShiftState shift;
};

void PrintTo(const ModifierCase& c, std::ostream* os) { *os << c.name; }

// The system key and the keypad flag have no word of their own.
const ModifierCase ModifierCases[] = {
    {"None", Qt::NoModifier, 0},
    {"Shift", Qt::ShiftModifier, ssShift},
    {"Alt", Qt::AltModifier, ssAlt},
    {"Ctrl", Qt::ControlModifier, ssCtrl},
    {"CtrlShift", Qt::ControlModifier | Qt::ShiftModifier, ssCtrl | ssShift},
    {"AllThree", Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, ssShift | ssAlt | ssCtrl},
    {"Meta", Qt::MetaModifier, 0},
    {"Keypad", Qt::KeypadModifier, 0},
    {"MetaAlt", Qt::MetaModifier | Qt::AltModifier, ssAlt},
};

class ModifierMapping : public ::testing::TestWithParam<ModifierCase> {};

TEST_P(ModifierMapping, KeyAndMouseEventsReadTheModifiersAlike) {
  const ModifierCase& c = GetParam();
  const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, c.keys);
  EXPECT_EQ(ShiftOf(key), c.shift);
  const QPointF at(4, 5);
  const QMouseEvent move(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::NoButton, c.keys);
  EXPECT_EQ(ShiftOf(move), c.shift);
  const QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton,
                          c.keys);
  EXPECT_EQ(ShiftOf(press), c.shift | ssLeft | ssMiddle);
}

INSTANTIATE_TEST_SUITE_P(Input, ModifierMapping, ::testing::ValuesIn(ModifierCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Side buttons are held too, but have no word; right is ssRight.
TEST(MouseInput, HeldButtonsBeyondTheThreeAreNotNamed) {
  const QPointF at(0, 0);
  const QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::RightButton,
                          Qt::RightButton | Qt::BackButton | Qt::ForwardButton, Qt::NoModifier);
  EXPECT_EQ(ShiftOf(press), TShiftState{ssRight});
}

}  // namespace
