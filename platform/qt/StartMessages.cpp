#include "StartMessages.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include <QString>
#include <QtGlobal>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINTWELL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TINTWELL_ASAN 1
#endif
#ifdef TINTWELL_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

struct THeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
  std::string line;  // as the toolkit would print it, ready for an abort
};

// A message handler is one function for the whole process, so what it needs
// lives here, for the one start that holds it.
THeldStartMessages::TFailureLine failure;
std::vector<THeldMessage> held;
std::size_t platformsFailed = 0;   // the toolkit's "could not find/load" lines so far
std::size_t afterLastFailure = 0;  // held[0, this) was said before or while a platform failed
int realStderr = -1;               // standard error while the start writes elsewhere
std::FILE* written = nullptr;      // what was written to standard error meanwhile
QtMessageHandler previous = nullptr;
struct sigaction previousAbort {};

// The toolkit's own line for a platform plugin it tried and could not use.
bool IsPlatformFailure(const std::string& category, const QString& text) {
  return category == "qt.qpa.plugin" && (text.startsWith(QLatin1String("Could not find the Qt platform plugin")) ||
                                         text.startsWith(QLatin1String("Could not load the Qt platform plugin")));
}

// What a platform that failed said of its own display: no news once another
// platform has opened the window.
bool AboutFailedPlatform(const THeldMessage& m) {
  return IsPlatformFailure(m.category, m.text) || m.category.rfind("qt.qpa.wayland", 0) == 0 ||
         m.text.contains(QLatin1String("wl_display"));
}

void WriteAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = write(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return;  // a diagnostic that cannot be written is dropped
    p += k;
    n -= static_cast<std::size_t>(k);
  }
}

// The process is going down before the start ended: what the libraries wrote
// and what the toolkit said go to the real standard error as they are, with
// nothing but write(2), since this runs from a signal or a sanitizer's exit.
void PassOnAtDeath() {
  if (realStderr < 0) return;
  if (written) {
    char block[4096];
    off_t at = 0;
    for (ssize_t n; (n = pread(fileno(written), block, sizeof block, at)) > 0; at += n)
      WriteAll(realStderr, block, static_cast<std::size_t>(n));
  }
  for (const THeldMessage& m : held) WriteAll(realStderr, m.line.data(), m.line.size());
  realStderr = -1;
}

void OnAbort(int) {
  PassOnAtDeath();
  // abort() raises again with the default action once this returns.
  sigaction(SIGABRT, &previousAbort, nullptr);
}

void PutBackStderr() {
  if (realStderr < 0) return;
  std::fflush(stderr);
  dup2(realStderr, STDERR_FILENO);
  close(realStderr);
  realStderr = -1;
}

[[noreturn]] void FailNow() {
  const std::string line = failure(platformsFailed + 1) + "\n";
  PutBackStderr();
  WriteAll(STDERR_FILENO, line.data(), line.size());
  // Half made, the toolkit must not be torn down: leave at once.
  std::_Exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) FailNow();
  const std::string category = context.category ? context.category : "";
  const std::string shown = (category.empty() || category == "default" ? "" : category + ": ") +
                            text.toLocal8Bit().toStdString() + "\n";
  held.push_back({type, category, text, shown});
  if (IsPlatformFailure(category, text)) {
    ++platformsFailed;
    afterLastFailure = held.size();
  }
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

THeldStartMessages::THeldStartMessages(TFailureLine failureLine) {
  failure = std::move(failureLine);
  held.clear();
  platformsFailed = afterLastFailure = 0;
  previous = qInstallMessageHandler(Hold);
  std::fflush(stderr);
  // Where there is nowhere to hold it, what the libraries write goes out as it comes.
  written = std::tmpfile();
  if (written) realStderr = dup(STDERR_FILENO);
  if (realStderr >= 0) dup2(fileno(written), STDERR_FILENO);
  struct sigaction onAbort {};
  onAbort.sa_handler = OnAbort;
  sigemptyset(&onAbort.sa_mask);
  sigaction(SIGABRT, &onAbort, &previousAbort);
#ifdef TINTWELL_ASAN
  __sanitizer_set_death_callback(PassOnAtDeath);
#endif
}

THeldStartMessages::~THeldStartMessages() {
#ifdef TINTWELL_ASAN
  __sanitizer_set_death_callback(nullptr);
#endif
  sigaction(SIGABRT, &previousAbort, nullptr);
  qInstallMessageHandler(previous);
  PutBackStderr();
  PassOnWritten();
  for (std::size_t i = 0; i < held.size(); ++i) {
    const THeldMessage& m = held[i];
    if (i < afterLastFailure && AboutFailedPlatform(m)) continue;
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.empty() ? nullptr : m.category.c_str());
    qt_message_output(m.type, context, m.text);
  }
  held.clear();
  failure = nullptr;
}

void THeldStartMessages::Fail() { FailNow(); }
