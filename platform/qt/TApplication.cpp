#include "TApplication.h"

#include <string>
#include <thread>

#include <fontconfig/fontconfig.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDBusConnection>

#include "DestroyedWindows.h"
#include "DisplayTargets.h"
#include "StandardStreams.h"
#include "StartMessages.h"

TApplication::TApplication(const char* programName) : argv_{const_cast<char*>(programName), nullptr} {
  GuardStandardStreams();
  // One logical pixel is one device pixel, whatever the screen reports.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  {
    THeldStartMessages held([programName](std::size_t tried) {
      return std::string(programName) + ": " + UnopenedDisplayText(CurrentStartEnvironment(), PlatformInstalled, tried);
    });
    // On X the toolkit hands the server the window's changed pixels through
    // shared memory, and before it paints again where the server may still
    // be reading it waits for the server: a round trip, which every move of
    // a rubber band paid, since each repaints where the last one did. Sent
    // inside the requests, a move's few tens of kilobytes cost less than the
    // wait. The switch is read as the display opens; a value the user set is
    // kept, and ours is taken back after, so that programs started from here
    // do not inherit it. Other platforms ignore it.
    const bool imagesInRequests = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (imagesInRequests) qputenv("QT_XCB_NO_MITSHM", "1");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    if (imagesInRequests) qunsetenv("QT_XCB_NO_MITSHM");
    // A platform that starts without a screen (linuxfb with no framebuffer)
    // would abort at the first window.
    if (QGuiApplication::screens().isEmpty()) held.Fail();
  }
  // Two waits of the start run on threads while the window is made. The
  // accessibility bridge connects to the session bus when the first control
  // is named, and waits there for the bus (where no address is set, for
  // dbus-launch to find or start one); connected here, the bridge finds the
  // connection made or nearly. Fontconfig reads and parses its configuration
  // files on first use, the labels' first measure; fontconfig may be started
  // from any thread, and the toolkit's own first call then finds the
  // configuration loaded. Both start only now: beside the toolkit's own start
  // they would slow it (it maps and relocates its libraries meanwhile) by more
  // than they gain.
  sessionBus_ = std::thread([] { QDBusConnection::sessionBus(); });
  fontConfig_ = std::thread([] { FcInit(); });
  QApplication::setApplicationName(QStringLiteral("Tintwell"));
  // The menu entry's name, tintwell.desktop: compositors and task switchers
  // match the window to the entry and take its icon by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("tintwell"));
  windowsGone_ = DestroyedWindowFilter();
  app_->installNativeEventFilter(windowsGone_.get());
}

TApplication::~TApplication() {
  app_->removeNativeEventFilter(windowsGone_.get());
  if (sessionBus_.joinable()) sessionBus_.join();
  if (fontConfig_.joinable()) fontConfig_.join();
}

int TApplication::Run() { return app_->exec(); }
