#pragma once
// How the history stores what one run of pixel words changed: each word as
// the XOR of its value before and after, so that the same code takes the
// step back and does it again, and nothing in the ring changes on undo or
// redo. A change is very regular (one fill colour over a pale background
// with a grid line every 20 pixels; rows of a grid repeating), so the code
// stores equal neighbours once, a run whose changes repeat every few words as
// one period of them, and a run equal to an earlier one as a reference to it:
//
// - a word whose top byte is 0 stands for itself: one changed word (every
//   pixel word outside a flood fill has a top byte of 0, and so has the XOR
//   of two of them);
// - any other word is a control word, its tag in the top byte and a count n
//   in the low 24 bits:
//   - Repeat n, then one word: that word n times (n >= MinRepeat);
//   - Raw n, then n words as they are (for words with a top byte, which
//     cannot stand for themselves);
//   - Period n, first in a run: the code of the run's first n changes
//     follows, and the rest of the run repeats them (2 <= n <= MaxPeriod,
//     the run at least two periods and MinPeriodRun words long);
//   - Same n, alone: the run is equal, word for word, to the run of the same
//     length whose code starts n words before this control word.
//
// A run of n words never takes more than n + 1 code words: a Raw block ends
// only where a Repeat begins or the run ends, so there is at most one Raw
// block more than there are Repeats, and each Repeat saves at least a word;
// a Period of p takes at most 1 + p + 1 words, and n >= 2p.
#include <cstddef>
#include <cstdint>

namespace run_code {

enum TTag : std::uint32_t { Repeat = 1, Raw = 2, Period = 3, Same = 4 };

constexpr int TagShift = 24;
constexpr std::uint32_t CountMask = (std::uint32_t{1} << TagShift) - 1;
constexpr std::uint32_t MaxSameDistance = CountMask;
// A Repeat takes two code words, so it pays from three equal words on.
constexpr std::int32_t MinRepeat = 3;
// Long enough for a grid line every 20 pixels, strong and thin in turn, under
// any 8 x 8 pattern.
constexpr std::int32_t MaxPeriod = 64;
// Shorter runs are coded word by word: laying out a period first does not
// pay for itself there.
constexpr std::int32_t MinPeriodRun = 64;

constexpr std::uint32_t Control(TTag tag, std::uint32_t count) { return tag << TagShift | count; }
constexpr bool IsControl(std::uint32_t word) { return word >> TagShift != 0; }
constexpr std::uint32_t TagOf(std::uint32_t word) { return word >> TagShift; }
constexpr std::uint32_t CountOf(std::uint32_t word) { return word & CountMask; }

// The most code words a run of n changed words can take.
constexpr std::size_t MaxCodeWords(std::size_t n) { return n + 1; }

// Reads a ring of words one after another from a position on, across the
// ring's end. Position p lives in ring[p % size].
class TRingReader {
 public:
  TRingReader(const std::uint32_t* ring, std::size_t size, std::uint64_t pos)
      : ring_(ring), size_(size), at_(static_cast<std::size_t>(pos % size)), pos_(pos) {}

  std::uint32_t Peek() const { return ring_[at_]; }
  std::uint32_t Next() {
    const std::uint32_t word = ring_[at_];
    if (++at_ == size_) at_ = 0;
    ++pos_;
    return word;
  }
  std::uint64_t Position() const { return pos_; }

 private:
  const std::uint32_t* ring_;
  std::size_t size_;
  std::size_t at_;
  std::uint64_t pos_;
};

// Where the words from i on stop being all equal to word i.
inline std::int32_t EqualEnd(const std::uint32_t* now, const std::uint32_t* old, std::int32_t i, std::int32_t n) {
  const std::uint32_t change = now[i] ^ old[i];
  std::int32_t j = i + 1;
  // Whole blocks while they last, with no early exit inside, so that the
  // compiler turns them into vector compares.
  constexpr std::int32_t Block = 8;
  if (j < n && (now[j] ^ old[j]) == change) {
    while (j + Block <= n) {
      std::uint32_t differ = 0;
      for (std::int32_t k = 0; k < Block; ++k) differ |= (now[j + k] ^ old[j + k]) ^ change;
      if (differ != 0) break;
      j += Block;
    }
  }
  while (j < n && (now[j] ^ old[j]) == change) ++j;
  return j;
}

// Where a Raw block that starts at i ends: at the first word from which
// MinRepeat equal changes follow, or at n.
inline std::int32_t RawEnd(const std::uint32_t* now, const std::uint32_t* old, std::int32_t i, std::int32_t n) {
  for (std::int32_t k = i + 1; k + MinRepeat <= n; ++k)
    if (EqualEnd(now, old, k, k + MinRepeat) == k + MinRepeat) return k;
  return n;
}

// Writes the code of the changes from old[0, n) to now[0, n) through
// emit(word), one code word at a time, with no Period. The emitter is taken
// and given back by value, so that a pointer it writes through can stay in a
// register.
template <class Emit>
Emit Encode(const std::uint32_t* now, const std::uint32_t* old, std::int32_t n, Emit emit) {
  for (std::int32_t i = 0; i < n;) {
    const std::uint32_t change = now[i] ^ old[i];
    const std::int32_t equalEnd = EqualEnd(now, old, i, n);
    if (equalEnd - i >= MinRepeat) {
      emit(Control(Repeat, static_cast<std::uint32_t>(equalEnd - i)));
      emit(change);
      i = equalEnd;
    } else if (!IsControl(change)) {
      for (; i < equalEnd; ++i) emit(change);
    } else {
      const std::int32_t rawEnd = RawEnd(now, old, i, n);
      emit(Control(Raw, static_cast<std::uint32_t>(rawEnd - i)));
      for (; i < rawEnd; ++i) emit(now[i] ^ old[i]);
    }
  }
  return emit;
}

// Whether the changes of [0, n) repeat every p words.
bool RepeatsEvery(const std::uint32_t* now, const std::uint32_t* old, std::int32_t n, std::int32_t p);

// The period of the run's changes, or 0 when they have none of 2 to
// MaxPeriod words that repeats at least once, or the run is shorter than
// MinPeriodRun. A period, if there is one, brings back the run's first change
// of value after the same neighbour, so only the first few such places are
// tried.
std::int32_t FindPeriod(const std::uint32_t* now, const std::uint32_t* old, std::int32_t n);

// Writes the code of a whole run through emit(word): one period of it when
// its changes repeat, else all of them.
template <class Emit>
Emit EncodeRun(const std::uint32_t* now, const std::uint32_t* old, std::int32_t n, Emit emit) {
  const std::int32_t period = FindPeriod(now, old, n);
  if (period == 0) return Encode(now, old, n, emit);
  emit(Control(Period, static_cast<std::uint32_t>(period)));
  return Encode(now, old, period, emit);
}

// XORs the n changes that the code of a whole run holds into words[0, n)
// (the code a Same reference points to, not the reference itself).
void ApplyRun(TRingReader& code, std::uint32_t* words, std::int32_t n);

}  // namespace run_code
