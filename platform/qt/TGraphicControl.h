#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "AccessibleTypes.h"
#include "Graphics.h"
#include "InputTypes.h"
#include "KeyboardFocus.h"
#include "TCanvas.h"

// A control without a window of its own in the toolkit's sense: it draws on
// `Canvas`, a backing image of exactly its size in device pixels, which the
// widget shows. Canvas may be drawn on at any time; what changes is put on
// screen by rectangle at the next event cycle. `Paint` runs when the platform
// asks for the whole control: before it is first shown, after its size has
// changed and after `Invalidate`. Mouse events arrive in control coordinates,
// moves also without a button held; while a button is held the control keeps
// the pointer, so moves and the release arrive from outside it too, with their
// coordinates as they are. When the control loses the pointer while a button
// is held, it hears of it through MouseLost; a release that still comes later
// arrives as ever. Every windowless control (the paint box, the button grid,
// the colour picker) gets its surface and its paint and mouse events from
// here, and none of them handles Qt's paint or mouse events itself.
//
// A control made of parts (a grid's buttons, a picker's squares) describes
// them here for screen readers and moves the keyboard focus among them; the
// platform turns that into its accessibility interfaces. The focus mark is
// drawn over the surface, never into it, and only once the keyboard has moved
// the focus here: Canvas holds the same pixels with or without it.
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

  // What a screen reader says of the control as a whole.
  void SetAccessibleName(const std::string& name);
  void SetAccessibleDescription(const std::string& description);
  virtual TAccessibleRole AccessibleRole() const { return TAccessibleRole::arGraphic; }
  // Whether Tab and Shift+Tab stop at the control; a click never gives it the focus.
  void SetTabStop(bool on);
  bool TabStop() const;
  // The keyboard has moved the focus here and the control still has it: the
  // mark shows on the focused part.
  bool FocusShown() const;

  // The control's parts, numbered from 0: what each is called and is, whether
  // it is checked, where it lies in control coordinates.
  virtual int AccessibleChildCount() const { return 0; }
  virtual std::string AccessibleChildName(int /*child*/) const { return {}; }
  virtual TAccessibleRole AccessibleChildRole(int /*child*/) const { return TAccessibleRole::arButton; }
  virtual bool AccessibleChildChecked(int /*child*/) const { return false; }
  virtual TRect AccessibleChildRect(int /*child*/) const { return {}; }
  // Does what a click on the part does, through the same handlers.
  virtual void PressChild(int /*child*/) {}
  // The part the keys act on, or -1 for none.
  virtual int FocusedChild() const { return -1; }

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
  // A button pressed on the control is no longer held for it, so its release
  // may never come: the window was unmapped (which ends the X server's grab) or
  // the control hidden, or a later event says the button is up although its
  // release never came here. Comes once, before any further mouse event; a
  // release that still arrives afterwards reaches MouseUp as ever.
  virtual void MouseLost() {}
  // A navigation key while the control has the focus: move the focused part or
  // press it. Returns whether it was taken; a key not taken goes on to the
  // window, as every other key does.
  virtual bool NavigateKey(TNavigationKey /*key*/) { return false; }
  // The focus came by Tab or Shift+Tab: the control may choose its focused part.
  virtual void FocusEntered() {}
  // Where the focus mark of a part lies, control coordinates (Right and Bottom
  // exclusive); by default one pixel inside the part's rectangle.
  virtual TRect FocusMarkRect(int child) const;
  // Subclasses say when a part's checked state or the focused part changed,
  // so that the mark moves and screen readers hear of it.
  void ChildCheckedChanged(int child);
  void FocusedChildChanged(int oldChild);

  // Whether presses and releases of this button reach MouseDown and MouseUp:
  // left, right and middle only, unless a subclass takes more.
  virtual bool TakesButton(TMouseButton button) const { return button != TMouseButton::mbExtra; }

  // The backing image behind Canvas, for copies that Canvas does not offer.
  QImage& Surface() { return surface_; }
  // From now on the control keeps no surface, so Canvas draws nowhere and
  // Present must show the control from what it shows instead. A size change
  // still invalidates the control.
  void DropSurface();
  // Puts the part of the control inside region on screen through painter,
  // which paints on the control; by default from the surface.
  virtual void Present(QPainter& painter, const QRegion& region);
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
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitSurface();
  void RunPaint();
  // MouseLost, if a held button is missing from those the event says are down.
  void CheckHeld(Qt::MouseButtons down);
  void LoseMouse();
  void UpdateMark(int child);

  QImage surface_;
  bool keepsSurface_ = true;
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
  TFocusCue cue_;
};
