// The window carries the icon installed for the menu, from the compiled-in pictures.
#include <QIcon>

#include "WindowFixture.h"

TEST_F(WindowTest, WindowIconIsTheInstalledPicture) {
  const QImage installed(":/tintwell-48.png");
  ASSERT_FALSE(installed.isNull()) << "the 48-pixel icon is compiled in";
  ASSERT_EQ(installed.size(), QSize(48, 48));

  const QIcon icon = form->windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(48, 48)));
  // A pixmap keeps its colours premultiplied by alpha; both are compared so.
  const QImage shown = icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(shown, installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
