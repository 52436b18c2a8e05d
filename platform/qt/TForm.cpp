#include "TForm.h"

#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include "PictureFolderIcon.h"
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
}

void TForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void TForm::SetIcon(const std::string& folder) {
  iconFolder_ = folder;
  if (painted_) LoadIcon();
}

void TForm::LoadIcon() {
  setWindowIcon(PictureFolderIcon(QStringLiteral(":/") + QString::fromStdString(iconFolder_)));
  iconFolder_.clear();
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

namespace {

// The image the painter draws into when it is the window's own backing store
// at the window's origin, pixel for pixel; null otherwise (a grab into a pixmap).
// An X server's store is often premultiplied: the window is opaque, and an
// opaque premultiplied word is the same word as in Format_RGB32, which is what
// Canvas writes.
QImage* BackingImage(QPainter& painter, const QSize& size) {
  QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const bool oneToOne = painter.deviceTransform().isIdentity() && image->devicePixelRatio() == 1.0;
  const bool fits = image->width() >= size.width() && image->height() >= size.height();
  const bool words = image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied;
  return oneToOne && fits && words ? image : nullptr;
}

}  // namespace

void TForm::PaintOn(QImage& image) {
  Canvas.SetImage(&image);
  if (OnPaint) OnPaint();
  Canvas.SetImage(nullptr);
}

// The part to repaint starts in the face colour; OnPaint then draws on the
// backing store directly. Anywhere else (a grab) the whole window is drawn on
// an image of its own first.
void TForm::paintEvent(QPaintEvent* event) {
  if (!painted_) {
    painted_ = true;
    // Queued: it runs once this paint has gone to the screen.
    QMetaObject::invokeMethod(this, [this] { AfterFirstPaint(); }, Qt::QueuedConnection);
  }
  QPainter painter(this);
  if (QImage* store = BackingImage(painter, size())) {
    // The region, not its bounding box: the toolkit leaves out of it what the
    // opaque controls cover (the drawing area's 1.9 MB among them), which
    // they paint whole themselves.
    const QColor face = QColor::fromRgb(ColorToRgb(Color()));
    for (const QRect& r : event->region()) painter.fillRect(r, face);
    painter.end();
    PaintOn(*store);
    return;
  }
  QImage surface(size(), QImage::Format_RGB32);
  surface.fill(ColorToRgb(Color()));
  PaintOn(surface);
  painter.drawImage(event->rect(), surface, event->rect());
}

void TForm::AfterFirstPaint() {
  if (!iconFolder_.empty()) LoadIcon();
#if defined(__GLIBC__)
  // The start's scratch (the pictures' decoding, the first layout, fontconfig's
  // parsing on its thread) is free by now but stays resident in the heaps
  // until it is handed back; nothing at rest allocates it again.
  malloc_trim(0);
#endif
}

void TForm::keyPressEvent(QKeyEvent* event) {
  const std::optional<TKeyCode> key = KeyOf(*event);
  if (!key || !OnKeyDown) {
    QWidget::keyPressEvent(event);
    return;
  }
  OnKeyDown(*key, ShiftOf(*event));
}
