#include "storage/files/PathHandling.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Tessal::Common::Utility::PathHandling;

TEST(PathHandling, RelativeToAbsolute) {
    struct Case {
        const char* file;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"../EditorCache/Save", "/home/dev/project/Assets", "/home/dev/project/EditorCache/Save"},
        {"../../tools", "/home/dev/project/Assets", "/home/dev/tools"},
        {"..\\..\\AssetBundles", "/home/dev/project/Assets", "/home/dev/AssetBundles"},
        {"../..", "/home/dev/project/Assets", "/home/dev/"}, // nothing left: trailing separator
        {"/Cache", "/home/dev", "/home/dev/Cache"},          // no "..": plain concatenation
        {"Cache", "/home/dev", "/home/devCache"},            // ... which needs a leading separator
        {"x/../y", "/home/dev", "/home/dev/y"},              // ".." inside climbs out of "x"
        {"../a/../b", "/home/dev/project", "/home/dev/b"},
        {"../../../../../x", "/a/b", "x"}, // more ".." than base folders
        // The empty part before a leading separator is no folder to climb out of.
        {"/../x", "/home/dev/project", "/home/dev//x"},
        {"\\..\\..\\x", "/home/dev/project", "/home//x"},
        {"/../..", "/home/dev/project", "/home/"},
        // Without "..", the base is kept as given; with it, it is taken apart.
        {"/Cache", "C:\\dev\\game", "C:\\dev\\game/Cache"},
        {"../Cache", "C:\\dev\\game", "C:/dev/Cache"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(PathHandling::RelativeToAbsolutePath(c.file, c.base), c.expected);
    }
}

TEST(PathHandling, AbsoluteToRelative) {
    struct Case {
        const char* file;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/dev/project", "/home/dev/project", ""},
        {"/home/dev/project/Assets/a.txt", "/home/dev/project", "/Assets/a.txt"}, // keeps its leading separator
        {"/home/dev/other/x", "/home/dev/project", "../other/x"},
        {"/home/dev2/x", "/home/dev", "../dev2/x"},           // a longer sibling name is not "below"
        {"/x/home/dev/y", "/home/dev", "../../x/home/dev/y"}, // the base inside the path is not removed
        {"C:\\work\\project\\a", "C:/work/project", "/a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(PathHandling::AbsoluteToRelativePath(c.file, c.base), c.expected);
    }
    EXPECT_EQ(PathHandling::UnifyDirectorySeparators("a\\b/c"), "a/b/c");
}

TEST(PathHandling, ExplorerCommandNeedsAnExistingPathAndAnEditor) {
    auto dir = std::filesystem::temp_directory_path() / ("pathhandling-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "it's \"quoted\".txt";
    std::ofstream(file) << "x";
    using E = PathHandling::DesktopEditor;
    EXPECT_TRUE(PathHandling::ExplorerCommand((dir / "missing").string(), E::MacOS).empty());
    EXPECT_TRUE(PathHandling::ExplorerCommand(dir.string(), E::None).empty());
    EXPECT_EQ(PathHandling::ExplorerCommand(dir.string(), E::MacOS), (std::vector<std::string>{"open", dir.string()}));
    // The file name travels as one argument, quotes and all; no shell parses it.
    EXPECT_EQ(PathHandling::ExplorerCommand(file.string(), E::MacOS),
              (std::vector<std::string>{"open", "-R", file.string()}));
    EXPECT_EQ(PathHandling::ExplorerCommand((dir / "." / "").string(), E::Windows),
              (std::vector<std::string>{"explorer.exe", "\"" + (dir / "").string() + "\""}));
    EXPECT_EQ(PathHandling::CurrentDesktopEditor(), E::None); // the headless game is never an editor
    PathHandling::OpenPathInExplorer(dir.string());           // starts nothing here
    std::filesystem::remove_all(dir);
}
