#include "TApplication.h"

#include <string>
#include <thread>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <fontconfig/fontconfig.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>

#include "DestroyedWindows.h"
#include "DisplayTargets.h"
#include "StandardStreams.h"
#include "StartMessages.h"

namespace {

// The calling thread gives way to every other. Linux gives each thread its own
// nice value; elsewhere the thread keeps the process's.
void YieldToOtherThreads() {
#if defined(__linux__)
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

}  // namespace

TApplication::TApplication(const char* programName, const std::function<void()>& alongside)
    : argv_{const_cast<char*>(programName), nullptr} {
  GuardStandardStreams();
  // One logical pixel is one device pixel, whatever the screen reports.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  // On X the toolkit hands the server the window's changed pixels through
  // shared memory, and before it paints again where the server may still be
  // reading it waits for the server: a round trip, which every move of a
  // rubber band paid, since each repaints where the last one did. Sent inside
  // the requests, a move's few tens of kilobytes cost less than the wait. The
  // switch is read as the display opens; a value the user set is kept, and
  // ours is taken back after, so that programs started from here do not
  // inherit it. Other platforms ignore it.
  const bool imagesInRequests = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (imagesInRequests) qputenv("QT_XCB_NO_MITSHM", "1");
  // Fontconfig reads and parses its configuration files on first use, the
  // labels' first measure: a few milliseconds, loaded here on a thread while
  // the toolkit starts (fontconfig may be started from any thread, and the
  // toolkit's first call then finds it loaded). The thread is done before
  // anything else happens: fontconfig reads the environment as it loads, and
  // where no session bus is set the accessibility bridge's connection forks
  // to run dbus-launch, and a child forked while another thread allocates can
  // hang before it runs it (it did under the sanitizers' allocator).
  // The work `alongside` is short and goes first, at the usual priority; the
  // parsing then runs at the lowest: it has time to spare, and where the cores
  // are few (the display server runs beside the toolkit) it took the
  // toolkit's time, as a second thread of the usual priority did.
  std::thread aside([&alongside] {
    if (alongside) alongside();
    YieldToOtherThreads();
    FcInit();
  });
  {
    THeldStartMessages held([programName](std::size_t tried) {
      return std::string(programName) + ": " + UnopenedDisplayText(CurrentStartEnvironment(), PlatformInstalled, tried);
    });
    app_ = std::make_unique<QApplication>(argc_, argv_);
    aside.join();
    if (imagesInRequests) qunsetenv("QT_XCB_NO_MITSHM");
    // A platform that starts without a screen (linuxfb with no framebuffer)
    // would abort at the first window.
    if (QGuiApplication::screens().isEmpty()) held.Fail();
  }
  QApplication::setApplicationName(QStringLiteral("Tintwell"));
  // The menu entry's name, tintwell.desktop: compositors and task switchers
  // match the window to the entry and take its icon by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("tintwell"));
  windowsGone_ = DestroyedWindowFilter();
  app_->installNativeEventFilter(windowsGone_.get());
}

TApplication::~TApplication() {
  app_->removeNativeEventFilter(windowsGone_.get());
}

int TApplication::Run() { return app_->exec(); }
