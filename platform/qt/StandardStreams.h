#pragma once
// Standard error as people start programs: closed (`tintwell 2>&-`), or a
// pipe whose reader has gone.

// Run first thing. A standard stream that is closed is opened on /dev/null,
// so that no descriptor the program opens later (the held start messages, the
// toolkit's event descriptors) becomes descriptor 0, 1 or 2 and is written into
// as standard error. A diagnostic that cannot be written no longer ends the
// program: SIGPIPE is caught and does nothing, so the write fails with EPIPE
// and is dropped. Being caught rather than ignored, SIGPIPE is back to its
// default action in every program started from here (exec resets caught
// signals; an ignored one would stay ignored in the browser).
void GuardStandardStreams();
