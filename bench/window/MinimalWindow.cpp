// The floor under the window's start and under a line drag's move: the
// toolkit's own widget window of the main window's client size, filled with
// one colour when it is exposed, and with the button held a one-pixel line
// from the press to the pointer, each move repainting the old line's box and
// the new one's. What Tintwell costs beyond this is its own.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class TMinimalWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF, 0xFF, 0xE3));
    if (held_) painter.drawLine(from_, to_);
  }
  void mousePressEvent(QMouseEvent* event) override {
    from_ = to_ = event->position().toPoint();
    held_ = true;
    update(LineBox());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!held_) return;
    const QRect before = LineBox();
    to_ = event->position().toPoint();
    update(QRegion(before) | LineBox());
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    held_ = false;
    update(LineBox());
  }

 private:
  // A pixel beyond the line's end points on every side, for the pen's reach.
  QRect LineBox() const { return QRect(from_, to_).normalized().adjusted(-1, -1, 1, 1); }

  QPoint from_, to_;
  bool held_ = false;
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
