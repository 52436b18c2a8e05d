#pragma once
// The keyboard's focus: its mark, and the order Tab goes in. The mark shows
// as desktops show it: only once the keyboard has moved the focus (Tab,
// Shift+Tab, an arrow), never for a focus that the window's activation or a
// click gave. It is drawn over what a control shows, so the control's own
// pixels stay as they are.
#include <initializer_list>

#include <QPainter>
#include <QRect>
#include <Qt>

class QWidget;

class TFocusCue {
 public:
  void FocusIn(Qt::FocusReason reason);
  // A focus lost to another window (a message box, say) comes back with its mark.
  void FocusOut(Qt::FocusReason reason);
  // An arrow on a control that has the focus without its mark shows it.
  void Reveal() { shown_ = true; }
  bool Shown() const { return shown_; }

 private:
  bool shown_ = false;
};

// A one-pixel ring on r's border (r's right and bottom edges included),
// black and white pixels in turn, so that it shows on any colour behind it.
void DrawFocusMark(QPainter& painter, const QRect& r);

// The window lets the keyboard move through these controls in this order with
// Tab and Shift+Tab, and keeps the focus itself until the first Tab, so that
// at start no control has it.
void SetFocusOrder(QWidget& window, std::initializer_list<QWidget*> controls);
