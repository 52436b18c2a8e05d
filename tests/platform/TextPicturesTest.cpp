// The pictures' text formats read without the toolkit's image readers: pixel
// for pixel what those readers make of the same bytes, and nothing at all from
// a picture that is cut short or is not one.
#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include "TextPictures.h"

namespace {

// One row for both suites below: the readable ones are compared with the toolkit's reader, the
// unreadable ones need only a null image. The format string picks the toolkit's reader and,
// through ReadOurs, ours.
struct PictureCase {
  const char* name;
  const char* format;  // the toolkit's name for it, as its readers take it
  QByteArray data;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// Anything but exactly "PBM" goes to the pixmap reader, so a third format needs its own branch
// here. The QByteArray makes == compare characters; two const char pointers would compare
// addresses.
QImage ReadOurs(const PictureCase& c) {
  return QByteArray(c.format) == "PBM" ? ReadPortableBitmap(c.data) : ReadPixmapText(c.data);
}

class ReadableTextPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ReadableTextPicture, HasThePixelsTheToolkitsReaderGives) {
  const PictureCase& c = GetParam();
  // QImage's == also compares the pixel format, so both sides are brought to RGB32 before they
  // meet.
  const QImage expected = QImage::fromData(c.data, c.format).convertToFormat(QImage::Format_RGB32);
  // Bytes the toolkit itself refuses would leave nothing to compare with, so such a row fails here
  // and belongs in the other suite.
  ASSERT_FALSE(expected.isNull());
  const QImage read = ReadOurs(c);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), expected);
}

// Nine pixels take two bytes a row: A5 80 is 10100101 1 and seven padding bits, 5A 00 is 01011010
// 0 and padding. The hex form is needed because a zero byte would end a plain string literal.
const QByteArray PackedRows = QByteArray("P4\n# two rows of nine\n9 2\n") + QByteArray::fromHex("A5805A00");

INSTANTIATE_TEST_SUITE_P(
    Pictures, ReadableTextPicture,
    ::testing::Values(PictureCase{"plain", "PBM", "P1\n3 2\n1 0 1\n0 1 0\n"},
                      PictureCase{"plain_with_comments_and_line_breaks", "PBM",
                                  "P1\n# size\n4\n3\n1 0 0\n0 0 1 0\n0 0 0 1\n0\n"},
                      PictureCase{"packed_with_a_padded_last_byte", "PBM", PackedRows},
                      PictureCase{"pixmap", "XPM",
                                  "/* XPM */\nstatic const char *p[] = {\n/* w h colours chars */\n\"3 2 2 1 \",\n"
                                  "\"  c #103C80\",\n\"o c #FF00FF\",\n/* rows */\n\"o o\",\n\" o \"};\n"},
                      PictureCase{"pixmap_two_chars_a_pixel", "XPM",
                                  "/* XPM */\nstatic char *p[] = {\n\"2 1 2 2\",\n\"aa c #000000\",\n"
                                  "\"bb c #FFFFFF\",\n\"aabb\"};\n"}));

class UnreadableTextPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(UnreadableTextPicture, GivesNoPicture) { EXPECT_TRUE(ReadOurs(GetParam()).isNull()); }

// Most rows break one thing in an otherwise valid picture: plain_cut_short has five of its six
// digits, packed_cut_short three of its four bytes, and not_a_pixmap lacks only the leading XPM
// comment.
INSTANTIATE_TEST_SUITE_P(
    Broken, UnreadableTextPicture,
    ::testing::Values(PictureCase{"empty", "PBM", ""}, PictureCase{"grey_map", "PBM", "P2\n1 1\n255\n0\n"},
                      PictureCase{"plain_cut_short", "PBM", "P1\n3 2\n1 0 1\n0 1\n"},
                      PictureCase{"plain_other_digit", "PBM", "P1\n2 1\n1 2\n"},
                      PictureCase{"packed_cut_short", "PBM", QByteArray("P4\n9 2\n") + QByteArray::fromHex("A5805A")},
                      PictureCase{"no_size", "PBM", "P1\n\n"},
                      PictureCase{"pixmap_row_too_short", "XPM", "/* XPM */\n{\"2 1 1 1\",\"a c #000000\",\"a\"};"},
                      PictureCase{"pixmap_rows_missing", "XPM", "/* XPM */\n{\"1 2 1 1\",\"a c #000000\",\"a\"};"},
                      PictureCase{"pixmap_open_string", "XPM", "/* XPM */\n{\"1 1 1 1\",\"a c #000000\",\"a};"},
                      PictureCase{"not_a_pixmap", "XPM", "static char *p[] = {\"1 1 1 1\",\"a c #000000\",\"a\"};"}));

}  // namespace
