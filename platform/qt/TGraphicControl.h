#pragma once
#include <cstdint>
#include <functional>

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "Graphics.h"
#include "InputTypes.h"
#include "TCanvas.h"

// A control without a window of its own in the toolkit's sense: it draws on
// `Canvas`, a backing image of exactly its size in device pixels, which the
// widget shows. Canvas may be drawn on at any time; what changes is put on
// screen by rectangle at the next event cycle. `Paint` runs when the platform
// asks for the whole control: before it is first shown, after its size has
// changed and after `Invalidate`. Mouse events arrive in control coordinates,
// moves also without a button held; while a button is held the control keeps
// the pointer, so moves and the release arrive from outside it too, with their
// coordinates as they are. When it loses the pointer while a button is held,
// so that the release will not come, it hears of it through MouseLost. Every
// windowless control (the paint box, the button
// grid, the colour picker) gets its surface and its paint and mouse events from
// here, and none of them handles Qt's paint or mouse events itself.
class TGraphicControl : public QWidget {
  Q_OBJECT

 public:
  explicit TGraphicControl(QWidget* parent = nullptr);

  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetLeft(int left);
  void SetTop(int top);
  // A size change reallocates the surface and invalidates the control; setting
  // the size it already has does nothing.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(int left, int top, int width, int height);

  // Background colour; by default the parent's background.
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_ = font; }
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
  // True unless the control has been hidden explicitly.
  bool Visible() const;
  void SetVisible(bool visible) { setVisible(visible); }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  // Set while the control is edited in a form designer.
  bool DesignTime() const { return designTime_; }
  void SetDesignTime(bool designTime) { designTime_ = designTime; }

  // Asks for `Paint` at the next event cycle.
  void Invalidate();
  // Runs `Paint` now and puts the whole control on screen.
  void Repaint();

  TCanvas Canvas;

 protected:
  // The handlers a subclass replaces; by default they do nothing.
  virtual void Paint() {}
  virtual void MouseDown(TMouseButton, TShiftState, int /*X*/, int /*Y*/) {}
  virtual void MouseMove(TShiftState, int /*X*/, int /*Y*/) {}
  virtual void MouseUp(TMouseButton, TShiftState, int /*X*/, int /*Y*/) {}
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  // A button pressed on the control is no longer held for it, and its release
  // will not arrive: the window was unmapped (which ends the X server's grab)
  // or the control hidden, or a later event says the button is up although its
  // release never came here. Comes once, before any further mouse event.
  virtual void MouseLost() {}
  // Whether presses and releases of this button reach MouseDown and MouseUp:
  // left, right and middle only, unless a subclass takes more.
  virtual bool TakesButton(TMouseButton button) const { return button != TMouseButton::mbExtra; }

  // The backing image behind Canvas, for copies that Canvas does not offer.
  QImage& Surface() { return surface_; }
  // Puts r of the surface on screen at the next event cycle (at once with the
  // rest while Paint runs).
  void ShowChanged(const TRect& r);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitSurface();
  void RunPaint();
  // MouseLost, if a held button is missing from those the event says are down.
  void CheckHeld(Qt::MouseButtons down);
  void LoseMouse();

  QImage surface_;
  TColor color_;
  TFont font_;
  TCursor cursor_ = TCursor::crDefault;
  // The buttons whose press reached MouseDown and whose release has not come.
  Qt::MouseButtons held_;
  // The window whose unmapping ends what is held; watched from the first press.
  QPointer<QWindow> watched_;
  bool designTime_ = false;
  bool needsPaint_ = true;
  bool painting_ = false;
};
