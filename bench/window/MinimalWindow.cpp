// The floor under the window's start: the toolkit's own widget window of the
// main window's client size, filled with one colour when it is exposed, and
// nothing else. What Tintwell's start costs beyond this is its own.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TMinimalWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0xFF, 0xFF, 0xE3)); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TMinimalWindow window;
  window.setWindowTitle(QStringLiteral("Minimal Qt window"));
  window.resize(901, 769);  // Tintwell's client area
  window.show();
  return application.exec();
}
