// The keys that move the focus within a control and press its focused part:
// only the arrows, Space and both Enters, with no modifier but the keypad's.
#include <optional>

#include <gtest/gtest.h>
#include <QKeyEvent>

#include "KeyInput.h"

namespace {

// Builds a key press for each row of a table and checks what NavigationKeyOf() reads from it. A
// row pairs a Qt key and its modifiers with the expected navigation key, or with nullopt where the
// press must be left for other uses.
struct NavigationCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::optional<TNavigationKey> read;
};

void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.name; }

// The keypad flag is accepted because Qt sets it to tell where a key sits, not that a modifier is
// held. Shift, Ctrl, Alt and Meta are each tried with a key that is read when pressed alone, so
// the modifier is what turns the result into nullopt.
const NavigationCase NavigationCases[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier, TNavigationKey::nkLeft},
    {"Right", Qt::Key_Right, Qt::NoModifier, TNavigationKey::nkRight},
    {"Up", Qt::Key_Up, Qt::NoModifier, TNavigationKey::nkUp},
    {"Down", Qt::Key_Down, Qt::NoModifier, TNavigationKey::nkDown},
    {"KeypadDown", Qt::Key_Down, Qt::KeypadModifier, TNavigationKey::nkDown},
    {"Space", Qt::Key_Space, Qt::NoModifier, TNavigationKey::nkPress},
    {"Return", Qt::Key_Return, Qt::NoModifier, TNavigationKey::nkPress},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, TNavigationKey::nkPress},
    {"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, std::nullopt},
    {"CtrlSpace", Qt::Key_Space, Qt::ControlModifier, std::nullopt},
    {"AltReturn", Qt::Key_Return, Qt::AltModifier, std::nullopt},
    {"MetaUp", Qt::Key_Up, Qt::MetaModifier, std::nullopt},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, std::nullopt},
    {"Letter", Qt::Key_F, Qt::NoModifier, std::nullopt},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, std::nullopt},
};

class NavigationKeys : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationKeys, ReadOnlyWithoutModifiers) {
  const NavigationCase& c = GetParam();
  const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
  // Compares optionals: an empty one equals only another empty one, so a wrongly read key fails
  // the nullopt rows.
  EXPECT_EQ(NavigationKeyOf(event), c.read);
}

INSTANTIATE_TEST_SUITE_P(Input, NavigationKeys, ::testing::ValuesIn(NavigationCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
