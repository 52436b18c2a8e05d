#include "RunCode.h"

#include <algorithm>

namespace RunCode {

// A count is never more than what is left of the run, so a code word cannot
// take the writes past the run's end.
void Apply(TRingReader& code, std::uint32_t* words, std::int32_t n) {
  for (std::int32_t i = 0; i < n;) {
    const std::uint32_t word = code.Next();
    if (!IsControl(word)) {
      words[i++] ^= word;
      continue;
    }
    const std::int32_t count = std::min(static_cast<std::int32_t>(CountOf(word)), n - i);
    if (TagOf(word) == Repeat) {
      const std::uint32_t change = code.Next();
      for (std::int32_t k = 0; k < count; ++k) words[i + k] ^= change;
    } else {
      for (std::int32_t k = 0; k < count; ++k) words[i + k] ^= code.Next();
    }
    i += count;
  }
}

bool Matches(TRingReader code, const std::uint32_t* now, const std::uint32_t* old, std::int32_t n) {
  for (std::int32_t i = 0; i < n;) {
    const std::uint32_t word = code.Next();
    if (!IsControl(word)) {
      if ((now[i] ^ old[i]) != word) return false;
      ++i;
      continue;
    }
    const std::int32_t count = std::min(static_cast<std::int32_t>(CountOf(word)), n - i);
    if (TagOf(word) == Repeat) {
      const std::uint32_t change = code.Next();
      // No early exit: the compiler turns the loop into vector compares.
      bool equal = true;
      for (std::int32_t k = 0; k < count; ++k) equal &= (now[i + k] ^ old[i + k]) == change;
      if (!equal) return false;
    } else {
      for (std::int32_t k = 0; k < count; ++k)
        if ((now[i + k] ^ old[i + k]) != code.Next()) return false;
    }
    i += count;
  }
  return true;
}

}  // namespace RunCode
