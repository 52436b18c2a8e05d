// The icon made of a folder's pictures: one size for each readable picture,
// each asked-for size served from the picture that fits it best, and every
// picture decoded only when it is asked for.
#include <algorithm>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "PictureFolderIcon.h"

namespace {

QImage Square(int size, QColor color) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// A folder holding a 16- and a 48-pixel picture in different colours, a
// picture that cannot be read and a file of no picture format.
class PictureFolderIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(Square(16, Qt::red).save(Path("16.png")));
    ASSERT_TRUE(Square(48, Qt::blue).save(Path("48.png")));
    Write("broken.png", "not a picture");
    Write("notes.txt", "16 x 16");
  }
  QString Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
  void Write(const char* name, const QByteArray& bytes) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QTemporaryDir folder;
};

TEST_F(PictureFolderIconTest, OneSizeForEachReadablePicture) {
  const QIcon icon = PictureFolderIcon(folder.path());
  ASSERT_FALSE(icon.isNull());
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  EXPECT_EQ(sizes, (QList<QSize>{QSize(16, 16), QSize(48, 48)}));
}

struct AskedSize {
  int asked;
  int served;     // the size of the pixmap
  QRgb colour;    // which picture it comes from
};

TEST_F(PictureFolderIconTest, EachSizeComesFromThePictureThatFitsItBestNeverScaledUp) {
  const QIcon icon = PictureFolderIcon(folder.path());
  const AskedSize cases[] = {
      {16, 16, qRgb(255, 0, 0)},  // its own picture
      {48, 48, qRgb(0, 0, 255)},
      {8, 8, qRgb(255, 0, 0)},    // the smallest larger one, scaled down
      {32, 32, qRgb(0, 0, 255)},
      {64, 48, qRgb(0, 0, 255)},  // larger than all: the largest as it is
  };
  for (const AskedSize& c : cases) {
    SCOPED_TRACE(c.asked);
    const QSize asked(c.asked, c.asked);
    const QImage served = icon.pixmap(asked).toImage();
    EXPECT_EQ(served.size(), QSize(c.served, c.served));
    EXPECT_EQ(icon.actualSize(asked), QSize(c.served, c.served));
    EXPECT_EQ(served.pixel(c.served / 2, c.served / 2), c.colour);
  }
}

TEST_F(PictureFolderIconTest, APictureIsDecodedEachTimeItIsAskedFor) {
  const QIcon icon = PictureFolderIcon(folder.path());
  EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixel(8, 8), qRgb(255, 0, 0));
  ASSERT_TRUE(Square(16, Qt::green).save(Path("16.png")));
  EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixel(8, 8), qRgb(0, 255, 0)) << "no decoded copy is kept";
}

TEST_F(PictureFolderIconTest, AFolderWithNoReadablePictureGivesANullIcon) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  EXPECT_TRUE(PictureFolderIcon(empty.path()).isNull());
  EXPECT_TRUE(PictureFolderIcon(QDir(empty.path()).filePath(QStringLiteral("missing"))).isNull());
  ASSERT_TRUE(QFile::remove(Path("16.png")) && QFile::remove(Path("48.png")));
  EXPECT_TRUE(PictureFolderIcon(folder.path()).isNull()) << "only the unreadable files are left";
}

}  // namespace
