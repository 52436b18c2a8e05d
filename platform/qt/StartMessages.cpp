#include "StartMessages.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <vector>

namespace {

struct THeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

// A message handler is one function for the whole process, so what it needs
// lives here, for the one start that holds it.
std::function<std::string()> failure;
std::vector<THeldMessage> held;
int realStderr = -1;        // standard error while the start writes elsewhere
std::FILE* written = nullptr;  // what was written to standard error meanwhile
QtMessageHandler previous = nullptr;

void PutBackStderr() {
  if (realStderr < 0) return;
  std::fflush(stderr);
  dup2(realStderr, STDERR_FILENO);
  close(realStderr);
  realStderr = -1;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    PutBackStderr();
    std::fprintf(stderr, "%s\n", failure().c_str());
    std::fflush(stderr);
    // Half made, the toolkit must not be torn down: leave at once.
    std::_Exit(1);
  }
  held.push_back({type, context.category ? context.category : "", text});
}

// Copies what was written meanwhile to the real standard error.
void PassOnWritten() {
  if (!written) return;
  std::rewind(written);
  char block[4096];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, written)) > 0;) std::fwrite(block, 1, n, stderr);
  std::fclose(written);
  written = nullptr;
}

}  // namespace

THeldStartMessages::THeldStartMessages(std::function<std::string()> failureLine) {
  failure = std::move(failureLine);
  held.clear();
  previous = qInstallMessageHandler(Hold);
  std::fflush(stderr);
  // Where there is nowhere to hold it, what the libraries write goes out as it comes.
  written = std::tmpfile();
  if (written) realStderr = dup(STDERR_FILENO);
  if (realStderr >= 0) dup2(fileno(written), STDERR_FILENO);
}

THeldStartMessages::~THeldStartMessages() {
  qInstallMessageHandler(previous);
  PutBackStderr();
  PassOnWritten();
  for (const THeldMessage& m : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.empty() ? nullptr : m.category.c_str());
    qt_message_output(m.type, context, m.text);
  }
  held.clear();
  failure = nullptr;
}
