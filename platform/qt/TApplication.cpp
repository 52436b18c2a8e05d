#include "TApplication.h"

#include <future>
#include <string>
#include <thread>

#include <fontconfig/fontconfig.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>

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
  // The labels' first measure needs fontconfig's configuration (its files read
  // and parsed) and the toolkit's list of the installed fonts, made from
  // fontconfig's: about 9 ms of waiting there when made on first use. Both are
  // made once for the process, from any thread (the list under the toolkit's
  // own lock, once the toolkit is up), so a thread makes them while the
  // toolkit starts and the controls are made; the first measure finds them
  // made. The thread slows the toolkit's own start by a few milliseconds (it
  // maps and relocates its libraries meanwhile), less than the wait it takes
  // away. The fonts themselves are loaded where they are measured: the
  // toolkit keeps loaded fonts per thread. Fontconfig reads the environment
  // as it loads, outside the toolkit's lock on it, so the environment is
  // changed only before the thread starts or once fontconfig has loaded.
  std::promise<void> fontconfigLoaded;
  std::future<void> loaded = fontconfigLoaded.get_future();
  std::promise<void> toolkitStarted;
  fontList_ = std::thread([loaded = std::move(fontconfigLoaded), started = toolkitStarted.get_future()]() mutable {
    FcInit();
    loaded.set_value();
    started.wait();
    QFontDatabase::families();
  });
  {
    THeldStartMessages held([programName](std::size_t tried) {
      return std::string(programName) + ": " + UnopenedDisplayText(CurrentStartEnvironment(), PlatformInstalled, tried);
    });
    app_ = std::make_unique<QApplication>(argc_, argv_);
    loaded.wait();
    if (imagesInRequests) qunsetenv("QT_XCB_NO_MITSHM");
    // A platform that starts without a screen (linuxfb with no framebuffer)
    // would abort at the first window.
    if (QGuiApplication::screens().isEmpty()) held.Fail();
  }
  // The accessibility bridge connects to the session bus when the first
  // control is named, and waits there for the bus (where no address is set,
  // for dbus-launch to find or start one); connected here, the bridge finds
  // the connection made or nearly. Started before the toolkit, this thread
  // would slow the toolkit's start more than it gains.
  sessionBus_ = std::thread([] { QDBusConnection::sessionBus(); });
  toolkitStarted.set_value();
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
  if (fontList_.joinable()) fontList_.join();
}

int TApplication::Run() { return app_->exec(); }
