#pragma once

// SIGINT, SIGTERM and SIGHUP end the headless game as the phone's quit does: the frame
// loop stops at the next frame and the save is written, instead of the session's
// progress dying with the process. The program then exits as a shell expects of a
// program ended by the signal: 128 plus its number (130, 143, 129). A signal once the
// frame loop has ended ends nothing, and counts for nothing.
namespace headless {

void CatchStopSignals();
// The frame loop has ended: the signal that ended it, if any, is the one the summary, the
// report and the exit status tell from here on, whatever comes later.
void SettleStopSignal();
bool StopRequested();
// The signal that asked to stop, 0 when none did.
int StopSignal();
// "SIGINT", "SIGTERM", "SIGHUP", or empty when no signal asked to stop.
const char* StopSignalName();

} // namespace headless
