#pragma once
// The picture's undo history. A step keeps only what it changed: runs of pixel
// words, each with its row, first column and length, in one ring of words
// taken once at construction. Undo and redo swap a step's stored words with the
// picture's, so one record serves both ways and a step costs one copy of what
// it changed. Nothing but the constructor allocates.
//
// Which pixels each call touches:
// - Record reads `picture` and `before` inside `bound` and writes `before`
//   only where the two differ there, giving it the picture's words.
// - Undo and Redo write `picture` only in the runs of the one step they
//   take back or do again, and read nothing else.
// - Clear and the queries touch no pixel.
// Every bitmap handed to one history must have the same size, at most 65535
// pixels wide.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "TBitmap.h"
#include "Types.h"

class TPictureHistory {
 public:
  // The window's history: 16 MiB of run words and room for 1024 steps. A step
  // costs its changed pixels plus two words for each run of them (runs closer
  // than three pixels are joined), so the ring holds eight full-picture steps
  // of 801 x 601 (a clear of a drawn picture), or 64 fills of 250 x 250 pixels.
  static constexpr std::size_t WindowRingBytes = std::size_t{16} << 20;
  static constexpr std::size_t WindowMaxSteps = 1024;

  TPictureHistory(std::size_t ringBytes = WindowRingBytes, std::size_t maxSteps = WindowMaxSteps);

  // Records the change from `before` to `picture` inside `bound` (cut to both)
  // as one step, after dropping the steps that could have been redone. The
  // oldest steps go first when the ring or the step table is full. A change
  // that alone does not fit empties the history, since older steps cannot be
  // undone past a change that is not recorded. A change of no pixel records
  // nothing. Returns whether a step was recorded.
  bool Record(const TBitmap& picture, TBitmap& before, const TRect& bound);

  // Takes back the latest done step; false (touching nothing) when there is none.
  bool Undo(TBitmap& picture);
  // Does the latest undone step again; false (touching nothing) when there is none.
  bool Redo(TBitmap& picture);

  // Forgets every step; the memory stays reserved.
  void Clear();

  std::size_t UndoSteps() const { return done_; }
  std::size_t RedoSteps() const { return count_ - done_; }
  // Words of the ring that the kept steps take, run headers included.
  std::size_t UsedWords() const { return static_cast<std::size_t>(head_ - tail_); }
  std::size_t RingWords() const { return ringWords_; }
  // Everything the constructor took: the ring and the step table.
  std::size_t ReservedBytes() const;

  // Words a run takes in the ring besides its pixels: row, then column and length.
  static constexpr std::size_t RunHeaderWords = 2;

 private:
  // A step's words in the ring, as positions that only ever grow; position p
  // lives in ring_[p % ringWords_].
  struct TStepSpan {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
  };

  TStepSpan& StepAt(std::size_t i) { return steps_[(first_ + i) % maxSteps_]; }
  void DropOldest();
  // Appends one run of `before`'s words at row y, [x, x + length); false when
  // it does not fit even with every older step dropped.
  bool AppendRun(std::int32_t y, std::int32_t x, std::int32_t length, const std::uint32_t* words);
  void SwapStep(const TStepSpan& step, TBitmap& picture);
  void Put(std::uint64_t pos, const std::uint32_t* words, std::size_t n);
  std::uint32_t Get(std::uint64_t pos) const { return ring_[pos % ringWords_]; }
  void SwapWords(std::uint64_t pos, std::uint32_t* words, std::size_t n);

  std::size_t ringWords_;
  std::size_t maxSteps_;
  std::unique_ptr<std::uint32_t[]> ring_;
  std::unique_ptr<TStepSpan[]> steps_;
  std::size_t first_ = 0;  // table index of the oldest kept step
  std::size_t count_ = 0;  // kept steps, done and undone
  std::size_t done_ = 0;   // the oldest done_ of them are done, the rest undone
  std::uint64_t tail_ = 0;  // begin of the oldest kept step
  std::uint64_t head_ = 0;  // end of the newest kept step
};
