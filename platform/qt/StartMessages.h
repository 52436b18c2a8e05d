#pragma once
// While the toolkit starts, what it says is held back: its messages, and what
// the display libraries under it write to standard error themselves. If it
// cannot start (it reports that as a fatal message and would abort with its
// advice to reinstall), the program prints its own one line instead and exits
// with status 1; once it has started, everything held is passed on, less what
// it said about the platforms it tried before the one that opened. Should the
// process abort or a sanitizer end it meanwhile, what was held reaches
// standard error first.
#include <cstddef>
#include <functional>
#include <string>

class THeldStartMessages {
 public:
  // On failure failureLine is asked for the line to print (only then, since
  // naming what failed may mean looking through the toolkit's plugins), with
  // the number of platforms the toolkit got to try: those that failed, and
  // the one it was trying when it gave up.
  using TFailureLine = std::function<std::string(std::size_t platformsTried)>;
  explicit THeldStartMessages(TFailureLine failureLine);
  ~THeldStartMessages();
  THeldStartMessages(const THeldStartMessages&) = delete;
  THeldStartMessages& operator=(const THeldStartMessages&) = delete;

  // The toolkit started on a platform it cannot open a window on (one with no
  // screen): prints the one line, naming that platform last, and exits with 1.
  [[noreturn]] void Fail();
};
