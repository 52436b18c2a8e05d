#pragma once
// The application object and its event loop. The window works in device
// pixels: no scaling for the screen's dpi.
#include <memory>

class QApplication;

class TApplication {
 public:
  // Whether there is a display to open a window on.
  static bool DisplayAvailable();

  TApplication(int& argc, char** argv);
  ~TApplication();

  // Runs the event loop until the last window is closed; returns the exit code.
  int Run();

 private:
  std::unique_ptr<QApplication> app_;
};
