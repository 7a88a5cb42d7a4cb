#pragma once
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The engine log: messages, warnings, errors and exceptions, each with an optional
// context object, written to pluggable outputs. Callable from any thread; the
// outputs are guarded by one lock.
namespace engine {

class Object;

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
enum class StackTraceLogType : int32_t { None = 0, ScriptOnly = 1, Full = 2 };

const char* LogTypeName(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string contextName; // name of the context object, empty when none
    std::string stackTrace;  // empty when the type's stack-trace mode is None
};

class ILogOutput {
public:
    virtual ~ILogOutput() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes to stderr, one line per entry.
class ConsoleLogOutput : public ILogOutput {
public:
    void Write(const LogEntry& entry) override;
};

// Appends lines to a file.
class FileLogOutput : public ILogOutput {
public:
    explicit FileLogOutput(const std::string& path);
    ~FileLogOutput() override;
    void Write(const LogEntry& entry) override;
    bool IsOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};

// Keeps entries in memory; tests assert on what was logged.
class CaptureLogOutput : public ILogOutput {
public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    size_t Count(LogType type) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
};

// Formats "{0} and {1}" with the given arguments; "{{" and "}}" are literal braces.
// A placeholder without an argument stays as written.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args);

class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& exception, const Object* context = nullptr);
    static void LogException(std::exception_ptr exception, const Object* context = nullptr);
    static void LogFormat(LogType type, const Object* context, std::string_view format,
                          const std::vector<std::string>& args);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    static StackTraceLogType GetStackTraceLogType(LogType type);
    static void SetStackTraceLogType(LogType type, StackTraceLogType mode);

    // Outputs are not owned. The console output is installed by default; tests
    // usually replace it with a capture.
    static void AddOutput(ILogOutput* output);
    static void RemoveOutput(ILogOutput* output);
    static void ClearOutputs();
    static void UseConsole(bool enabled);
};

// Installs a capture output for a scope and removes the console while it lives.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogOutput& operator*() { return m_capture; }
    CaptureLogOutput* operator->() { return &m_capture; }

private:
    CaptureLogOutput m_capture;
};

} // namespace engine
