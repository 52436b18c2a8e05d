// Project1: the program entry. Opens the main window and runs the event loop
// until it is closed.
#include <cstdio>

#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char** argv) {
  if (!TApplication::DisplayAvailable()) {
    std::fprintf(stderr, "tintwell: needs a display; DISPLAY is not set\n");
    return 1;
  }
  TApplication application(argc, argv);
  TForm1 Form1;
  Form1.ShowCentred();
  return application.Run();
}
