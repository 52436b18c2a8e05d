/*
 * Loads a picture from the compiled-in resources, shows it at the widget's origin unscaled and
 * turns clicks and key presses into OnClick. Two images are kept: picture_ is the picture as
 * loaded, and shown_ is derived from it by UpdateShown, which has to run after a change of
 * picture_ or transparent_. Painting reads only shown_, then draws the focus mark over it.
 */
#include "TImage.h"

#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "Accessible.h"
#include "KeyInput.h"
#include "QtConvert.h"
#include "TextPictures.h"

TImage::TImage(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFactory();
  show();
}

void TImage::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  setGeometry(left, top, width, height);
}

namespace {

// In the format the name says; the text formats without the toolkit's readers
// where they can (TextPictures.h).
QImage ReadPicture(const QString& path, const QByteArray& format) {
  QImage read;
  if (format == "pbm" || format == "xpm") {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray data = file.readAll();
      read = format == "pbm" ? ReadPortableBitmap(data) : ReadPixmapText(data);
    }
    // A null result falls through to the toolkit's reader, so a file the text readers decline
    // still gets a second try.
    if (!read.isNull()) return read;
  }
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace

bool TImage::LoadPicture(const std::string& name) {
  const QString file = QString::fromStdString(name);
  const QImage loaded = ReadPicture(QStringLiteral(":/") + file, QFileInfo(file).suffix().toLatin1());
  // A failed read empties picture_ instead of keeping the former one, and UpdateShown then empties
  // shown_ with it.
  picture_ = loaded.isNull() ? QImage() : loaded.convertToFormat(QImage::Format_RGB32);
  UpdateShown();
  return !picture_.isNull();
}

void TImage::SetTransparent(bool on) {
  transparent_ = on;
  UpdateShown();
}

void TImage::SetCursor(TCursor cursor) { SetWidgetCursor(*this, cursor); }

void TImage::SetHint(const std::string& hint) {
  hint_ = hint;
  setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
  setAccessibleName(QString::fromStdString(hint_));
}

void TImage::SetShowHint(bool on) {
  showHint_ = on;
  SetHint(hint_);
}

void TImage::UpdateShown() {
  shown_ = picture_.convertToFormat(QImage::Format_ARGB32);
  // This only queues a paint, so the cutting out below is finished before shown_ is drawn.
  update();
  if (!transparent_ || shown_.isNull()) return;
  // Read before the loop, which clears this pixel too. Coming from RGB32 its alpha is 255: a white
  // corner gives 0xFFFFFFFF, and each equal word becomes 0, fully transparent.
  const QRgb key = shown_.pixel(0, shown_.height() - 1);
  for (int y = 0; y < shown_.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(shown_.scanLine(y));
    for (int x = 0; x < shown_.width(); ++x)
      if (row[x] == key) row[x] = 0;
  }
}

void TImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!shown_.isNull()) painter.drawImage(0, 0, shown_);
  if (cue_.Shown() && hasFocus()) DrawFocusMark(painter, rect());
}

// A click is a press and a release of the left button over the image.
void TImage::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  // The position is rounded first: on an image 20 wide, x = 19.6 becomes 20, which lies outside
  // and is no click.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click && OnClick) OnClick();
}

// Other keys go on to the window. Space and Enter click only once the mark
// shows, as on the other controls.
void TImage::keyPressEvent(QKeyEvent* event) {
  const std::optional<TNavigationKey> key = NavigationKeyOf(*event);
  if (!key || !cue_.Shown()) {
    event->ignore();
    return;
  }
  if (*key == TNavigationKey::nkPress && OnClick) OnClick();
}

void TImage::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  cue_.FocusIn(event->reason());
  update();
}

void TImage::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  cue_.FocusOut(event->reason());
  update();
}
