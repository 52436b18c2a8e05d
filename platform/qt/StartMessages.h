#pragma once
// While the toolkit starts, what it says is held back: its messages, and what
// the display libraries under it write to standard error themselves. If it
// cannot start (it reports that as a fatal message and would abort with its
// advice to reinstall), the program prints its own one line instead and exits
// with status 1; once it has started, everything held is passed on.
#include <functional>
#include <string>

class THeldStartMessages {
 public:
  // On a fatal message failureLine is asked for the line to print (only then,
  // since naming what failed may mean looking through the toolkit's plugins).
  explicit THeldStartMessages(std::function<std::string()> failureLine);
  ~THeldStartMessages();
  THeldStartMessages(const THeldStartMessages&) = delete;
  THeldStartMessages& operator=(const THeldStartMessages&) = delete;
};
