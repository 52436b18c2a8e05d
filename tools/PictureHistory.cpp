#include "PictureHistory.h"

#include <algorithm>
#include <cstring>

#include "RunCode.h"

namespace {

// Where a run's code goes: straight into the ring, or a word at a time.
struct TStraightWriter {
  std::uint32_t* out;
  void operator()(std::uint32_t word) { *out++ = word; }
};

// Gaps of up to this many equal words are taken into a run: in the run's
// code they cost at most two words (a Repeat of no change), no more than the
// header of a new run would, and a row of an 8 x 8 fill pattern, whose gaps
// are at most 7 words, stays one run whose period the code can find. Longer
// gaps end the run, so that looking for the next change past a run's end
// stays short.
constexpr std::int32_t MaxGap = 8;

// Four words side by side, the width that plain x86-64 (SSE2) and ARM (NEON)
// compare in one instruction: a wider vector type would go through memory
// on a processor without AVX.
using TWords4 = std::uint32_t __attribute__((vector_size(16)));
constexpr std::int32_t Block = 8;

// Whether a[k] differs from b[k] for every k from 0 to 7.
bool AllDiffer(const std::uint32_t* a, const std::uint32_t* b) {
  TWords4 a0, a1, b0, b1;
  std::memcpy(&a0, a, sizeof a0);
  std::memcpy(&a1, a + 4, sizeof a1);
  std::memcpy(&b0, b, sizeof b0);
  std::memcpy(&b1, b + 4, sizeof b1);
  const TWords4 equal = reinterpret_cast<TWords4>(a0 == b0) | reinterpret_cast<TWords4>(a1 == b1);
  std::uint64_t parts[2];
  std::memcpy(parts, &equal, sizeof parts);
  return (parts[0] | parts[1]) == 0;
}

// One past the last word of the run of differing words that starts at x: it
// ends before the first gap of more than MaxGap equal words. Blocks whose
// words all differ, most of a changed row, go in one compare each.
std::int32_t RunEnd(const std::uint32_t* picture, const std::uint32_t* before, std::int32_t x, std::int32_t right) {
  std::int32_t end = x + 1, i = x + 1;
  // At every step i - end, the gap so far, is at most MaxGap.
  auto step = [&](std::int32_t k) {
    if (picture[k] != before[k]) {
      end = k + 1;
      return true;
    }
    return k - end + 1 <= MaxGap;
  };
  for (; i + Block <= right; i += Block) {
    if (AllDiffer(picture + i, before + i)) {
      end = i + Block;
      continue;
    }
    for (std::int32_t k = i; k < i + Block; ++k)
      if (!step(k)) return end;
  }
  for (; i < right; ++i)
    if (!step(i)) return end;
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
      // Left uninitialised, as make_unique_for_overwrite would (libc++ 14 lacks it).
      ring_(new std::uint32_t[ringWords_]),
      steps_(std::make_unique<TStepSpan[]>(maxSteps_)) {}

std::size_t TPictureHistory::ReservedBytes() const {
  return ringWords_ * sizeof(std::uint32_t) + maxSteps_ * sizeof(TStepSpan);
}

void TPictureHistory::Clear() {
  first_ = count_ = done_ = 0;
  tail_ = head_ = 0;
  headAt_ = 0;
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
  std::uint64_t begin = 0;
  // From the bottom row up: the rows lie in memory that way, lowest address
  // first, the direction in which the processor fetches ahead.
  for (std::int32_t y = bottom - 1; y >= top && left < right; --y) {
    const std::uint32_t* now = picture.ScanLine(y);
    std::uint32_t* old = before.ScanLine(y);
    if (std::equal(now + left, now + right, old + left)) continue;
    for (std::int32_t x = left;;) {
      x = FirstDifference(now, old, x, right);
      if (x == right) break;
      const TRecentRun* latest = LikeLatestRun(now, old, x, right);
      const std::int32_t end = latest != nullptr ? x + latest->length : RunEnd(now, old, x, right);
      if (!started) {
        // Only a real change takes the place of the steps that could have been redone.
        BeginStep();
        begin = head_;
        started = true;
      }
      const bool kept = fits_ && AppendRun(y, x, end - x, now + x, old + x, latest);
      if (!kept) std::copy(now + x, now + end, old + x);
      x = end;
    }
  }
  SettleRecentRuns();
  if (!started) return false;
  if (!fits_) {
    Clear();
    return false;
  }
  StepAt(count_) = {begin, head_};
  done_ = ++count_;
  return true;
}

void TPictureHistory::BeginStep() {
  count_ = done_;
  head_ = count_ > 0 ? StepAt(count_ - 1).end : tail_;
  headAt_ = static_cast<std::size_t>(head_ % ringWords_);
  if (count_ == maxSteps_) DropOldest();
  fits_ = true;
}

bool TPictureHistory::AppendRun(std::int32_t y, std::int32_t x, std::int32_t length, const std::uint32_t* now,
                                std::uint32_t* old, const TRecentRun* latest) {
  const std::uint64_t code = head_ + RunHeaderWords;
  const TRecentRun* equal = latest != nullptr ? latest : FindEqualRun(length, now, old);
  auto write = [&](auto emit) {
    emit(static_cast<std::uint32_t>(y));
    emit(static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(length) << 16);
    if (equal) {
      emit(run_code::Control(run_code::Same, static_cast<std::uint32_t>(code - equal->code)));
      return emit;
    }
    return run_code::EncodeRun(now, old, length, emit);
  };
  // With room for the longest code before the ring's end and without
  // dropping a step, the words go straight in; otherwise one at a time.
  const std::size_t most = RunHeaderWords + run_code::MaxCodeWords(static_cast<std::size_t>(length));
  if (head_ + most - tail_ <= ringWords_ && headAt_ + most <= ringWords_) {
    std::uint32_t* const start = ring_.get() + headAt_;
    const auto written = static_cast<std::size_t>(write(TStraightWriter{start}).out - start);
    head_ += written;
    headAt_ += written;
    if (headAt_ == ringWords_) headAt_ = 0;
  } else {
    write(TPushWriter{this});
  }
  if (equal || length < MinEqualRun) return false;
  RememberRun({code, now, old, length});
  return true;
}

// Most runs of a large step repeat the run before them: the rows of a fill
// between two grid lines, of a clear, of a pattern. Such a run is known
// before its end is looked for: its words before and after equal those of
// the latest run word for word (equal words give equal changes), and no
// change follows close enough to be joined to it. Comparing them is a few
// memory compares of the widest kind the processor has, where finding the
// run's end word by word would cost more than the comparing.
const TPictureHistory::TRecentRun* TPictureHistory::LikeLatestRun(const std::uint32_t* now, const std::uint32_t* old,
                                                                  std::int32_t x, std::int32_t right) const {
  if (recentCount_ == 0) return nullptr;
  const TRecentRun& latest = recent_[0];
  const std::int32_t end = x + latest.length;
  if (end > right || head_ + RunHeaderWords - latest.code > run_code::MaxSameDistance) return nullptr;
  // Its last word and the few past its end first, one at a time: most runs
  // unlike the latest (rows of a shape a little longer or shorter than the
  // one before, the short runs of an outline) stop here.
  const std::int32_t last = latest.length - 1;
  if (now[end - 1] != latest.now[last] || old[end - 1] != latest.old[last]) return nullptr;
  const std::int32_t joined = std::min(end + MaxGap + 1, right);
  for (std::int32_t i = end; i < joined; ++i)
    if (now[i] != old[i]) return nullptr;
  if (!std::equal(now + x, now + end, latest.now) || !std::equal(old + x, old + end, latest.old)) return nullptr;
  return &latest;
}

// Equal words before and after give equal changes; comparing them in the
// bitmaps is a few memory compares. The latest run has been compared already.
const TPictureHistory::TRecentRun* TPictureHistory::FindEqualRun(std::int32_t length, const std::uint32_t* now,
                                                                 const std::uint32_t* old) {
  if (length < MinEqualRun) return nullptr;
  const std::uint64_t code = head_ + RunHeaderWords;
  for (std::size_t i = 1; i < recentCount_; ++i) {
    const TRecentRun run = recent_[i];
    if (run.length != length || code - run.code > run_code::MaxSameDistance) continue;
    if (!std::equal(now, now + length, run.now) || !std::equal(old, old + length, run.old)) continue;
    std::copy_backward(recent_, recent_ + i, recent_ + i + 1);
    recent_[0] = run;
    return &recent_[0];
  }
  return nullptr;
}

void TPictureHistory::RememberRun(const TRecentRun& run) {
  if (recentCount_ == RecentRuns) {
    const TRecentRun& last = recent_[RecentRuns - 1];
    std::copy(last.now, last.now + last.length, last.old);
    --recentCount_;
  }
  std::copy_backward(recent_, recent_ + recentCount_, recent_ + recentCount_ + 1);
  recent_[0] = run;
  ++recentCount_;
}

void TPictureHistory::SettleRecentRuns() {
  for (std::size_t i = 0; i < recentCount_; ++i) {
    const TRecentRun& run = recent_[i];
    std::copy(run.now, run.now + run.length, run.old);
  }
  recentCount_ = 0;
}

void TPictureHistory::Push(std::uint32_t word) {
  if (!fits_) return;
  while (head_ + 1 - tail_ > ringWords_) {
    if (count_ == 0) {  // the step being recorded is all that is left
      fits_ = false;
      return;
    }
    DropOldest();
  }
  ring_[headAt_] = word;
  if (++headAt_ == ringWords_) headAt_ = 0;
  ++head_;
}

bool TPictureHistory::Undo(TBitmap& picture) {
  if (done_ == 0) return false;
  --done_;
  ApplyStep(StepAt(done_), picture);
  return true;
}

bool TPictureHistory::Redo(TBitmap& picture) {
  if (done_ == count_) return false;
  ApplyStep(StepAt(done_), picture);
  ++done_;
  return true;
}

// XOR takes a step back and does it again alike; the runs of one step are
// disjoint, so their order does not matter.
void TPictureHistory::ApplyStep(const TStepSpan& step, TBitmap& picture) const {
  run_code::TRingReader code(ring_.get(), ringWords_, step.begin);
  while (code.Position() < step.end) {
    const auto y = static_cast<std::int32_t>(code.Next());
    const std::uint32_t place = code.Next();
    const auto length = static_cast<std::int32_t>(place >> 16);
    std::uint32_t* words = picture.ScanLine(y) + (place & 0xFFFF);
    if (run_code::TagOf(code.Peek()) == run_code::Same) {
      const std::uint64_t at = code.Position();
      run_code::TRingReader equal(ring_.get(), ringWords_, at - run_code::CountOf(code.Next()));
      run_code::ApplyRun(equal, words, length);
    } else {
      run_code::ApplyRun(code, words, length);
    }
  }
}
