#pragma once
// What the toolkit will try to open the window on, named for a person. The
// toolkit aborts the program when none of its platforms starts; the window
// says instead, in one line, which displays it could not open.
#include <cstddef>
#include <string>
#include <vector>

// The start environment as far as the toolkit's choice of platform goes.
struct TStartEnvironment {
  std::string qpaPlatform;     // QT_QPA_PLATFORM: a ';' list of names, each with optional ":options"
  std::string sessionType;     // XDG_SESSION_TYPE
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
};

TStartEnvironment CurrentStartEnvironment();

// The platform names the toolkit tries, in its order: QT_QPA_PLATFORM's when
// it is set; otherwise the Wayland one first in a Wayland session (the X
// server as its fallback), or the X server alone.
std::vector<std::string> PlatformsTried(const TStartEnvironment& env);

// Whether a platform of this name is installed: the keys of the toolkit's
// platform plugins.
using TPlatformInstalled = bool (*)(const std::string& name);
bool PlatformInstalled(const std::string& name);

// "cannot open display :1", "cannot open Wayland display wayland-0, nor
// display :1", ...; "needs a display; DISPLAY is not set" where only the X
// server is tried and DISPLAY names none. Names the first `tried` platforms of
// PlatformsTried(env), those the toolkit got to before it gave up: one that
// ends the start itself (a platform that finds no device) leaves the rest
// untried.
std::string UnopenedDisplayText(const TStartEnvironment& env, TPlatformInstalled installed,
                                std::size_t tried = static_cast<std::size_t>(-1));
