// The window carries the icon installed for the menu: every size that is
// installed, pixel for pixel the file laid out for installing.
#include <iterator>

#include <QIcon>
#include <QString>

#include "WindowFixture.h"

namespace {

// The build's rendered pictures, as cmake/Icons.cmake lays them out.
QString InstalledPicture(int size) {
  return QStringLiteral(TINTWELL_ICON_DIR "/hicolor/%1x%1/apps/tintwell.png").arg(size);
}

}  // namespace

TEST_F(WindowTest, WindowIconIsTheInstalledPictureInEverySize) {
  const QIcon icon = form->windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  const int installed_sizes[] = {TINTWELL_ICON_SIZES};
  EXPECT_EQ(sizes.size(), static_cast<qsizetype>(std::size(installed_sizes))) << "one picture for each size";
  for (const int size : installed_sizes) {
    SCOPED_TRACE(size);
    const QImage installed(InstalledPicture(size));
    ASSERT_EQ(installed.size(), QSize(size, size)) << InstalledPicture(size).toStdString();
    ASSERT_TRUE(sizes.contains(QSize(size, size)));
    // A pixmap keeps its colours premultiplied by alpha; both are compared so.
    const QImage shown =
        icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(SameImage(shown, installed.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
  }
}
