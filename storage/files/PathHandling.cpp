/*
 * Converts paths between relative and absolute by splitting and joining text, and starts the
 * desktop file browser on a path. Both conversions unify separators before splitting, take a short
 * route when no climbing is needed, and otherwise work on lists of parts. Opening a path takes
 * three steps: find the editor platform, build the argument list, spawn the process. An empty list
 * means there is nothing to start, which covers a run outside the editor and a missing path alike.
 */
#include "storage/files/PathHandling.h"

#include "engine/loop/Application.h"
#include "foundation/utilities/text/StringUtility.h"

#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Tessal::Common::Utility {

namespace {

constexpr char kSeparator = '/';

// Empty pieces are kept: "/a/b" gives "", "a", "b", and an empty text gives one empty piece.
// Joining with the separator therefore restores the text.
std::vector<std::string> Parts(std::string_view unified) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = unified.find(kSeparator, start);
        parts.emplace_back(unified.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// A shared prefix counts only at a folder boundary: "/a/bc" starts with "/a/b" but is not below
// it. An empty base never matches.
bool IsBelowOrEqual(std::string_view path, std::string_view base) {
    if (base.empty() || path.substr(0, base.size()) != base) return false;
    return path.size() == base.size() || base.back() == kSeparator || path[base.size()] == kSeparator;
}

} // namespace

std::string PathHandling::UnifyDirectorySeparators(std::string_view path) {
    std::string result(path);
    for (char& c : result)
        if (c == '\\' || c == '/') c = kSeparator;
    return result;
}

std::string PathHandling::RelativeToAbsolutePath(std::string_view filePath, std::string_view basePath) {
    std::string unified = UnifyDirectorySeparators(filePath);
    std::vector<std::string> relative = Parts(unified);
    bool climbs = false;
    for (const auto& part : relative)
        climbs = climbs || part == "..";
    // The base as given: on this platform the alternative separator is the separator.
    if (!climbs) return std::string(basePath) + unified;

    // With base "/p/Assets", "../Cache/S" pops "Assets", leaving "/p/" plus "Cache/S". Once the
    // base has no parts left, a further ".." is dropped.
    std::vector<std::string> base = Parts(UnifyDirectorySeparators(basePath));
    std::vector<std::string> rest;
    for (auto& part : relative) {
        if (part != "..") {
            rest.push_back(std::move(part));
        } else if (!rest.empty() && !rest.back().empty()) {
            rest.pop_back(); // "a/../b": climbs out of "a", not out of the base
        } else if (!base.empty()) {
            base.pop_back();
        }
    }
    std::string result;
    for (const auto& part : base)
        result += part + kSeparator;
    result += StringUtility::ArrayToString(rest, std::string_view(&kSeparator, 1));
    return result;
}

std::string PathHandling::AbsoluteToRelativePath(std::string_view filePath, std::string_view basePath) {
    std::string file = UnifyDirectorySeparators(filePath);
    std::string base = UnifyDirectorySeparators(basePath);
    if (IsBelowOrEqual(file, base)) return file.substr(base.size());

    std::vector<std::string> fileParts = Parts(file);
    std::vector<std::string> baseParts = Parts(base);
    size_t common = 0;
    // For "/p/Cache/S" against "/p/Assets" the parts "" and "p" match, so one "../" is written for
    // "Assets", giving "../Cache/S".
    while (common < fileParts.size() && common < baseParts.size() && fileParts[common] == baseParts[common])
        ++common;
    std::string result;
    for (size_t i = common; i < baseParts.size(); ++i)
        result += std::string("..") + kSeparator;
    for (size_t i = common; i < fileParts.size(); ++i) {
        if (i > common) result += kSeparator;
        result += fileParts[i];
    }
    return result;
}

PathHandling::DesktopEditor PathHandling::CurrentDesktopEditor() {
    if (!engine::Application::isEditor()) return DesktopEditor::None;
#if defined(__APPLE__)
    return DesktopEditor::MacOS;
#elif defined(_WIN32)
    return DesktopEditor::Windows;
#else
    return DesktopEditor::None;
#endif
}

std::vector<std::string> PathHandling::ExplorerCommand(std::string_view path, DesktopEditor editor) {
    std::error_code ec;
    std::filesystem::path target(path);
    // The error_code overloads do not throw; a path that cannot be examined counts as missing.
    bool isDirectory = std::filesystem::is_directory(target, ec);
    bool isFile = !isDirectory && std::filesystem::exists(target, ec);
    if (editor == DesktopEditor::None || (!isDirectory && !isFile)) return {};
    // An absolute POSIX path starts with "/", so a file name with a leading dash cannot be taken
    // for an option.
    std::string normalised = std::filesystem::absolute(target, ec).lexically_normal().string();
    if (ec) return {};
    switch (editor) {
    case DesktopEditor::MacOS:
        if (isDirectory) return {"open", normalised};
        return {"open", "-R", normalised};
    case DesktopEditor::Windows:
        // Windows file names cannot hold a double quote, so the quoting holds.
        if (isDirectory) return {"explorer.exe", "\"" + normalised + "\""};
        return {"explorer.exe", "/select,\"" + normalised + "\""};
    case DesktopEditor::None:
        break;
    }
    return {};
}

void PathHandling::OpenPathInExplorer(std::string_view path) {
    std::vector<std::string> command = ExplorerCommand(path, CurrentDesktopEditor());
    if (command.empty()) return;
    // These pointers refer into the strings of command, which must stay unchanged until the spawn
    // returns. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& arg : command)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program and returns an error number on failure, which ends the call
    // silently.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
    // The caller does not wait for the browser; a detached reaper keeps it from
    // lingering as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

} // namespace Tessal::Common::Utility
