/*
 * Keeps the focus mark's state, draws the mark and chains the Tab order.
 */
#include "KeyboardFocus.h"

#include <QWidget>

void TFocusCue::FocusIn(Qt::FocusReason reason) {
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) shown_ = true;
}

// Window switches and pop-ups leave shown_ alone, since FocusIn would not set it again on return.
void TFocusCue::FocusOut(Qt::FocusReason reason) {
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) shown_ = false;
}

void DrawFocusMark(QPainter& painter, const QRect& r) {
  // Colour goes by the parity of x + y, so neighbours alternate round corners too.
  const auto dot = [&painter](int x, int y) { painter.fillRect(x, y, 1, 1, (x + y) % 2 ? Qt::white : Qt::black); };
  for (int x = r.left(); x <= r.right(); ++x) {
    dot(x, r.top());
    dot(x, r.bottom());
  }
  // The corners are already drawn.
  for (int y = r.top() + 1; y < r.bottom(); ++y) {
    dot(r.left(), y);
    dot(r.right(), y);
  }
}

void SetFocusOrder(QWidget& window, std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
  window.setFocus(Qt::OtherFocusReason);
}
