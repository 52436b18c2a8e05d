#include "TApplication.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <cstdlib>

#include "DestroyedWindows.h"

namespace {

const char* const NotSetText = "needs a display; DISPLAY is not set";

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The toolkit takes the X server unless told otherwise or on a Wayland desktop.
bool UsesX() {
  if (IsSet("QT_QPA_PLATFORM")) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.left(platform.indexOf(':')) == "xcb";
  }
  return !IsSet("WAYLAND_DISPLAY");
}

// Opens and closes a connection of our own before the toolkit makes its one.
bool XDisplayOpens() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool opened = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return opened;
}

}  // namespace

std::string TApplication::DisplayProblem() {
  if (!UsesX()) return {};
  if (!IsSet("DISPLAY")) return NotSetText;
  if (!XDisplayOpens()) return std::string("cannot open display ") + std::getenv("DISPLAY");
  return {};
}

TApplication::TApplication(int& argc, char** argv) {
  // One logical pixel is one device pixel, whatever the screen reports.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  app_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tintwell"));
  // The menu entry's name, tintwell.desktop: compositors and task switchers
  // match the window to the entry and take its icon by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("tintwell"));
  windowsGone_ = CloseDestroyedWindows();
  app_->installNativeEventFilter(windowsGone_.get());
}

TApplication::~TApplication() {
  app_->removeNativeEventFilter(windowsGone_.get());
}

int TApplication::Run() { return app_->exec(); }
