// The drawing area does not look at which button went down: every button
// draws, side buttons included.
#include <string>

#include "WindowFixture.h"

namespace {

struct ButtonCase {
  const char* name;
  Qt::MouseButton button;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the button's name in
// failure output instead of the bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

const ButtonCase ButtonCases[] = {
    {"Left", Qt::LeftButton},   {"Right", Qt::RightButton},      {"Middle", Qt::MiddleButton},
    {"Back", Qt::ExtraButton1}, {"Forward", Qt::ExtraButton2}, {"Extra3", Qt::ExtraButton3},
};

}  // namespace

// WindowTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PointerButtonTest : public WindowTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PointerButtonTest, DrawsALineOnTheDrawingArea) {
  const Qt::MouseButton button = GetParam().button;
  // Set here and not before the fixture's SetUp, because opening the window puts the tools'
  // program-wide values back to their start.
  toolNr = 0;
  drawColor = Ink;

  QWidget* area = &form->PaintBox1;
  QTest::mouseMove(area, QPoint(100, 100));
  QTest::mousePress(area, button, Qt::NoModifier, QPoint(100, 100));
  EXPECT_EQ(dragState, dsPressed) << "the press reached the tool";
  // The line ends at the last move, so the pointer has to reach (200, 150) before the release
  // there.
  QTest::mouseMove(area, QPoint(200, 150));
  QTest::mouseRelease(area, button, Qt::NoModifier, QPoint(200, 150));
  EXPECT_EQ(dragState, dsIdle);
  EXPECT_EQ(mouseAction, maRelease) << "the release reached the tool";
  EXPECT_TRUE(SamePixels(form->PictureMap(), ExpectedShape(0, {100, 100}, {200, 150})));
}

INSTANTIATE_TEST_SUITE_P(Window, PointerButtonTest, ::testing::ValuesIn(ButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });
