#include "foundation/scheduling/tasks/EnvironmentUtility.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace VARNOK::Components::Utilities {

namespace {

// Initialised while the program loads, on the thread that starts it.
std::atomic<std::thread::id> s_mainThread{std::this_thread::get_id()};

// setenv and getenv must not overlap; every access of ours goes through this.
std::mutex s_environmentLock;

constexpr size_t kMaxCommandLineBytes = 1 << 20;

std::vector<std::string> ReadCommandLine() {
    std::vector<std::string> args;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string arg;
    size_t total = 0;
    char c;
    while (total < kMaxCommandLineBytes && in.get(c)) {
        ++total;
        if (c == '\0') {
            args.push_back(std::move(arg));
            arg.clear();
        } else {
            arg += c;
        }
    }
    if (!arg.empty()) args.push_back(std::move(arg));
    return args;
}

const std::vector<std::string>& CommandLine() {
    static const std::vector<std::string> args = ReadCommandLine();
    return args;
}

bool IsVariableName(std::string_view name) {
    return !name.empty() && name.find('=') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace

bool EnvironmentUtility::IsBatchMode() {
    for (const std::string& arg : CommandLine())
        if (arg == "-batchmode") return true;
    return false;
}

bool EnvironmentUtility::HasEnvironmentVariable(std::string_view name) {
    const std::optional<std::string> value = GetEnvironmentVariable(name);
    return value && !value->empty();
}

std::optional<std::string> EnvironmentUtility::GetEnvironmentVariable(std::string_view name) {
    if (!IsVariableName(name)) return std::nullopt;
    const std::string key(name);
    std::lock_guard lock(s_environmentLock);
    if (const char* value = std::getenv(key.c_str())) return std::string(value);
    return std::nullopt;
}

void EnvironmentUtility::SetEnvironmentVariable(std::string_view name, std::optional<std::string_view> value) {
    if (!IsVariableName(name))
        throw std::invalid_argument("EnvironmentUtility: '" + std::string(name) + "' is not a variable name");
    if (value && value->find('\0') != std::string_view::npos)
        throw std::invalid_argument("EnvironmentUtility: the value of '" + std::string(name) + "' holds a NUL");
    const std::string key(name);
    std::lock_guard lock(s_environmentLock);
    if (!value || value->empty())
        ::unsetenv(key.c_str());
    else
        ::setenv(key.c_str(), std::string(*value).c_str(), 1);
}

bool EnvironmentUtility::IsMainThread() {
    return std::this_thread::get_id() == s_mainThread.load(std::memory_order_acquire);
}

void EnvironmentUtility::RecordMainThread() {
    s_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

std::thread::id EnvironmentUtility::MainThreadId() {
    return s_mainThread.load(std::memory_order_acquire);
}

} // namespace VARNOK::Components::Utilities
