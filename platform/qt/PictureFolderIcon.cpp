/*
 * Makes an icon from a folder's picture files, reading only their sizes at first and decoding one
 * when a pixmap is asked for. PictureFolderIcon collects the files; the engine then picks one with
 * BestFor and shrinks it with FittedSize. Pictures are read from disk at each request, so the
 * files have to stay in place while the icon is in use.
 */
#include "PictureFolderIcon.h"

#include <utility>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace {

struct TPicture {
  QString path;
  QByteArray format;  // from the name: the readers do not guess
  QSize size;
};

// The size from the picture's header, or an invalid size where it cannot be read.
QSize SizeOf(const QString& path, const QByteArray& format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.size();
}

QImage Decoded(const TPicture& picture) {
  QImageReader reader(picture.path, picture.format);
  // The same setting as in SizeOf, so that the picture is decoded by the format its size was read
  // with.
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

class TPictureFolderIconEngine : public QIconEngine {
 public:
  explicit TPictureFolderIconEngine(QList<TPicture> pictures) : pictures_(std::move(pictures)) {}

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const TPicture& picture : pictures_) sizes.append(picture.size);
    return sizes;
  }

  // Answers from the sizes already read, without decoding.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const TPicture* picture = BestFor(size);
    return picture ? FittedSize(picture->size, size) : QSize();
  }

  // The picture of that size, or the smallest larger one scaled down to fit,
  // or the largest there is: never scaled up, as the toolkit's own icons.
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const TPicture* picture = BestFor(size);
    if (!picture) return QPixmap();
    QImage image = Decoded(*picture);
    if (image.isNull()) return QPixmap();
    // Fitted anew from the decoded image, whose size is what gets scaled. The result already keeps
    // the proportions, so scaled may ignore them.
    const QSize fitted = FittedSize(image.size(), size);
    if (fitted != image.size()) image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap shown = pixmap(rect.size(), mode, state);
    if (shown.isNull()) return;
    QRect at(QPoint(), shown.size());
    at.moveCenter(rect.center());
    painter->drawPixmap(at, shown);
  }

  QIconEngine* clone() const override { return new TPictureFolderIconEngine(pictures_); }
  QString key() const override { return QStringLiteral("TPictureFolderIconEngine"); }
  bool isNull() override { return pictures_.isEmpty(); }

 private:
  // With squares of 16, 32 and 64, a request for 24 gives 32 and one for 100 gives 64. Equal areas
  // keep the earlier picture; null means there are none.
  const TPicture* BestFor(const QSize& size) const {
    const TPicture* best = nullptr;
    for (const TPicture& picture : pictures_) {
      const bool fits = picture.size.width() >= size.width() && picture.size.height() >= size.height();
      if (!best) {
        best = &picture;
        continue;
      }
      const bool bestFits = best->size.width() >= size.width() && best->size.height() >= size.height();
      // Widened before multiplying, since the product of two large sides can overflow 32 bits.
      const qint64 area = qint64(picture.size.width()) * picture.size.height();
      const qint64 bestArea = qint64(best->size.width()) * best->size.height();
      if (fits ? (!bestFits || area < bestArea) : (!bestFits && area > bestArea)) best = &picture;
    }
    return best;
  }

  static QSize FittedSize(const QSize& picture, const QSize& size) {
    if (picture.width() <= size.width() && picture.height() <= size.height()) return picture;
    // A 64 x 32 picture asked for at 24 x 24 becomes 24 x 12.
    return picture.scaled(size, Qt::KeepAspectRatio);
  }

  QList<TPicture> pictures_;
};

}  // namespace

QIcon PictureFolderIcon(const QString& folder) {
  const QDir pictures(folder);
  QList<TPicture> found;
  for (const QString& name : pictures.entryList(QDir::Files)) {
    const QString path = pictures.filePath(name);
    const QByteArray format = QFileInfo(name).suffix().toLatin1();
    const QSize size = SizeOf(path, format);
    // Drops files that are not readable pictures, so BestFor compares real sizes only.
    if (size.isValid() && !size.isEmpty()) found.append(TPicture{path, format, size});
  }
  if (found.isEmpty()) return QIcon();
  // The icon takes ownership of the engine.
  return QIcon(new TPictureFolderIconEngine(std::move(found)));
}
