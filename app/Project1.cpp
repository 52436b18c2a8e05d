// Project1: the program entry. Opens the main window and runs the event loop
// until it is closed. The program takes no command line.
#include "TApplication.h"
#include "Unit1.h"

int main() {
  TApplication application("tintwell", TForm1::PrepareBuffers);
  TForm1 Form1(TForm1::TShowing::OnceSized);
  return application.Run();
}
