// Project1: the program entry. Opens the main window and runs the event loop
// until it is closed.
#include <cstdio>
#include <string>

#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char** argv) {
  if (const std::string problem = TApplication::DisplayProblem(); !problem.empty()) {
    std::fprintf(stderr, "tintwell: %s\n", problem.c_str());
    return 1;
  }
  TApplication application(argc, argv);
  TForm1 Form1;
  Form1.ShowCentred();
  return application.Run();
}
