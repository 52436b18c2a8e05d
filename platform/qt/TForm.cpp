#include "TForm.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "TFontQt.h"

namespace {

// A standard frame: 8 pixels on each side and a 31-pixel caption bar.
constexpr int kFrameSide = 8;
constexpr int kFrameCaption = 31;

}  // namespace

TForm::TForm() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  Canvas.SetImage(&surface_);
}

void TForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void TForm::SetClientSize(std::int32_t width, std::int32_t height) { resize(width, height); }

void TForm::SetFont(const TFont& font) {
  setFont(ToQFont(font));
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor::fromRgb(ColorToRgb(font.Color)));
  colours.setColor(QPalette::ButtonText, QColor::fromRgb(ColorToRgb(font.Color)));
  setPalette(colours);
}

TColor TForm::Color() const { return RgbToColor(palette().color(QPalette::Window).rgb()); }

void TForm::ShowCentred() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QSize outer(width() + 2 * kFrameSide, height() + kFrameCaption + kFrameSide);
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
  }
  show();
}

// The surface is redrawn whole on every paint: OnPaint only draws frames, which
// is cheap, and the controls on top keep their own surfaces.
void TForm::paintEvent(QPaintEvent* event) {
  if (surface_.size() != size()) surface_ = QImage(size(), QImage::Format_RGB32);
  surface_.fill(ColorToRgb(Color()));
  if (OnPaint) OnPaint();
  QPainter painter(this);
  painter.drawImage(event->rect(), surface_, event->rect());
}

void TForm::keyPressEvent(QKeyEvent* event) {
  const std::optional<TKeyCode> key = KeyOf(*event);
  if (!key || !OnKeyDown) {
    QWidget::keyPressEvent(event);
    return;
  }
  OnKeyDown(*key, ShiftOf(*event));
}
