#pragma once

// SIGINT and SIGTERM end the headless game as the phone's quit does: the frame
// loop stops at the next frame and the save is written, instead of the session's
// progress dying with the process.
namespace headless {

void CatchStopSignals();
bool StopRequested();

} // namespace headless
