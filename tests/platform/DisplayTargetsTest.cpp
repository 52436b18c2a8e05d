// The line the program prints when no display can be opened: which platforms
// the toolkit tries for each start environment, and how each is named.
#include <gtest/gtest.h>

#include "DisplayTargets.h"

namespace {

bool OnlyX(const std::string& name) { return name == "xcb"; }
bool XAndWayland(const std::string& name) { return name == "xcb" || name == "wayland"; }

struct StartCase {
  const char* what;
  TStartEnvironment env;  // QT_QPA_PLATFORM, XDG_SESSION_TYPE, DISPLAY, WAYLAND_DISPLAY
  TPlatformInstalled installed;
  const char* line;
};

// Names the case in CTest's list by what it is rather than by the bytes of the value.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.what; }

const StartCase StartCases[] = {
    {"nothing set", {"", "", "", ""}, XAndWayland, "needs a display; DISPLAY is not set"},
    {"an X display", {"", "", ":119", ""}, XAndWayland, "cannot open display :119"},
    {"the X platform named, no options", {"xcb", "", ":119", ""}, XAndWayland, "cannot open display :119"},
    {"the X platform with options", {"xcb:nograb", "", ":119.7", ""}, XAndWayland, "cannot open display :119.7"},
    {"the X platform named, DISPLAY unset", {"xcb", "", "", ""}, XAndWayland, "needs a display; DISPLAY is not set"},
    {"a Wayland display, then X", {"", "", "", "dead"}, XAndWayland,
     "cannot open Wayland display dead, nor an X display (DISPLAY is not set)"},
    {"a Wayland display, then an X display", {"", "", ":119", "dead"}, XAndWayland,
     "cannot open Wayland display dead, nor display :119"},
    {"a Wayland session names no socket", {"", "wayland", "", ""}, XAndWayland,
     "cannot open Wayland display wayland-0, nor an X display (DISPLAY is not set)"},
    {"a Wayland session without the plugin", {"", "wayland", ":119", "wayland-1"}, OnlyX,
     "cannot open Wayland display wayland-1 (the toolkit's Wayland plugin is not installed), nor display :119"},
    {"an X session keeps to X", {"", "x11", ":119", "wayland-1"}, XAndWayland, "cannot open display :119"},
    {"Wayland named with its fallback", {"wayland;xcb", "", ":119", "w"}, XAndWayland,
     "cannot open Wayland display w, nor display :119"},
    {"a platform that does not exist", {"bogus", "", ":0", ""}, XAndWayland,
     "cannot open platform bogus (there is no such platform)"},
    {"an installed platform that failed", {"xcb;wayland;offscreen", "", "", ""}, [](const std::string&) { return true; },
     "cannot open an X display (DISPLAY is not set), nor Wayland display wayland-0, nor platform offscreen"},
    {"a list of no names", {";", "", ":0", ""}, XAndWayland,
     "cannot open a display (QT_QPA_PLATFORM names no platform)"},
};

class UnopenedDisplay : public ::testing::TestWithParam<StartCase> {};

TEST_P(UnopenedDisplay, NamesWhatTheToolkitTried) {
  const StartCase& c = GetParam();
  EXPECT_EQ(UnopenedDisplayText(c.env, c.installed), c.line) << c.what;
}

INSTANTIATE_TEST_SUITE_P(StartEnvironments, UnopenedDisplay, ::testing::ValuesIn(StartCases));

bool Every(const std::string&) { return true; }

// A platform that ends the start itself (one that finds no device, or opens
// and finds no screen) leaves the platforms after it untried: the line names
// only those the toolkit got to.
struct TriedCase {
  const char* what;
  TStartEnvironment env;
  std::size_t tried;
  const char* line;
};

const TriedCase TriedCases[] = {
    {"the first of two ends the start", {"eglfs;xcb", "", ":119", ""}, 1, "cannot open platform eglfs"},
    {"the second of three ends it", {"wayland;eglfs;xcb", "", ":119", "w"}, 2,
     "cannot open Wayland display w, nor platform eglfs"},
    {"all were tried", {"eglfs;xcb", "", ":119", ""}, 2, "cannot open platform eglfs, nor display :119"},
    {"a count beyond the list names them all", {"eglfs;xcb", "", ":119", ""}, 5,
     "cannot open platform eglfs, nor display :119"},
    {"the one platform, no screen on it", {"linuxfb", "", ":119", ""}, 1, "cannot open platform linuxfb"},
    {"a Wayland session whose own plugin gave up", {"", "wayland", ":119", "dead"}, 1,
     "cannot open Wayland display dead"},
    {"the X server alone, DISPLAY unset", {"", "", "", ""}, 1, "needs a display; DISPLAY is not set"},
};

TEST(UnopenedDisplayTried, NamesOnlyThePlatformsTheToolkitGotTo) {
  for (const TriedCase& c : TriedCases)
    EXPECT_EQ(UnopenedDisplayText(c.env, Every, c.tried), c.line) << c.what;
}

// The keys come from the plugins themselves: the X one is installed with the
// toolkit's base, a made-up one nowhere.
TEST(PlatformInstalled, FindsTheToolkitsOwnPlugins) {
  EXPECT_TRUE(PlatformInstalled("xcb"));
  EXPECT_TRUE(PlatformInstalled("offscreen"));
  EXPECT_FALSE(PlatformInstalled("bogus"));
}

}  // namespace
