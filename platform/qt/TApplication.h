#pragma once
// The application object and its event loop. The window works in device
// pixels: no scaling for the screen's dpi.
#include <functional>
#include <memory>

class QApplication;
class QAbstractNativeEventFilter;

class TApplication {
 public:
  // Starts the toolkit for the program of this name. No command-line
  // argument reaches the toolkit: the program takes none. When no display can
  // be opened, it prints "<name>: <why>" in one line ("needs a display;
  // DISPLAY is not set", "cannot open display :99", ...) and exits with
  // status 1 instead of letting the toolkit abort. `alongside`, if given, is
  // work that needs no toolkit: it runs on a thread beside the toolkit's start
  // and is over before the constructor returns.
  explicit TApplication(const char* programName, const std::function<void()>& alongside = {});
  ~TApplication();

  // Runs the event loop until the last window is closed; returns the exit code.
  int Run();

 private:
  // The toolkit keeps a reference to the argument count and the vector.
  int argc_ = 1;
  char* argv_[2];
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QAbstractNativeEventFilter> windowsGone_;
};
