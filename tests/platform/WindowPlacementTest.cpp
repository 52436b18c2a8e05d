// Where the main window opens: centred where it fits, its top-left corner on
// the screen's available area where it does not.
#include <string>

#include <gtest/gtest.h>

#include "WindowPlacement.h"

void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace {

struct PlacementCase {
  const char* name;
  QRect available;
  QPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// The main window with its frame.
const QSize OuterSize(917, 808);

const PlacementCase PlacementCases[] = {
    // Room enough: centred, as it has always been.
    {"Screen1280x1024", {0, 0, 1280, 1024}, {181, 107}},
    {"Screen1920x1080", {0, 0, 1920, 1080}, {501, 135}},
    {"ExactFit", {0, 0, 917, 808}, {0, 0}},
    {"SecondScreenToTheRight", {1920, 0, 1280, 1024}, {2101, 107}},
    // Too low: centred across, top edge at the top of the area.
    {"Laptop1366x768", {0, 0, 1366, 768}, {224, 0}},
    {"Laptop1366x768BelowAPanel", {0, 27, 1366, 741}, {224, 27}},
    // Too small both ways: the corner at the area's corner.
    {"Screen800x600", {0, 0, 800, 600}, {0, 0}},
    {"Screen800x600BesideADock", {48, 0, 752, 600}, {48, 0}},
    {"SecondScreen800x600BelowAnother", {0, 1024, 800, 600}, {0, 1024}},
    // Too narrow only: centred downwards, left edge at the left of the area.
    {"NarrowPortrait", {0, 0, 768, 1366}, {0, 278}},
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, KeepsTheTitleBarOnTheScreen) {
  const PlacementCase& c = GetParam();
  const QPoint at = CentredPlacement(OuterSize, c.available);
  EXPECT_EQ(at, c.expected);
  EXPECT_TRUE(c.available.contains(at)) << "the top-left corner lies outside the available area";
}

INSTANTIATE_TEST_SUITE_P(Window, WindowPlacementTest, ::testing::ValuesIn(PlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
