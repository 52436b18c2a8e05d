#include "RunCode.h"

#include <algorithm>

namespace run_code {

namespace {

// XORs n changes of a code without a Period into words[0, n). A count is
// never taken past what is left of the run, so no code word can take the
// writes past the run's end.
void Apply(TRingReader& code, std::uint32_t* words, std::int32_t n) {
  for (std::int32_t i = 0; i < n;) {
    const std::uint32_t word = code.Next();
    if (!IsControl(word)) {
      words[i++] ^= word;
      continue;
    }
    const std::int32_t count = std::min(static_cast<std::int32_t>(CountOf(word)), n - i);
    if (TagOf(word) == Repeat) {
      // Most Repeats are short (a pen's width, the gap between grid lines):
      // four words a step, not a vector loop's set-up for each.
      const std::uint32_t change = code.Next();
      std::uint32_t* at = words + i;
      std::int32_t k = 0;
      for (; k + 4 <= count; k += 4) {
        at[k] ^= change;
        at[k + 1] ^= change;
        at[k + 2] ^= change;
        at[k + 3] ^= change;
      }
      for (; k < count; ++k) at[k] ^= change;
    } else {
      for (std::int32_t k = 0; k < count; ++k) words[i + k] ^= code.Next();
    }
    i += count;
  }
}

// Room for the period laid out several times over, so that the XOR loop over
// the run goes in long strides even for a short period.
constexpr std::int32_t PatternWords = 2 * MaxPeriod;

}  // namespace

bool RepeatsEvery(const std::uint32_t* now, const std::uint32_t* old, std::int32_t n, std::int32_t p) {
  constexpr std::int32_t Block = 8;
  std::int32_t i = p;
  for (; i + Block <= n; i += Block) {
    std::uint32_t differ = 0;
    for (std::int32_t k = 0; k < Block; ++k)
      differ |= (now[i + k] ^ old[i + k]) ^ (now[i + k - p] ^ old[i + k - p]);
    if (differ != 0) return false;
  }
  for (; i < n; ++i)
    if ((now[i] ^ old[i]) != (now[i - p] ^ old[i - p])) return false;
  return true;
}

std::int32_t FindPeriod(const std::uint32_t* now, const std::uint32_t* old, std::int32_t n) {
  constexpr int Tries = 4;
  if (n < MinPeriodRun) return 0;
  const std::int32_t first = EqualEnd(now, old, 0, n);  // where the first change of value lies
  if (first >= n) return 0;                              // one change throughout: a Repeat
  const std::uint32_t from = now[first - 1] ^ old[first - 1];
  const std::uint32_t to = now[first] ^ old[first];
  int tries = 0;
  for (std::int32_t j = first + 1; j < n && j - first <= MaxPeriod; ++j) {
    if ((now[j] ^ old[j]) != to || (now[j - 1] ^ old[j - 1]) != from) continue;
    const std::int32_t p = j - first;
    if (n >= 2 * p && RepeatsEvery(now, old, n, p)) return p;
    if (++tries == Tries) break;
  }
  return 0;
}

void ApplyRun(TRingReader& code, std::uint32_t* words, std::int32_t n) {
  if (TagOf(code.Peek()) != Period) {
    Apply(code, words, n);
    return;
  }
  const std::int32_t period = std::clamp(static_cast<std::int32_t>(CountOf(code.Next())), 1, MaxPeriod);
  std::uint32_t pattern[PatternWords];
  std::fill_n(pattern, period, 0u);
  Apply(code, pattern, period);
  std::int32_t stride = period;
  for (; 2 * stride <= PatternWords; stride *= 2) std::copy(pattern, pattern + stride, pattern + stride);
  std::int32_t i = 0;
  for (; i + stride <= n; i += stride)
    for (std::int32_t k = 0; k < stride; ++k) words[i + k] ^= pattern[k];
  for (std::int32_t k = 0; i + k < n; ++k) words[i + k] ^= pattern[k];
}

}  // namespace run_code
