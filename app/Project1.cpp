#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  if ((!platform || !*platform) && (!display || !*display) && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "tintwell: needs a display; DISPLAY is not set\n");
    return 1;
  }
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle("Tintwell");
  w.show();
  return app.exec();
}
