#pragma once
#include "engine/loop/Debug.h"

// What the headless game tells its user beyond the engine log.
namespace headless {

// The console of --quiet while it lives: errors, failed assertions and exceptions
// only, so that a quiet run still shows what went wrong.
class QuietConsole : public engine::ILogOutput {
public:
    QuietConsole();
    ~QuietConsole() override;
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;
    void Write(const engine::LogEntry& entry) override;

private:
    engine::ConsoleLogOutput m_console;
};

// After the last save: names on stderr every record it did not write and gives the
// exit status, 1 when something was not written, else 0.
int ReportLastSave();

} // namespace headless
