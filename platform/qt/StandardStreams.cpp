/*
 * Makes sure descriptors 0 to 2 are open, going upwards, and then gives SIGPIPE a handler that
 * does nothing.
 */
#include "StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

void NoAction(int) {}

}  // namespace

void GuardStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // F_GETFD only queries, so an open stream stays untouched; EBADF is the one error that means
    // closed.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one, the ones below it being open.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) {
      dup2(opened, fd);
      close(opened);
    }
  }
  struct sigaction pipeBroken {};
  pipeBroken.sa_handler = NoAction;
  sigemptyset(&pipeBroken.sa_mask);
  pipeBroken.sa_flags = SA_RESTART;
  sigaction(SIGPIPE, &pipeBroken, nullptr);
}
