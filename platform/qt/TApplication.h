#pragma once
// The application object and its event loop. The window works in device
// pixels: no scaling for the screen's dpi.
#include <memory>
#include <string>

class QApplication;
class QAbstractNativeEventFilter;

class TApplication {
 public:
  // Why no window can be opened, in a few words ("needs a display; DISPLAY is
  // not set", "cannot open display :99"); empty when one can. The X server is
  // tried here, since the toolkit aborts the program when it cannot reach it.
  static std::string DisplayProblem();

  TApplication(int& argc, char** argv);
  ~TApplication();

  // Runs the event loop until the last window is closed; returns the exit code.
  int Run();

 private:
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QAbstractNativeEventFilter> windowsGone_;
};
