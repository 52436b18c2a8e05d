#include "TForm.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "QtConvert.h"
#include "WindowPlacement.h"

namespace {

// The toolkit's own light colours, those it takes where the desktop gives it
// no scheme: the Fusion style's standard palette, whatever style is in use.
const QPalette& LightPalette() {
  static const QPalette light = [] {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion ? fusion->standardPalette() : QApplication::style()->standardPalette();
  }();
  return light;
}

}  // namespace

// The window keeps the light colours whatever scheme or style the desktop gives
// the toolkit: its palettes, frames, labels and status line are drawn in fixed
// colours (black ink, grey and white bevels, pale faces) that read only on a
// light button face, and one face for all makes what reads under one scheme
// read under every other. Where the desktop gives no scheme these are the
// colours the toolkit takes anyway, so nothing changes there.
TForm::TForm() {
  setPalette(LightPalette());
  setAttribute(Qt::WA_OpaquePaintEvent);
  Canvas.SetImage(&surface_);
}

void TForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void TForm::SetIcon(const std::string& folder) {
  const QDir pictures(QStringLiteral(":/") + QString::fromStdString(folder));
  QIcon icon;
  for (const QString& name : pictures.entryList(QDir::Files)) icon.addFile(pictures.filePath(name));
  setWindowIcon(icon);
}

void TForm::SetOuterSize(std::int32_t width, std::int32_t height) {
  resize(width - 2 * FrameSide, height - FrameCaption - FrameSide);
}

void TForm::SetFont(const TFont& font) { SetWidgetFont(*this, font); }

TColor TForm::Color() const { return WindowColorOf(this); }

void TForm::ShowCentred() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QSize outer(width() + 2 * FrameSide, height() + FrameCaption + FrameSide);
    move(CentredPlacement(outer, screen->availableGeometry()));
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
