/*
 * Turns a log call into one entry and hands it to the console and the registered outputs. The Log
 * functions all end in Debug::Write, which fills the entry, adds a stack trace if the type's mode
 * asks for one, and calls the outputs while holding the mutex in State(). An output therefore must
 * not log from its own Write, since that mutex is not recursive. ScopedLogCapture builds on the
 * same state: it registers its own output and keeps the console quiet until the last open scope
 * ends.
 */
#include "engine/loop/Debug.h"

#include "engine/scene/Object.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <execinfo.h>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<ILogOutput*> outputs;
    ConsoleLogOutput console;
    bool consoleEnabled = true;
    // Indexed by LogType: Error, Assert, Warning, Log, Exception.
    std::array<StackTraceLogType, 5> stackModes{StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                StackTraceLogType::None, StackTraceLogType::None,
                                                StackTraceLogType::ScriptOnly};
};

LogState& State() {
    static LogState state;
    return state;
}

// Values outside the enum share the slot of Log. A negative value is covered too: -1 becomes the
// largest size_t, fails the test and gives 3.
size_t TypeIndex(LogType type) {
    auto i = static_cast<size_t>(type);
    return i < 5 ? i : 3;
}

std::string CaptureStackTrace(StackTraceLogType mode) {
    // ScriptOnly skips the logger's own frames; Full keeps them.
    void* frames[48];
    // Keeps the 48 innermost frames; on a deeper stack the outermost callers are cut off.
    int count = backtrace(frames, 48);
    // For a call through Log the three skipped frames are this function, Write and Log, provided
    // none of them was inlined.
    int skip = mode == StackTraceLogType::Full ? 0 : 3;
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    // backtrace_symbols returns null when it cannot allocate; the trace is then empty and the
    // entry is still logged.
    if (symbols) {
        for (int i = skip; i < count; ++i) {
            trace += symbols[i];
            trace += '\n';
        }
        // The strings live in the same block as the array, so this one free releases everything.
        std::free(symbols);
    }
    return trace;
}

} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

void ConsoleLogOutput::Write(const LogEntry& entry) {
    std::fprintf(stderr, "[%s] %s\n", LogTypeName(entry.type), entry.message.c_str());
}

// A failed open leaves m_file null. The constructor does not report it: callers ask IsOpen, and
// Write drops its entries.
FileLogOutput::FileLogOutput(const std::string& path) : m_file(std::fopen(path.c_str(), "a")) {}

FileLogOutput::~FileLogOutput() {
    if (m_file) std::fclose(m_file);
}

void FileLogOutput::Write(const LogEntry& entry) {
    if (!m_file) return;
    std::fprintf(m_file, "[%s] %s\n", LogTypeName(entry.type), entry.message.c_str());
    // The trace already ends in a newline, so none is added.
    if (!entry.stackTrace.empty()) std::fputs(entry.stackTrace.c_str(), m_file);
    // Flushing per entry hands the text to the system at once, so the last lines survive if the
    // process crashes.
    std::fflush(m_file);
}

// Has its own lock because the readers below do not take the log's mutex, while another thread may
// be logging.
void CaptureLogOutput::Write(const LogEntry& entry) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(entry);
}

// Returns a copy, so the caller can walk it while new entries arrive.
std::vector<LogEntry> CaptureLogOutput::Entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

size_t CaptureLogOutput::Count(LogType type) const {
    std::lock_guard lock(m_mutex);
    return std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) { return e.type == type; });
}

bool CaptureLogOutput::Contains(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool CaptureLogOutput::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.type == type && e.message.find(text) != std::string::npos; });
}

void CaptureLogOutput::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

// Makes one pass and never rescans inserted arguments, so braces inside an argument stay as they
// are. With the argument "5", "{0:F2} of {{x}}" becomes "5 of {x}": the number ends at the colon,
// and the rest up to the closing brace is dropped.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = format.find('}', i);
            size_t index = 0;
            size_t j = i + 1;
            // Without a closing brace, or with nothing between the braces, this is no placeholder
            // and the brace is copied as text.
            bool digits = j < close && close != std::string_view::npos;
            for (; digits && j < close && format[j] != ':' && format[j] != ','; ++j) {
                if (format[j] < '0' || format[j] > '9')
                    digits = false;
                else
                    index = index * 10 + static_cast<size_t>(format[j] - '0');
            }
            // The j test rejects "{:x}", which has no digit. With two arguments "{3}" fails the
            // size test: the brace is copied here and "3}" follows as plain text.
            if (digits && j > i + 1 && index < args.size()) {
                out += args[index];
                i = close;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    LogState& s = State();
    LogEntry entry;
    entry.type = type;
    entry.message.assign(message);
    if (context) entry.contextName = context->name();
    StackTraceLogType mode;
    {
        // Held just long enough to copy the mode. The slow stack capture then runs unlocked and
        // does not stall other threads that log.
        std::lock_guard lock(s.mutex);
        mode = s.stackModes[TypeIndex(type)];
    }
    if (mode != StackTraceLogType::None) entry.stackTrace = CaptureStackTrace(mode);
    // Calling the outputs under the lock keeps entries whole and in one order for them. It also
    // means that once RemoveOutput returns, no Write is still running on that output.
    std::lock_guard lock(s.mutex);
    if (s.consoleEnabled) s.console.Write(entry);
    for (ILogOutput* output : s.outputs)
        output->Write(entry);
}

void Debug::Log(std::string_view message, const Object* context) {
    Write(LogType::Log, message, context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    Write(LogType::Error, message, context);
}

void Debug::LogException(const std::exception& exception, const Object* context) {
    Write(LogType::Exception, exception.what(), context);
}

// An exception_ptr can be read only by rethrowing it. A null pointer logs nothing.
void Debug::LogException(std::exception_ptr exception, const Object* context) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        LogException(e, context);
    } catch (...) {
        Write(LogType::Exception, "unknown exception", context);
    }
}

void Debug::LogFormat(LogType type, const Object* context, std::string_view format,
                      const std::vector<std::string>& args) {
    Write(type, FormatIndexed(format, args), context);
}

StackTraceLogType Debug::GetStackTraceLogType(LogType type) {
    std::lock_guard lock(State().mutex);
    return State().stackModes[TypeIndex(type)];
}

void Debug::SetStackTraceLogType(LogType type, StackTraceLogType mode) {
    std::lock_guard lock(State().mutex);
    State().stackModes[TypeIndex(type)] = mode;
}

void Debug::AddOutput(ILogOutput* output) {
    std::lock_guard lock(State().mutex);
    auto& outputs = State().outputs;
    // A second add of the same pointer is ignored, so an entry reaches it once and one
    // RemoveOutput is enough.
    if (std::find(outputs.begin(), outputs.end(), output) == outputs.end()) outputs.push_back(output);
}

void Debug::RemoveOutput(ILogOutput* output) {
    std::lock_guard lock(State().mutex);
    std::erase(State().outputs, output);
}

void Debug::ClearOutputs() {
    std::lock_guard lock(State().mutex);
    State().outputs.clear();
}

void Debug::UseConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

namespace {
// Guards the two values below. Where both locks are needed, this one is taken before the State()
// mutex; keep that order to avoid a deadlock.
std::mutex g_captureMutex;
int g_captures = 0;
bool g_consoleBefore = true;
} // namespace

ScopedLogCapture::ScopedLogCapture() {
    {
        std::lock_guard lock(g_captureMutex);
        // Only the outermost scope saves the flag. A nested one would read the false set here, and
        // the console would stay off afterwards.
        if (g_captures++ == 0) {
            std::lock_guard stateLock(State().mutex);
            g_consoleBefore = State().consoleEnabled;
            State().consoleEnabled = false;
        }
    }
    Debug::AddOutput(&m_capture);
}

ScopedLogCapture::~ScopedLogCapture() {
    // Must come first: the output list holds a raw pointer to m_capture, which dies right after
    // this body.
    Debug::RemoveOutput(&m_capture);
    std::lock_guard lock(g_captureMutex);
    if (--g_captures == 0) {
        std::lock_guard stateLock(State().mutex);
        State().consoleEnabled = g_consoleBefore;
    }
}

} // namespace engine
