/*
 * Checks path text conversion, wildcard matching, lazy file listing, file details and directory
 * moves, and also the joining of web addresses, largely by running tables of inputs against
 * expected results. Tests that touch the disk work inside their own TempFolder and compare paths
 * relative to it, so its location does not matter. The test that depends on the current directory
 * swaps it through ScopedCurrentDirectory. Expected paths use '/', so the tables assume a
 * POSIX-style system.
 */
#include "foundation/utilities/files/FileUtility.h"
#include "foundation/utilities/files/PathUtility.h"
#include "foundation/utilities/files/UriExtensions.h"

#include "engine/loop/Debug.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using VARNOK::Components::Utilities::FileUtility;
using VARNOK::Components::Utilities::PathUtility;
using VARNOK::Components::Utilities::UriExtensions;
namespace fs = std::filesystem;

TEST(FileUtility, SlashConversions) {
    struct Case {
        std::string input;
        std::string forward;
        std::string back;
    };
    const Case cases[] = {
        {"a\\b\\c", "a/b/c", "a\\b\\c"},
        {"a/b\\c", "a/b/c", "a\\b\\c"},
        {"", "", ""},
        {"plain", "plain", "plain"},
    };
    for (const Case& c : cases) {
        // A failing EXPECT does not end the loop, so the input is streamed into each message to
        // tell which row failed.
        EXPECT_EQ(FileUtility::ConvertToPathWithForwardSlashes(c.input), c.forward) << c.input;
        EXPECT_EQ(FileUtility::ConvertToPathWithBackSlashes(c.input), c.back) << c.input;
        // Both separators are '/' here, so backslashes stay.
        EXPECT_EQ(FileUtility::ConvertSlashesToSystemSeperatorChar(c.input), c.input) << c.input;
    }
}

TEST(FileUtility, IsLocalPathTellsWebAddressesInAnyCase) {
    struct Case {
        std::string path;
        bool local;
    };
    const Case cases[] = {
        {"https:\\\\host\\file", false}, // backslashes become slashes first
        {"http://host/x", false},        {"ftp://host/x", false}, {"HTTPS://host/x", false},
        {"Ftp://host/x", false},         {"C:/data", true},       {"/var/data/file.txt", true},
        {"relative/https://x", true},    {"httpx://host", true},  {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileUtility::IsLocalPath(c.path), c.local) << c.path;
}

TEST(FileUtility, CombineAndPathUtilityCombine) {
    EXPECT_EQ(FileUtility::CombinePaths("a", "b", false), "a/b");
    EXPECT_EQ(FileUtility::CombinePaths("a/", "b", false), "a/b");
    // A rooted second piece replaces the first instead of being appended, so a result need not lie
    // under the first piece. An empty piece on either side adds no slash.
    EXPECT_EQ(FileUtility::CombinePaths("a", "/x", false), "/x");
    EXPECT_EQ(FileUtility::CombinePaths("", "b", true), "b");
    EXPECT_EQ(FileUtility::CombinePaths("a", "", true), "a");

    struct Case {
        std::vector<std::string> pieces;
        std::string expected;
    };
    const Case cases[] = {
        {{"a", "", "b"}, "a/b"}, {{"a", "/x"}, "/x"},          {{"a", "/x", "y"}, "/x/y"}, {{}, ""},
        {{"", ""}, ""},          {{"a/", "b/", "c"}, "a/b/c"},
    };
    for (const Case& c : cases) {
        // Folding starts from an empty path, so the first piece also goes through the empty-left
        // case. For {"a", "/x", "y"} the steps are "a", then "/x" as the rooted piece takes over,
        // then "/x/y".
        std::string combined;
        for (const std::string& piece : c.pieces)
            combined = PathUtility::CombinePaths(combined, piece);
        EXPECT_EQ(combined, c.expected);
    }
    EXPECT_EQ(PathUtility::CombinePaths("a", "", "b"), "a/b");
    EXPECT_EQ(PathUtility::CombinePaths("a", "/x"), "/x");
}

TEST(FileUtility, RelativeAndAbsolutePathsAgainstTheCurrentDirectory) {
    TempFolder folder;
    fs::create_directories(folder.path() / "project" / "Assets");
    // The temporary folder may be reached through a symbolic link, while the system reports the
    // current directory resolved. Without canonical() the two spellings could differ and the
    // prefix would not match.
    const fs::path project = fs::canonical(folder.path() / "project");
    // Declared after folder and so destroyed before it: the working directory is given back before
    // the temporary folder goes away.
    ScopedCurrentDirectory cwd(project);

    EXPECT_EQ(FileUtility::ConvertAbsolutePathToAssetFolderRelativePath((project / "Assets/x.asset").string(), true),
              "Assets/x.asset");
    // A path beside the project climbs out with "..". Neither this folder nor x.asset is ever
    // created, so the conversions must also work for paths that do not exist.
    EXPECT_EQ(
        FileUtility::ConvertAbsolutePathToAssetFolderRelativePath((project.parent_path() / "other").string(), false),
        "../other");
    EXPECT_EQ(FileUtility::ConvertAbsolutePathToAssetFolderRelativePath("", true), "");

    EXPECT_EQ(FileUtility::ConvertAssetFolderRelativePathToAbsolutePath("Assets/x.asset", true),
              (project / "Assets/x.asset").string());
    // An already absolute path passes through unchanged, and an empty one stays empty instead of
    // turning into the current directory.
    EXPECT_EQ(FileUtility::ConvertAssetFolderRelativePathToAbsolutePath("/abs/path", false), "/abs/path");
    EXPECT_EQ(FileUtility::ConvertAssetFolderRelativePathToAbsolutePath("", false), "");

    // The two conversions undo each other.
    std::string absolute = FileUtility::ConvertAssetFolderRelativePathToAbsolutePath("Assets/sub dir/y", false);
    EXPECT_EQ(FileUtility::ConvertAbsolutePathToAssetFolderRelativePath(absolute, false), "Assets/sub dir/y");
}

TEST(FileUtility, SearchPatterns) {
    struct Case {
        std::string name;
        std::string pattern;
        bool match;
    };
    // A pattern has to cover the whole name, so "a.txt.bak" fails "*.txt". '*' may stand for
    // nothing ("ac" fits "a*c"), '?' takes exactly one character ("ab.log" fails "?.log"), and
    // "*.*" also accepts a name without a dot.
    const Case cases[] = {
        {"a.txt", "*.txt", true},       {"a.txt.bak", "*.txt", false}, {"noext", "*.*", true},
        {"a.log", "?.log", true},       {"ab.log", "?.log", false},    {"x", "*", true},
        {"abc", "a*c", true},           {"ac", "a*c", true},           {"abd", "a*c", false},
        {"file1.log", "file?.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileUtility::MatchesSearchPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(FileUtility, GetFilesWalksBreadthFirstAndLazily) {
    TempFolder root;
    root.Write("f1", "1");
    root.Write("sub1/f2", "2");
    root.Write("sub1/subsub/f3", "3");
    root.Write("sub2/f4", "4");
    root.Write("sub2/skip.txt", "");

    auto files = FileUtility::GetFiles(root.path().string(), "f?");
    std::vector<std::string> names;
    for (const std::string& file : files)
        names.push_back(fs::path(file).lexically_relative(root.path()).string());
    // Both folders of the first level come before sub1/subsub; a depth-first walk would give f3
    // ahead of f4. Directory iteration has no specified order, so expecting sub1 before sub2 also
    // relies on the listing putting its entries in order.
    EXPECT_EQ(names, (std::vector<std::string>{"f1", "sub1/f2", "sub2/f4", "sub1/subsub/f3"}));

    // Lazy: a file added after the walk started but before its folder is read shows up.
    auto it = files.begin();
    EXPECT_EQ(fs::path(*it).filename(), "f1");
    root.Write("sub2/f5", "5");
    std::vector<std::string> rest;
    // The iterator already stands on f1, so the loop steps before it reads. f5 follows f4 because
    // sub2 had not been listed when the file was written; a walk that gathered everything up front
    // would miss it.
    for (++it; it != files.end(); ++it)
        rest.push_back(fs::path(*it).filename().string());
    EXPECT_EQ(rest, (std::vector<std::string>{"f2", "f4", "f5", "f3"}));

    // Each enumeration starts again from the top.
    EXPECT_EQ(files.ToList().size(), 5u);
}

TEST(FileUtility, GetFilesLogsAndSkipsWhatItCannotList) {
    engine::ScopedLogCapture log;
    TempFolder root;
    // ToList drives the walk to its end. A missing root gives an empty list and log entries, not
    // an exception.
    auto files = FileUtility::GetFiles((root.path() / "missing").string(), "*").ToList();
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u); // the subfolder listing and the file listing
    EXPECT_TRUE(log->Contains("Utilities"));
}

TEST(FileUtility, FileDetailsGiveTheLengthAndLocalDatesOfRegularFilesOnly) {
    TempFolder root;
    root.Write("a.bin", "12345");
    root.Write("sub/b.txt", "");
    root.Write("sub/deeper/c.txt", "xy");
    // 2021-03-04 05:06:07 UTC, as the file's last write.
    const auto written = std::filesystem::file_time_type::clock::now() +
                         (std::chrono::sys_seconds{std::chrono::seconds{1614834367}} -
                          std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()));
    // The file clock may count from another epoch than the system clock, so the date is set as an
    // offset from now on both. Cutting the system time to whole seconds shifts the stamp by the
    // lost fraction: with now at 10.4 s it lands about 0.4 s after :07, which the format below
    // does not show.
    std::filesystem::last_write_time(root / "a.bin", written);

    const std::optional<FileUtility::FileDetails> details = FileUtility::GetFileDetails(root / "a.bin");
    // ASSERT ends the test here, since reading through an empty optional below would be undefined.
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->length, 5u);
    EXPECT_EQ(details->lastWriteTime.Kind(), DateTimeKind::Local);
    // Compared in UTC so that the machine's time zone does not change the expected text.
    EXPECT_EQ(details->lastWriteTime.ToUniversalTime().ToString("yyyy-MM-dd HH:mm:ss"), "2021-03-04 05:06:07");
    // Written just now, so born no later than now (or, without birth times, the last write).
    EXPECT_LE(details->creationTime.ToUniversalTime(), DateTime::UtcNow() + TimeSpan::FromSeconds(5));

    struct Case {
        std::string path;
        bool found;
    };
    // An empty regular file still has details; a folder and a missing path both give an empty
    // optional instead of throwing.
    const Case cases[] = {{root / "sub/b.txt", true}, {root / "sub", false}, {root / "missing", false}};
    for (const Case& c : cases)
        EXPECT_EQ(FileUtility::GetFileDetails(c.path).has_value(), c.found) << c.path;

    std::vector<std::pair<std::string, uint64_t>> listed;
    for (const auto& file : FileUtility::GetFilesWithDetails(root.path().string(), "*.*"))
        listed.emplace_back(fs::path(file.path).lexically_relative(root.path()).string(), file.length);
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, uint64_t>>{
                          {"a.bin", 5u}, {"sub/b.txt", 0u}, {"sub/deeper/c.txt", 2u}}));
}

TEST(FileUtility, MoveDirectoryRenamesAndChangesLetterCase) {
    TempFolder root;
    root.Write("Data/file.txt", "content");

    FileUtility::MoveDirectory(root / "Data", root / "data");
    EXPECT_FALSE(fs::exists(root.path() / "Data"));
    EXPECT_EQ(root.Read("data/file.txt"), "content");
    // The names are read from the directory itself, which shows their actual letter case and would
    // also reveal a leftover folder under a temporary name.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(root.path()))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"data"}); // no stop-over left behind

    FileUtility::MoveDirectory(root / "data", root / "moved");
    EXPECT_EQ(root.Read("moved/file.txt"), "content");
}

TEST(FileUtility, MoveDirectoryFailuresReachTheCallerAndKeepTheSource) {
    TempFolder root;
    root.Write("a/x", "1");
    fs::create_directories(root.path() / "b");
    root.Write("A2/y", "2");
    // The last case needs A2 and a2 to be two separate folders, so this test relies on a file
    // system that tells letter case apart.
    fs::create_directories(root.path() / "a2");

    EXPECT_THROW(FileUtility::MoveDirectory(root / "missing", root / "c"), fs::filesystem_error);
    // rename() would replace the empty directory b; a move never does.
    EXPECT_THROW(FileUtility::MoveDirectory(root / "a", root / "b"), fs::filesystem_error);
    EXPECT_EQ(root.Read("a/x"), "1");
    // A case-only rename onto a distinct existing folder fails and puts the source back.
    EXPECT_THROW(FileUtility::MoveDirectory(root / "A2", root / "a2"), fs::filesystem_error);
    EXPECT_EQ(root.Read("A2/y"), "2");
}

TEST(UriExtensions, AppendJoinsWithOneSlash) {
    struct Case {
        std::string uri;
        std::vector<std::string> pieces;
        std::string expected;
    };
    const Case cases[] = {
        {"https://host/api/", {"data", "/items"}, "https://host/api/data/items"},
        {"https://host/", {"a/", "/b"}, "https://host/a/b"},
        {"https://host", {"x"}, "https://host/x"},
        {"https://host//", {"//x"}, "https://host/x"},
        {"https://host/api", {}, "https://host/api"},
    };
    for (const Case& c : cases) {
        std::string result = c.uri;
        // The pieces are passed as separate arguments, so the row's size picks the call. A row
        // with three pieces would fall to the last branch and append nothing; add a branch before
        // adding such a row.
        if (c.pieces.size() == 2)
            result = UriExtensions::Append(c.uri, c.pieces[0], c.pieces[1]);
        else if (c.pieces.size() == 1)
            result = UriExtensions::Append(c.uri, c.pieces[0]);
        else
            result = UriExtensions::Append(c.uri, {});
        EXPECT_EQ(result, c.expected) << c.uri;
    }
    EXPECT_THROW(UriExtensions::Append("no scheme/path", "x"), std::invalid_argument);
}
