#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// Facts about the process: its command line, its environment variables, the build
// variables a build machine sets, and whether the caller runs on the main thread.
// The main thread is the one that started the process (recorded while the program
// is loaded, before main); an app that runs its frame loop on another thread calls
// RecordMainThread from there once at boot. Any thread may call these.
namespace VARNOK::Components::Base {

class BaseEnvironment {
public:
    // Nothing in the game sets it.
    static inline bool _isRunningUnitTests = false;
};

} // namespace VARNOK::Components::Base

namespace VARNOK::Components::Utilities {

enum class ActiveTargetPlatform : int32_t { Unknown = 0, Android = 1, iOS = 2, Standalone = 3 };

class EnvironmentException : public std::exception {};

class EnvironmentUtility {
public:
    static constexpr Utilities::ActiveTargetPlatform ActiveTargetPlatform = Utilities::ActiveTargetPlatform::Android;
    static constexpr std::string_view ActiveTargetPlatformString = "android";

    // Whether the process's command line holds "-batchmode".
    static bool IsBatchMode();
    static bool IsRunningUnitTests() { return Base::BaseEnvironment::_isRunningUnitTests; }

    // Set to a non-empty text.
    static bool HasEnvironmentVariable(std::string_view name);
    // None when unset. A name that is empty or holds '=' or a NUL is no variable
    // name: reading gives none, setting throws std::invalid_argument.
    static std::optional<std::string> GetEnvironmentVariable(std::string_view name);
    // None or an empty value removes the variable.
    static void SetEnvironmentVariable(std::string_view name, std::optional<std::string_view> value);

    static std::optional<std::string> BuildNumber() { return GetEnvironmentVariable("BUILD_NUMBER"); }
    static std::optional<std::string> Workspace() { return GetEnvironmentVariable("WORKSPACE"); }
    static std::optional<std::string> Path() { return GetEnvironmentVariable("PATH"); }
    static std::optional<std::string> GitCommit() { return GetEnvironmentVariable("GIT_COMMIT"); }
    static std::optional<std::string> GitBranch() { return GetEnvironmentVariable("GIT_BRANCH"); }

    static bool IsMainThread();
    // Makes the calling thread the main thread.
    static void RecordMainThread();
    static std::thread::id MainThreadId();
};

class ThreadUtility {
public:
    // Kept for callers written against it; it never blocks.
    static void BlockMainThread(float delayTime) { (void)delayTime; }
};

} // namespace VARNOK::Components::Utilities
