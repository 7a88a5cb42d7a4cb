/*
 * Checks how storage folders are resolved, created and deleted below a parent path, and which
 * arguments are refused. The parent comes from the constructor or, without an argument, from the
 * application's persistent data path. Refusals are compared by their full message, and the
 * folder's entries are counted afterwards to show that a refused call left nothing behind.
 */
#include "foundation/utilities/files/PersistentDataPathUtility.h"

#include "engine/loop/Application.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

using VARNOK::Components::Utilities::IO::PersistentDataPathUtility;
namespace fs = std::filesystem;

namespace {

// Turns a refusal into comparable text. A call that does not throw gives the marker, which matches
// none of the expected messages; another exception type passes through and fails the test.
std::string ArgumentError(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "<no error>";
}

// Counts files and folders at any depth, without path itself. A missing path throws.
size_t EntryCount(const fs::path& path) {
    size_t count = 0;
    for (auto it = fs::recursive_directory_iterator(path); it != fs::recursive_directory_iterator(); ++it)
        ++count;
    return count;
}

} // namespace

TEST(PersistentDataPathUtility, DefaultsToThePersistentDataPath) {
    engine::Application::SetPersistentDataPath("/data/user");
    EXPECT_EQ(PersistentDataPathUtility().ParentPath(), "/data/user");
    // The default path is application-wide state, so it is reset here before it can reach other
    // tests.
    engine::Application::ResetForTests();
    EXPECT_EQ(PersistentDataPathUtility("/other").ParentPath(), "/other");
}

TEST(PersistentDataPathUtility, CreatesAndDeletesStorageLocations) {
    TempFolder root;
    PersistentDataPathUtility utility(root.path().string());

    // Backslashes in the subdirectory come out as '/'. Asking for the path does not require the
    // folder to exist.
    EXPECT_EQ(utility.GetStorageLocationDirectory("saves\\slot"), root.path().string() + "/saves/slot");
    std::string file = utility.CreateStorageLocation("saves/slot", "game.dat");
    EXPECT_EQ(file, root.path().string() + "/saves/slot/game.dat");
    EXPECT_TRUE(fs::is_directory(root.path() / "saves/slot"));
    EXPECT_FALSE(fs::exists(file)); // the file itself is not made
    // An existing directory is reused.
    EXPECT_EQ(utility.CreateStorageLocation("saves/slot", "other.dat"), root.path().string() + "/saves/slot/other.dat");

    root.Write("saves/slot/game.dat", "x");
    // Deleting removes the whole tree, here slot and game.dat along with saves. With nothing left
    // to delete the answer is false, not an exception.
    EXPECT_TRUE(utility.DeleteStorageLocation("saves"));
    EXPECT_FALSE(fs::exists(root.path() / "saves"));
    EXPECT_FALSE(utility.DeleteStorageLocation("saves"));
    EXPECT_FALSE(utility.DeleteStorageLocation("never-made"));
}

TEST(PersistentDataPathUtility, RefusedArgumentsLeaveTheFileSystemUnchanged) {
    TempFolder folder;
    fs::create_directories(folder.path() / "parent");
    // The parent sits one level below the temporary folder, so a folder made by "../escape" would
    // land where EntryCount can see it.
    PersistentDataPathUtility utility((folder.path() / "parent").string());

    struct Case {
        std::string subdirectory;
        std::string filename;
        std::string message;
    };
    const Case cases[] = {
        {"/etc", "f", "The subdirectory must be a relative path. value=/etc"},
        {"sub", "", "The filename must exist. value="},
        // The subdirectory is checked first.
        {"/abs", "", "The subdirectory must be a relative path. value=/abs"},
        {"../escape", "f", "The subdirectory must stay inside the parent path. value=../escape"},
        {"a/../../escape", "f", "The subdirectory must stay inside the parent path. value=a/../../escape"},
        {"sub", "../f", "The filename must be a plain file name. value=../f"},
        {"sub", "x/f", "The filename must be a plain file name. value=x/f"},
        {"sub", "..", "The filename must be a plain file name. value=.."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArgumentError([&] { (void)utility.CreateStorageLocation(c.subdirectory, c.filename); }), c.message);
    }
    EXPECT_EQ(EntryCount(folder.path()), 1u); // only "parent"
    EXPECT_EQ(ArgumentError([&] { (void)utility.GetStorageLocationDirectory("/x"); }),
              "The subdirectory must be a relative path. value=/x");
    EXPECT_EQ(ArgumentError([&] { (void)utility.DeleteStorageLocation(".."); }),
              "The subdirectory must stay inside the parent path. value=..");
    EXPECT_TRUE(fs::exists(folder.path() / "parent"));
    // Climbing down and back up again stays inside.
    EXPECT_EQ(utility.CreateStorageLocation("a/../b", "f"), (folder.path() / "parent").string() + "/a/../b/f");
}
