#pragma once
// A fresh folder under the system's temporary folder for one benchmark program,
// removed with everything in it when the program is done.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

struct BenchFolder {
    std::filesystem::path path;
    explicit BenchFolder(const char* prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
};
