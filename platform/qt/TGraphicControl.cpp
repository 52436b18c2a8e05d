#include "TGraphicControl.h"

#include <optional>

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include "Accessible.h"
#include "KeyInput.h"
#include "MouseInput.h"
#include "QtConvert.h"

TGraphicControl::TGraphicControl(QWidget* parent) : QWidget(parent), color_(WindowColorOf(parent)) {
  InstallAccessibleFactory();
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  Canvas.SetImage(&surface_);
  Canvas.SetBrushColor(color_);
  Canvas.OnChanged = [this](const TRect& r) { ShowChanged(r); };
  resize(0, 0);
  FitSurface();
}

void TGraphicControl::SetLeft(int left) { move(left, y()); }
void TGraphicControl::SetTop(int top) { move(x(), top); }
void TGraphicControl::SetWidth(int width) { SetBounds(x(), y(), width, height()); }
void TGraphicControl::SetHeight(int height) { SetBounds(x(), y(), width(), height); }

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
  if (left != x() || top != y()) move(left, top);
  if (width == this->width() && height == this->height()) return;
  resize(width, height);
  FitSurface();
}

void TGraphicControl::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

bool TGraphicControl::Visible() const { return !isHidden() || !testAttribute(Qt::WA_WState_ExplicitShowHide); }

void TGraphicControl::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  SetWidgetCursor(*this, cursor);
}

void TGraphicControl::Invalidate() {
  needsPaint_ = true;
  update();
}

void TGraphicControl::Repaint() {
  RunPaint();
  update();
}

// The surface is reallocated only when the size changes; the new one starts
// in the background colour and is painted whole at the next paint request.
void TGraphicControl::FitSurface() {
  if (!keepsSurface_) {
    Invalidate();
    return;
  }
  if (surface_.size() == size()) return;
  surface_ = QImage(size(), QImage::Format_RGB32);
  if (!surface_.isNull()) surface_.fill(ColorToRgb(color_));
  Invalidate();
}

void TGraphicControl::DropSurface() {
  keepsSurface_ = false;
  surface_ = QImage();
  Invalidate();
}

void TGraphicControl::RunPaint() {
  // Changes made while painting the whole control are put on screen together.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(painting_);
  needsPaint_ = false;
  Paint();
}

void TGraphicControl::ShowChanged(const TRect& r) {
  // While Paint runs the whole control goes on screen anyway.
  if (painting_) return;
  update(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

void TGraphicControl::paintEvent(QPaintEvent* event) {
  if (needsPaint_) {
    RunPaint();
    if (event->rect() != rect()) update();
  }
  QPainter painter(this);
  Present(painter, event->region());
  if (FocusShown() && FocusedChild() >= 0) DrawFocusMark(painter, QRectOf(FocusMarkRect(FocusedChild())));
}

void TGraphicControl::Present(QPainter& painter, const QRegion& region) {
  painter.drawImage(region.boundingRect(), surface_, region.boundingRect());
}

void TGraphicControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitSurface();
}

void TGraphicControl::mousePressEvent(QMouseEvent* event) {
  CheckHeld(event->buttons());
  const std::optional<TMouseButton> button = ButtonOf(event->button());
  if (!button || !TakesButton(*button)) return;
  held_ |= event->button();
  if (!watched_ && window()->windowHandle()) {
    watched_ = window()->windowHandle();
    watched_->installEventFilter(this);
  }
  const QPoint at = PointerPixel(*event);
  MouseDown(*button, ShiftOf(*event), at.x(), at.y());
}

void TGraphicControl::mouseMoveEvent(QMouseEvent* event) {
  CheckHeld(event->buttons());
  const QPoint at = PointerPixel(*event);
  MouseMove(ShiftOf(*event), at.x(), at.y());
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event) {
  CheckHeld(event->buttons() | event->button());
  const std::optional<TMouseButton> button = ButtonOf(event->button());
  if (!button || !TakesButton(*button)) return;
  held_ &= ~event->button();
  const QPoint at = PointerPixel(*event);
  MouseUp(*button, ShiftOf(*event), at.x(), at.y());
}

// The toolkit keeps sending the pointer's events to the control that had the
// press, even once the X server has ended that grab; the events then say which
// buttons are really down.
void TGraphicControl::CheckHeld(Qt::MouseButtons down) {
  if ((held_ & ~down) != Qt::NoButton) LoseMouse();
}

void TGraphicControl::LoseMouse() {
  if (held_ == Qt::NoButton) return;
  held_ = Qt::NoButton;
  MouseLost();
}

void TGraphicControl::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  LoseMouse();
}

// An unmapped window loses the pointer grab: the release goes elsewhere.
bool TGraphicControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && event->type() == QEvent::Expose && !watched_->isExposed()) LoseMouse();
  return QWidget::eventFilter(watched, event);
}

void TGraphicControl::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  MouseEnter();
}

void TGraphicControl::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  MouseLeave();
}

void TGraphicControl::SetAccessibleName(const std::string& name) { setAccessibleName(QString::fromStdString(name)); }

void TGraphicControl::SetAccessibleDescription(const std::string& description) {
  setAccessibleDescription(QString::fromStdString(description));
}

void TGraphicControl::SetTabStop(bool on) { setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); }

bool TGraphicControl::TabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }

bool TGraphicControl::FocusShown() const { return cue_.Shown() && hasFocus(); }

TRect TGraphicControl::FocusMarkRect(int child) const {
  const TRect r = AccessibleChildRect(child);
  return {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

void TGraphicControl::ChildCheckedChanged(int child) { AnnounceChildChecked(*this, child); }

void TGraphicControl::FocusedChildChanged(int oldChild) {
  UpdateMark(oldChild);
  UpdateMark(FocusedChild());
  if (hasFocus()) AnnounceChildFocus(*this, FocusedChild());
}

void TGraphicControl::UpdateMark(int child) {
  if (child >= 0) update(QRectOf(FocusMarkRect(child)));
}

// Keys the control does not take go on to the window: the palette letters,
// the digits, Esc and the Ctrl keys work whatever has the focus. Space and
// Enter press only once the mark shows, so that until then they do what they
// do with no control focused: nothing.
void TGraphicControl::keyPressEvent(QKeyEvent* event) {
  const std::optional<TNavigationKey> key = NavigationKeyOf(*event);
  if (!key || !hasFocus()) {
    event->ignore();
    return;
  }
  if (!cue_.Shown()) {
    if (*key == TNavigationKey::nkPress) {
      event->ignore();
      return;
    }
    cue_.Reveal();
    FocusedChildChanged(-1);
    return;
  }
  if (!NavigateKey(*key)) event->ignore();
}

void TGraphicControl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) FocusEntered();
  cue_.FocusIn(reason);
  FocusedChildChanged(-1);
}

void TGraphicControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  cue_.FocusOut(event->reason());
  UpdateMark(FocusedChild());
}
