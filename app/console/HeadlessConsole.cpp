/*
 * Swaps the engine's own console for a filtered one while a QuietConsole lives, and turns the
 * errors left by the last save into messages and an exit status.
 */
#include "app/console/HeadlessConsole.h"

#include "storage/save/SaveManager.h"

#include <cstdio>
#include <string>
#include <vector>

namespace headless {

QuietConsole::QuietConsole() {
    engine::Debug::UseConsole(false);
    engine::Debug::AddOutput(this);
}

QuietConsole::~QuietConsole() {
    engine::Debug::RemoveOutput(this);
    engine::Debug::UseConsole(true);
}

// An entry of any other type is dropped here, not kept for later.
void QuietConsole::Write(const engine::LogEntry& entry) {
    if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Assert ||
        entry.type == engine::LogType::Exception)
        m_console.Write(entry);
}

int ReportLastSave() {
    // An empty list is what counts as success; one error is enough for status 1.
    const std::vector<std::string> errors = SaveManager::LastSaveErrors();
    if (errors.empty()) return 0;
    std::fputs("runner: the save was not written completely; progress of this session may be lost:\n", stderr);
    for (const std::string& error : errors)
        std::fprintf(stderr, "runner:   %s\n", error.c_str());
    return 1;
}

} // namespace headless
