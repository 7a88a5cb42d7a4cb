#pragma once
#include "support/FileTestSupport.h"

#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// A locale whose decimal separator is a comma, for tests showing that numbers are
// read and written whatever the process locale is. An installed one is taken when
// there is one; otherwise one is built with localedef into a temporary folder that
// LOCPATH names for this process, which needs no root and no installed locales.
struct CommaLocale {
    std::string name;    // empty when none could be had
    std::string problem; // why not
};

namespace commalocale {

inline bool UsesComma(const char* name) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    bool comma = false;
    if (std::setlocale(LC_NUMERIC, name)) comma = std::string(std::localeconv()->decimal_point) == ",";
    std::setlocale(LC_NUMERIC, saved.c_str());
    return comma;
}

inline int Run(const char* const* argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), ::environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace commalocale

inline CommaLocale CommaDecimalLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (commalocale::UsesComma(name)) return {name, {}};
    // The folder of the built locale, removed when the process ends.
    static std::optional<TempFolder> built;
    static CommaLocale result = [] {
        try {
            built.emplace("comma-locale");
        } catch (const std::exception& e) {
            return CommaLocale{{}, std::string("no temporary folder for the locale: ") + e.what()};
        }
        const std::string folder = built->path().string();
        const std::string output = folder + "/de_DE.UTF-8";
        const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", output.c_str(), nullptr};
        // localedef exits with 1 after mere warnings; the check below is what counts.
        const int status = commalocale::Run(argv);
        ::setenv("LOCPATH", folder.c_str(), 1);
        if (!commalocale::UsesComma("de_DE.UTF-8"))
            return CommaLocale{{},
                               "localedef -i de_DE -f UTF-8 exited with " + std::to_string(status) +
                                   " and gave no usable locale (is the Debian package locales installed?)"};
        return CommaLocale{"de_DE.UTF-8", {}};
    }();
    return result;
}
