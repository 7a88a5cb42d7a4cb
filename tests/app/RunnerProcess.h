#pragma once
#include "engine/resources/Json.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h> // environ

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace runnertest {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the game program with the arguments, its output (and its errors, when a file
// is named for them; else they go where the test's go) into files made owner-only:
// its process id, or -1 when it could not start.
inline pid_t SpawnRunner(std::vector<std::string> args, const std::filesystem::path& out,
                         const std::optional<std::filesystem::path>& err = std::nullopt) {
    args.insert(args.begin(), RUNNER_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err) posix_spawn_file_actions_addopen(&actions, 2, err->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, RUNNER_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Waits for the program started as `pid` to end: its exit status, or -1 when it did
// not start or did not exit by itself.
inline int ExitStatus(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The texts of a report's list of names (screens, popups); a name that is no text
// shows as "?".
inline std::vector<std::string> Names(const engine::JsonValue* list) {
    std::vector<std::string> names;
    if (const engine::JsonValue::Array* array = list ? list->GetArray() : nullptr)
        for (const engine::JsonValue& name : *array)
            names.push_back(name.GetString() ? *name.GetString() : std::string("?"));
    return names;
}

} // namespace runnertest
