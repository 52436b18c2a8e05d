#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Types.h"

// Off-screen bitmap with 32-bit pixels in one contiguous block, rows stored
// bottom-up with no gap: row 0 (the top row on screen) lies at the highest
// address, row y at ScanLine(0) - y * 4 * Width() bytes. The block is allocated
// only when the size changes and stays in place until the next size change.
// A negative size counts as 0; a bitmap with no pixels has no storage. New
// storage holds zeros. Storage of LargeStorageBytes or more starts on a 2 MiB
// boundary and, unless it was made ahead (PrepareStorage), is marked for
// transparent huge pages (Linux; elsewhere it is only aligned), so that a
// fill stepping row by row over a large picture misses the address
// translation cache far less often. The threshold is three
// quarters of a huge page: the kernel backs the whole huge page a block is
// rounded up to, so a smaller block would leave more than a quarter of its one
// huge page resident and unused (a third of the block itself or more); an
// 801 x 601 picture (1.84 MiB) uses 92 % of its page.
class TBitmap {
 public:
  static constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
  static constexpr std::size_t LargeStorageBytes = HugePageBytes * 3 / 4;

  // Makes `count` blocks of zeroed storage for bitmaps of this size now; the
  // first bitmaps that take that size then take these blocks instead of
  // making their own. The kernel's first touch of fresh pages takes
  // milliseconds, which a program can spend ahead, on a thread of its own while
  // it starts. These blocks are in small pages, whose first touch holds the
  // other threads back far less than a fresh huge page's can. Only large
  // storage is made ahead (smaller sizes do nothing); blocks never taken are
  // freed at exit. Safe from any thread.
  static void PrepareStorage(std::int32_t width, std::int32_t height, int count);

  TBitmap() = default;
  virtual ~TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  virtual void SetWidth(std::int32_t width);
  virtual void SetHeight(std::int32_t height);
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  // The only pixel format there is; kept so callers can state what they rely on.
  void SetPixelFormat32() {}

  // First pixel word of a row, or null when the row does not exist.
  std::uint32_t* ScanLine(std::int32_t row);
  const std::uint32_t* ScanLine(std::int32_t row) const;

  // The storage from its lowest address (the bottom row), Width() * Height() words.
  const std::uint32_t* Bits() const { return pixels_.get(); }

  // The pixel word of colour value c (0x00BBGGRR): red and blue exchanged,
  // bits 24-31 dropped, so 0x00RRGGBB.
  static constexpr std::uint32_t ColorWord(TColor c) { return ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16); }

  // Canvas fill: every pixel of r (cut to the bitmap) becomes ColorWord(c),
  // the blue byte unchanged, so its level is the blue byte's two low bits.
  // Bits 24-31 become 0.
  void FillRect(const TRect& r, TColor c);

  // Plain copy of every pixel word of src (same size) into this bitmap.
  void CopyPixels(const TBitmap& src);
  // The same for the pixel words inside r (cut to the bitmap) only.
  void CopyPixels(const TBitmap& src, const TRect& r);

 private:
  void Resize(std::int32_t width, std::int32_t height);

  struct TFreeStorage {
    void operator()(std::uint32_t* p) const;
  };

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::unique_ptr<std::uint32_t[], TFreeStorage> pixels_;
};
