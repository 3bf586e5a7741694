#pragma once

namespace engine {

// Tells a parent process that times the start (the start-up benchmark) when the first frame is
// on screen. The parent leaves a pipe's write end open and names its descriptor in the
// environment variable KORVELL_FIRST_FRAME_FD; once the first frame is shown the game writes one
// line to it, the CPU time the process has used so far in microseconds (user + system, every
// thread: "183250\n"), and closes it. Without the variable, or with one that names no number,
// nothing happens.
namespace FirstFrameNotice {

// True until the line is sent, when a parent asked for it.
bool Pending();
// Sends the line (once; later calls do nothing).
void Send();

}  // namespace FirstFrameNotice

}  // namespace engine
