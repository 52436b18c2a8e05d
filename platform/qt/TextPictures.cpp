#include "TextPictures.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

constexpr QRgb Black = 0xFF000000u;
constexpr QRgb White = 0xFFFFFFFFu;

// Reads the header's fields: whitespace and comments from '#' to the line's
// end separate them.
class THeader {
 public:
  THeader(const QByteArray& data, qsizetype from) : data_(data), pos_(from) {}

  bool Number(int& value) {
    SkipSpace();
    value = 0;
    int digits = 0;
    while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_]))) {
      if (value > 100000) return false;
      value = value * 10 + (data_[pos_++] - '0');
      ++digits;
    }
    return digits > 0;
  }

  // The next bit of a P1 raster: '0' or '1', whitespace allowed between.
  bool Bit(bool& black) {
    SkipSpace();
    if (pos_ >= data_.size() || (data_[pos_] != '0' && data_[pos_] != '1')) return false;
    black = data_[pos_++] == '1';
    return true;
  }

  qsizetype Pos() const { return pos_; }

 private:
  void SkipSpace() {
    while (pos_ < data_.size()) {
      const char c = data_[pos_];
      if (c == '#') {
        while (pos_ < data_.size() && data_[pos_] != '\n') ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else {
        return;
      }
    }
  }

  const QByteArray& data_;
  qsizetype pos_;
};

}  // namespace

QImage ReadPortableBitmap(const QByteArray& data) {
  if (data.size() < 2 || data[0] != 'P' || (data[1] != '1' && data[1] != '4')) return {};
  const bool packed = data[1] == '4';
  THeader header(data, 2);
  int width = 0, height = 0;
  if (!header.Number(width) || !header.Number(height) || width < 1 || height < 1) return {};
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  if (packed) {
    // One whitespace byte after the height, then rows of whole bytes, high bit first.
    const qsizetype start = header.Pos() + 1;
    const qsizetype rowBytes = (width + 7) / 8;
    if (data.size() - start < rowBytes * height) return {};
    for (int y = 0; y < height; ++y) {
      const auto* bits = reinterpret_cast<const unsigned char*>(data.constData() + start + rowBytes * y);
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < width; ++x) row[x] = (bits[x / 8] >> (7 - x % 8)) & 1 ? Black : White;
    }
    return image;
  }
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      bool black = false;
      if (!header.Bit(black)) return {};
      row[x] = black ? Black : White;
    }
  }
  return image;
}

QImage ReadPixmapText(const QByteArray& data) {
  if (!data.startsWith("/* XPM */")) return {};
  // The strings in order, comments skipped. A picture's strings hold no
  // escapes; one that does is left to fail in the reader.
  std::vector<QByteArray> strings;
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (data[i] == '/' && i + 1 < data.size() && data[i + 1] == '*') {
      const qsizetype end = data.indexOf("*/", i + 2);
      if (end < 0) return {};
      i = end + 1;
    } else if (data[i] == '"') {
      const qsizetype end = data.indexOf('"', i + 1);
      if (end < 0) return {};
      strings.push_back(data.mid(i + 1, end - i - 1));
      i = end;
    }
  }
  if (strings.empty()) return {};
  // The reader takes the header's counts at their word; it must not read past the strings.
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (std::sscanf(strings[0].constData(), "%d %d %d %d", &width, &height, &colours, &perPixel) != 4) return {};
  if (width < 1 || height < 1 || colours < 1 || perPixel < 1) return {};
  if (static_cast<std::size_t>(colours) + static_cast<std::size_t>(height) + 1 != strings.size()) return {};
  for (std::size_t row = static_cast<std::size_t>(colours) + 1; row < strings.size(); ++row)
    if (strings[row].size() < static_cast<qsizetype>(width) * perPixel) return {};
  std::vector<const char*> lines;
  lines.reserve(strings.size());
  for (const QByteArray& s : strings) lines.push_back(s.constData());
  return QImage(lines.data());
}
