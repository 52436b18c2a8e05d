#include "TBitmap.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

enum class TPages { Huge, Small };

// Zeroed, 2 MiB-aligned and, on Linux, handed to the kernel for huge pages
// where asked. The size is rounded up to whole huge pages so that the last one
// can be huge as well.
std::uint32_t* NewLargeStorage(std::size_t bytes, TPages pages) {
  const std::size_t rounded = (bytes + TBitmap::HugePageBytes - 1) / TBitmap::HugePageBytes * TBitmap::HugePageBytes;
  void* p = std::aligned_alloc(TBitmap::HugePageBytes, rounded);
  if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Advice only: without it the pages are small, the pixels the same.
  if (pages == TPages::Huge) madvise(p, rounded, MADV_HUGEPAGE);
#else
  (void)pages;
#endif
  std::memset(p, 0, bytes);
  return static_cast<std::uint32_t*>(p);
}

// Large blocks made ahead by PrepareStorage, by their size in bytes.
class TPreparedStorage {
 public:
  ~TPreparedStorage() {
    for (const TBlock& block : blocks_) std::free(block.pixels);
  }

  void Add(std::size_t bytes, std::uint32_t* pixels) {
    const std::lock_guard<std::mutex> held(lock_);
    blocks_.push_back({bytes, pixels});
  }

  std::uint32_t* Take(std::size_t bytes) {
    const std::lock_guard<std::mutex> held(lock_);
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
      if (it->bytes != bytes) continue;
      std::uint32_t* pixels = it->pixels;
      blocks_.erase(it);
      return pixels;
    }
    return nullptr;
  }

 private:
  struct TBlock {
    std::size_t bytes;
    std::uint32_t* pixels;
  };
  std::mutex lock_;
  std::vector<TBlock> blocks_;
};

TPreparedStorage& Prepared() {
  static TPreparedStorage prepared;
  return prepared;
}

// Zeroed storage for words pixel words; large blocks as NewLargeStorage makes
// them, one made ahead where there is one of the size.
std::uint32_t* NewStorage(std::size_t words) {
  const std::size_t bytes = words * sizeof(std::uint32_t);
  if (bytes < TBitmap::LargeStorageBytes) {
    void* p = std::calloc(words, sizeof(std::uint32_t));
    if (!p) throw std::bad_alloc();
    return static_cast<std::uint32_t*>(p);
  }
  if (std::uint32_t* ahead = Prepared().Take(bytes)) return ahead;
  return NewLargeStorage(bytes, TPages::Huge);
}

std::size_t StorageWords(std::int32_t width, std::int32_t height) {
  return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
}

}  // namespace

void TBitmap::PrepareStorage(std::int32_t width, std::int32_t height, int count) {
  const std::size_t bytes = StorageWords(width, height) * sizeof(std::uint32_t);
  if (bytes < LargeStorageBytes) return;
  // Small pages: on a virtual machine a fresh huge page's first touch took 5
  // to 15 ms, while the toolkit, loading its libraries, could not map memory.
  for (int i = 0; i < count; ++i) Prepared().Add(bytes, NewLargeStorage(bytes, TPages::Small));
}

void TBitmap::TFreeStorage::operator()(std::uint32_t* p) const { std::free(p); }

void TBitmap::SetWidth(std::int32_t width) { Resize(width, height_); }

void TBitmap::SetHeight(std::int32_t height) { Resize(width_, height); }

void TBitmap::Resize(std::int32_t width, std::int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  const std::size_t words = StorageWords(width, height);
  pixels_.reset(words ? NewStorage(words) : nullptr);
  width_ = width;
  height_ = height;
}

std::uint32_t* TBitmap::ScanLine(std::int32_t row) {
  return const_cast<std::uint32_t*>(std::as_const(*this).ScanLine(row));
}

const std::uint32_t* TBitmap::ScanLine(std::int32_t row) const {
  if (!pixels_ || row < 0 || row >= height_) return nullptr;
  return pixels_.get() + static_cast<std::size_t>(height_ - 1 - row) * static_cast<std::size_t>(width_);
}

void TBitmap::FillRect(const TRect& r, TColor c) {
  const std::uint32_t pixel = ColorWord(c);
  const std::int32_t left = std::max(r.Left, 0), right = std::min(r.Right, width_);
  const std::int32_t top = std::max(r.Top, 0), bottom = std::min(r.Bottom, height_);
  if (left >= right) return;
  // From the bottom row up, the order of the rows in memory.
  for (std::int32_t y = bottom - 1; y >= top; --y) std::fill(ScanLine(y) + left, ScanLine(y) + right, pixel);
}

void TBitmap::CopyPixels(const TBitmap& src) {
  assert(src.width_ == width_ && src.height_ == height_ && "plain copies are one to one");
  if (!pixels_ || src.width_ != width_ || src.height_ != height_) return;
  std::memcpy(pixels_.get(), src.pixels_.get(), sizeof(std::uint32_t) * static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

void TBitmap::CopyPixels(const TBitmap& src, const TRect& r) {
  assert(src.width_ == width_ && src.height_ == height_ && "plain copies are one to one");
  if (!pixels_ || src.width_ != width_ || src.height_ != height_) return;
  const std::int32_t left = std::max(r.Left, 0), right = std::min(r.Right, width_);
  const std::int32_t top = std::max(r.Top, 0), bottom = std::min(r.Bottom, height_);
  if (left >= right) return;
  // From the bottom row up, as FillRect.
  for (std::int32_t y = bottom - 1; y >= top; --y)
    std::copy(src.ScanLine(y) + left, src.ScanLine(y) + right, ScanLine(y) + left);
}
