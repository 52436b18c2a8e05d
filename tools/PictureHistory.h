#pragma once
// The picture's undo history. A step keeps only what it changed: runs of pixel
// words, each with its row, first column and length, and the run's changes in
// a compact code (RunCode.h): each word as the XOR of before and after, equal
// neighbours stored once, a run equal to an earlier run of the step stored as
// a reference to it. The same code takes a step back and does it again, so
// one record serves both ways and undo and redo write nothing into the ring.
// The ring of words is taken once at construction; nothing else allocates.
//
// Which pixels each call touches:
// - Record reads `picture` and `before` inside `bound` and writes `before`
//   only where the two differ there, giving it the picture's words.
// - Undo and Redo write `picture` only in the runs of the one step they
//   take back or do again, and read nothing else of it. Each relies on the
//   picture being, in those runs, what the step left (for Undo) or found
//   (for Redo), as it is when every change of the picture is recorded.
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
  // costs two words for each run of changed pixels (runs with gaps of up to 8
  // unchanged pixels between them are joined) and, for its code, at most one
  // word more than the run's pixels; a step of the whole 801 x 601 picture (a
  // fill of the sheet or a clear of it) takes a few KiB, so the table, not the
  // ring, limits such steps to 1024.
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

  // Words a run takes in the ring besides its code: row, then column and length.
  static constexpr std::size_t RunHeaderWords = 2;
  // Earlier runs of the step being recorded that a run is compared with, the
  // latest used first: enough for the rows of a grid under an 8-row pattern.
  static constexpr std::size_t RecentRuns = 16;
  // Shorter runs are neither compared nor kept for comparing: their own code
  // is short, and the comparing would cost more than it saves.
  static constexpr std::int32_t MinEqualRun = 16;

 private:
  // A step's words in the ring, as positions that only ever grow; position p
  // lives in ring_[p % ringWords_].
  struct TStepSpan {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
  };
  // An earlier run of the step being recorded: where its code starts and
  // where it lies. Its words in `before` are brought up to date only when it
  // leaves the list, so that later runs can be compared with it there.
  struct TRecentRun {
    std::uint64_t code = 0;
    const std::uint32_t* now = nullptr;  // its first word in the picture
    std::uint32_t* old = nullptr;        // and in `before`
    std::int32_t length = 0;
  };

  TStepSpan& StepAt(std::size_t i) { return steps_[(first_ + i) % maxSteps_]; }
  void DropOldest();
  // Starts a step at the end of the done steps, dropping those that could
  // have been redone.
  void BeginStep();
  // Appends the run of `length` words from old[0] to now[0] at row y, column
  // x: its header, then a reference to an equal earlier run of the step or
  // its own code. Returns whether the run was kept among the recent runs, its
  // words in `old` left as they were for now.
  // `latest` is the latest run when LikeLatestRun found this run equal to it.
  bool AppendRun(std::int32_t y, std::int32_t x, std::int32_t length, const std::uint32_t* now, std::uint32_t* old,
                 const TRecentRun* latest);
  // The latest recent run when the run of differing words that starts at
  // column x of the rows `now` and `old` is equal to it, or null.
  const TRecentRun* LikeLatestRun(const std::uint32_t* now, const std::uint32_t* old, std::int32_t x,
                                  std::int32_t right) const;
  // Another recent run whose words before and after equal those of this
  // one, moved to the front, or null.
  const TRecentRun* FindEqualRun(std::int32_t length, const std::uint32_t* now, const std::uint32_t* old);
  // Puts a run at the front of the recent runs; the one that drops off the
  // end has its words in `before` brought up to date.
  void RememberRun(const TRecentRun& run);
  // Brings `before` up to date in every recent run and forgets them.
  void SettleRecentRuns();
  // One word at the head; when it does not fit even with every older step
  // dropped, the step being recorded no longer fits and nothing is written.
  void Push(std::uint32_t word);
  struct TPushWriter {
    TPictureHistory* history;
    void operator()(std::uint32_t word) { history->Push(word); }
  };
  void ApplyStep(const TStepSpan& step, TBitmap& picture) const;

  std::size_t ringWords_;
  std::size_t maxSteps_;
  std::unique_ptr<std::uint32_t[]> ring_;
  std::unique_ptr<TStepSpan[]> steps_;
  std::size_t first_ = 0;  // table index of the oldest kept step
  std::size_t count_ = 0;  // kept steps, done and undone
  std::size_t done_ = 0;   // the oldest done_ of them are done, the rest undone
  std::uint64_t tail_ = 0;  // begin of the oldest kept step
  std::uint64_t head_ = 0;  // end of the newest kept step, or of the step being recorded
  std::size_t headAt_ = 0;  // head_ % ringWords_
  // The step being recorded.
  bool fits_ = true;
  TRecentRun recent_[RecentRuns];
  std::size_t recentCount_ = 0;
};
