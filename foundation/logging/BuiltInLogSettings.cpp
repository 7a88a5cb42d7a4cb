#include "foundation/logging/BuiltInLogSettings.h"

#include <mutex>

namespace {

// Read by the log manager on any thread, replaced once by the settings load.
struct LogRecord {
    std::mutex mutex;
    std::shared_ptr<LogSettings> record = std::make_shared<LogSettings>();
};

LogRecord& TheLogRecord() {
    static LogRecord log;
    return log;
}

} // namespace

std::shared_ptr<LogSettings> BuiltInLogSettings::Get() {
    LogRecord& log = TheLogRecord();
    std::lock_guard lock(log.mutex);
    return log.record;
}

void BuiltInLogSettings::Install(std::shared_ptr<LogSettings> record) {
    if (!record) return;
    LogRecord& log = TheLogRecord();
    std::lock_guard lock(log.mutex);
    log.record = std::move(record);
}
