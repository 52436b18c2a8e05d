#include "PictureHistory.h"

#include <algorithm>

namespace {

// One past the last word of the run of differing words that starts at x. A gap
// of equal words no longer than a run header is taken into the run: storing
// those words costs no more than starting a new run, and swapping an equal
// word back and forth changes nothing.
std::int32_t RunEnd(const std::uint32_t* picture, const std::uint32_t* before, std::int32_t x, std::int32_t right) {
  // Whole blocks of differing words first: a loop without an early exit,
  // which the compiler turns into vector compares.
  constexpr std::int32_t Block = 8;
  std::int32_t end = x + 1;
  while (end + Block <= right) {
    bool allDiffer = true;
    for (std::int32_t k = 0; k < Block; ++k) allDiffer &= picture[end + k] != before[end + k];
    if (!allDiffer) break;
    end += Block;
  }
  for (std::int32_t i = end; i < right; ++i) {
    if (picture[i] != before[i]) {
      end = i + 1;
    } else if (i - end + 1 > static_cast<std::int32_t>(TPictureHistory::RunHeaderWords)) {
      break;
    }
  }
  return end;
}

// The first x from `from` on where the two rows differ, or right; equal blocks
// are skipped by one memory compare each.
std::int32_t FirstDifference(const std::uint32_t* picture, const std::uint32_t* before, std::int32_t from,
                             std::int32_t right) {
  constexpr std::int32_t Block = 16;
  std::int32_t x = from;
  while (x + Block <= right && std::equal(picture + x, picture + x + Block, before + x)) x += Block;
  while (x < right && picture[x] == before[x]) ++x;
  return x;
}

}  // namespace

TPictureHistory::TPictureHistory(std::size_t ringBytes, std::size_t maxSteps)
    : ringWords_(std::max<std::size_t>(ringBytes / sizeof(std::uint32_t), 1)),
      maxSteps_(std::max<std::size_t>(maxSteps, 1)),
      ring_(std::make_unique_for_overwrite<std::uint32_t[]>(ringWords_)),
      steps_(std::make_unique<TStepSpan[]>(maxSteps_)) {}

std::size_t TPictureHistory::ReservedBytes() const {
  return ringWords_ * sizeof(std::uint32_t) + maxSteps_ * sizeof(TStepSpan);
}

void TPictureHistory::Clear() {
  first_ = count_ = done_ = 0;
  tail_ = head_ = 0;
}

void TPictureHistory::DropOldest() {
  tail_ = StepAt(0).end;
  first_ = (first_ + 1) % maxSteps_;
  --count_;
  if (done_ > 0) --done_;
}

bool TPictureHistory::Record(const TBitmap& picture, TBitmap& before, const TRect& bound) {
  const std::int32_t left = std::max(bound.Left, 0);
  const std::int32_t top = std::max(bound.Top, 0);
  const std::int32_t right = std::min({bound.Right, picture.Width(), before.Width()});
  const std::int32_t bottom = std::min({bound.Bottom, picture.Height(), before.Height()});
  bool started = false;
  bool fits = true;
  std::uint64_t begin = 0;
  for (std::int32_t y = top; y < bottom && left < right; ++y) {
    const std::uint32_t* now = picture.ScanLine(y);
    std::uint32_t* old = before.ScanLine(y);
    if (std::equal(now + left, now + right, old + left)) continue;
    for (std::int32_t x = left;;) {
      x = FirstDifference(now, old, x, right);
      if (x == right) break;
      const std::int32_t end = RunEnd(now, old, x, right);
      if (!started) {
        // Only a real change takes the place of the steps that could have been redone.
        count_ = done_;
        head_ = count_ > 0 ? StepAt(count_ - 1).end : tail_;
        if (count_ == maxSteps_) DropOldest();
        begin = head_;
        started = true;
      }
      if (fits) fits = AppendRun(y, x, end - x, old + x);
      std::copy(now + x, now + end, old + x);
      x = end;
    }
  }
  if (!started) return false;
  if (!fits) {
    Clear();
    return false;
  }
  StepAt(count_) = {begin, head_};
  done_ = ++count_;
  return true;
}

bool TPictureHistory::AppendRun(std::int32_t y, std::int32_t x, std::int32_t length, const std::uint32_t* words) {
  const std::size_t need = RunHeaderWords + static_cast<std::size_t>(length);
  while (head_ + need - tail_ > ringWords_) {
    if (count_ == 0) return false;  // the step being recorded is all that is left
    DropOldest();
  }
  const std::uint32_t header[RunHeaderWords] = {static_cast<std::uint32_t>(y),
                                                static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(length) << 16};
  Put(head_, header, RunHeaderWords);
  Put(head_ + RunHeaderWords, words, static_cast<std::size_t>(length));
  head_ += need;
  return true;
}

bool TPictureHistory::Undo(TBitmap& picture) {
  if (done_ == 0) return false;
  --done_;
  SwapStep(StepAt(done_), picture);
  return true;
}

bool TPictureHistory::Redo(TBitmap& picture) {
  if (done_ == count_) return false;
  SwapStep(StepAt(done_), picture);
  ++done_;
  return true;
}

// The runs of one step are disjoint, so their order does not matter.
void TPictureHistory::SwapStep(const TStepSpan& step, TBitmap& picture) {
  for (std::uint64_t pos = step.begin; pos < step.end;) {
    const auto y = static_cast<std::int32_t>(Get(pos));
    const std::uint32_t place = Get(pos + 1);
    const std::size_t length = place >> 16;
    SwapWords(pos + RunHeaderWords, picture.ScanLine(y) + (place & 0xFFFF), length);
    pos += RunHeaderWords + length;
  }
}

void TPictureHistory::Put(std::uint64_t pos, const std::uint32_t* words, std::size_t n) {
  const std::size_t at = static_cast<std::size_t>(pos % ringWords_);
  const std::size_t first = std::min(n, ringWords_ - at);
  std::copy(words, words + first, ring_.get() + at);
  std::copy(words + first, words + n, ring_.get());
}

void TPictureHistory::SwapWords(std::uint64_t pos, std::uint32_t* words, std::size_t n) {
  const std::size_t at = static_cast<std::size_t>(pos % ringWords_);
  const std::size_t first = std::min(n, ringWords_ - at);
  std::swap_ranges(words, words + first, ring_.get() + at);
  std::swap_ranges(words + first, words + n, ring_.get());
}
