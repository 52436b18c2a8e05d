#pragma once
#include <cstdint>
#include <functional>

#include <QImage>
#include <QWidget>

#include "TCanvas.h"
#include "Types.h"

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held during a mouse event.
enum TShiftFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
};
using TShiftState = unsigned;

enum class TCursor { crDefault, crArrow, crHandPoint };

class TGraphicControl;
using TNotifyEvent = std::function<void(TGraphicControl* sender)>;
using TMouseEvent = std::function<void(TGraphicControl* sender, TMouseButton button, TShiftState shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TGraphicControl* sender, TShiftState shift, int X, int Y)>;

// A control without a window of its own in the toolkit's sense: it draws on
// `Canvas`, a backing image of exactly its size in device pixels, which the
// widget shows. Canvas may be drawn on at any time; what changes is put on
// screen by rectangle at the next event cycle. `Paint` runs when the platform
// asks for the whole control: before it is first shown, after its size has
// changed and after `Invalidate`. Mouse events arrive in control coordinates,
// moves also without a button held. This is the only class that knows the
// toolkit's event details.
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

  // Raised by the default handlers below; subclasses that replace a handler
  // decide themselves whether to raise its event.
  TNotifyEvent OnPaint;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

 protected:
  virtual void Paint();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int X, int Y);
  virtual void MouseMove(TShiftState shift, int X, int Y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int X, int Y);
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void FitSurface();
  void RunPaint();

  QImage surface_;
  TColor color_;
  TFont font_;
  TCursor cursor_ = TCursor::crDefault;
  bool designTime_ = false;
  bool needsPaint_ = true;
  bool painting_ = false;
};
