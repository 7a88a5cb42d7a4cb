/*
 * Exercises a file store confined to one root folder, using real files in a temporary directory.
 * Save frames what a callback writes with a checksum and shifts older versions down a chain of
 * .bak names; Load checks the frame before handing over the payload, and Revert moves the chain
 * back up. Raw calls such as OpenWrite and CopyTo handle bytes without a frame. The fixture holds
 * two instances over the same root, one keeping no generations and one keeping five, so files
 * saved through one are visible through the other.
 */
#include "storage/files/SafeFileSystem.h"

#include "TempDir.h"
#include "engine/loop/Debug.h"
#include "storage/files/FileOps.h"
#include "storage/files/StreamExtensions.h"

#include <gtest/gtest.h>

#include <map>

using namespace Tessal::Common::Utility;

namespace {

// The text is captured by value because the returned callback outlives the parameter.
WriteDataFunc Writes(std::string text) {
    return [text](Stream& s) { s.Write(BytesOf(text)); };
}

std::string LoadText(IFile& file) {
    return file.LoadAs([](Stream& s) {
        auto bytes = StreamExtensions::ReadAllBytes(s);
        return std::string(bytes.begin(), bytes.end());
    });
}

// The payload of a framed file on disk, or "" when absent.
std::string PayloadOf(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return "";
    auto bytes = TempDir::Read(path);
    // The payload starts after a 28-byte frame header and runs to the end of the file. The path
    // must name a framed file: anything shorter than 28 bytes would put the start beyond the end.
    return std::string(bytes.begin() + 28, bytes.end());
}

// Members are initialized in the order declared, and each one here builds on those before it: dir
// gives root, root gives fs, and fs gives fs5. Moving one up would read an unset member.
class SafeFileSystemTest : public ::testing::Test {
protected:
    TempDir dir;
    // The root is a subfolder of the temporary directory, which leaves room for files that lie
    // outside the root but are still cleaned up with the test.
    std::string root = (dir.path() / "Save").string();
    std::shared_ptr<SafeFileSystem> fs = SafeFileSystem::Create(root, std::nullopt, 0);
    std::shared_ptr<SafeFileSystem> fs5 = fs->WithBackups(5);
    engine::ScopedLogCapture log;
    std::filesystem::path At(const std::string& name) const { return std::filesystem::path(root) / name; }
    // Sorted because directory iteration has no fixed order. Subfolders are named too, but not
    // entered, and a missing root makes the iterator throw.
    std::vector<std::string> NamesInRoot() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(SafeFileSystemTest, RootRuleKeepsEveryNameInsideTheRoot) {
    struct Case {
        std::string path;
        std::string resolved; // relative to the root; "!" + error text when refused
    };
    const std::string invalid = "!Invalid path: ";
    // The sibling "Save2" begins with the text of the root, so a plain prefix test would wrongly
    // accept it. Backslashes are unified before the check, which is why "..\\x" is reported as
    // "../x". The case with a NUL passes its length of 10, as the string would otherwise end after
    // "a".
    const Case cases[] = {
        {"file", "file"},
        {"a/b", "a/b"},
        {"a\\b", "a/b"},
        {"a/../b", "b"},
        {"./a/./b/", "a/b"},
        {"a/..", ""},
        {root + "/x", "x"},
        {"../x", invalid + "../x, when root is " + root},
        {"a/../../x", invalid + "a/../../x, when root is " + root},
        {"..\\x", invalid + "../x, when root is " + root},
        {"../Save2/x", invalid + "../Save2/x, when root is " + root},
        {root + "2/x", invalid + root + "2/x, when root is " + root},
        {"/etc/passwd", invalid + "/etc/passwd, when root is " + root},
        {std::string("a\0/../../x", 10), invalid + std::string("a\0/../../x", 10) + ", when root is " + root},
        {"", "!Value cannot be null or empty."},
        {"   ", "!Value cannot be null or whitespace"},
    };
    for (const auto& c : cases) {
        std::string got;
        try {
            auto file = fs->File(c.path);
            got = std::dynamic_pointer_cast<SafeFileSystem::FileSystemEntry>(file)->absolutePath();
            // Cuts off the root and the separator after it, so root + "/a/b" becomes "a/b". The
            // root itself has no separator to skip and becomes an empty string, as for "a/..".
            got = got == root ? "" : got.substr(root.size() + 1);
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "path");
            got = "!" + e.Message();
        }
        EXPECT_EQ(got, c.resolved) << c.path;
    }
    // Choosing a new base folder obeys the same rule as naming a file.
    EXPECT_THROW(fs->WithPath("../Save2"), ArgumentException);
    EXPECT_EQ(fs->WithPath("sub/dir")->absolutePath(), root + "/sub/dir");
}

TEST_F(SafeFileSystemTest, EntriesNavigateAndNameThemselves) {
    auto top = fs->File("top.dat");
    EXPECT_EQ(top->GetParent().get(), fs.get()); // the root instance itself
    EXPECT_EQ(fs->GetParent(), nullptr);
    auto nested = fs->Subdirectory("a\\b")->File("c.dat");
    EXPECT_EQ(nested->name(), "c.dat");
    EXPECT_EQ(nested->GetPath(fs.get()), "a/b/c.dat");
    EXPECT_EQ(nested->GetPath(nested->GetParent().get()), "c.dat");
    EXPECT_EQ(nested->GetParent()->GetPath(fs.get()), "a/b");
    EXPECT_EQ(fs->Subdirectory("a")->ToRelativePath("b/c.dat"), "b/c.dat");
    EXPECT_EQ(fs->name(), "Save");
    EXPECT_THROW(nested->GetPath(nullptr), ArgumentNullException);
    try {
        // The root has no path relative to itself, so asking for one is an error and not an empty
        // result.
        SafeFileSystem::VirtualPath(root, root);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Invalid path: " + root + ", when root is: " + root);
        EXPECT_EQ(e.ParamName(), "absolutePath");
    }
}

TEST_F(SafeFileSystemTest, InstancesAreImmutable) {
    EXPECT_EQ(fs->backups(), 0);
    EXPECT_EQ(fs5->backups(), 5);
    // WithBackups returned a new instance when the fixture was built and left fs at 0, so a shared
    // instance can't change under its other users.
    EXPECT_NE(fs5.get(), fs.get());
    try {
        SafeFileSystem::Create(root, std::nullopt, -1);
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "backups");
    }
    // An instance without a root hands out null entries where one with a root would return
    // objects, so callers must check. Deleting it does nothing and throws nothing.
    auto rootless = SafeFileSystem::Create(std::nullopt);
    EXPECT_EQ(rootless->File("x"), nullptr);
    EXPECT_EQ(rootless->Subdirectory("x"), nullptr);
    EXPECT_FALSE(rootless->exists());
    rootless->Delete(true);
}

TEST_F(SafeFileSystemTest, ListingsShowEveryFileAndAreEmptyForMissingFolders) {
    EXPECT_TRUE(fs->GetFiles().empty());
    EXPECT_TRUE(fs->Subdirectory("missing")->GetSubdirectories().empty());
    fs5->File("rec")->Save(Writes("1"));
    fs5->File("rec")->Save(Writes("2"));
    fs->Subdirectory("sub")->File("x")->Save(Writes("x"));
    std::vector<std::string> names;
    for (const auto& f : fs->GetFiles())
        names.push_back(f->name());
    std::sort(names.begin(), names.end());
    // Backups are ordinary files to a listing: fs keeps none itself, yet shows the rec.bak made
    // through fs5. The folder "sub" is left out here and appears only among the subdirectories.
    EXPECT_EQ(names, (std::vector<std::string>{"rec", "rec.bak"}));
    ASSERT_EQ(fs->GetSubdirectories().size(), 1u);
    EXPECT_EQ(fs->GetSubdirectories()[0]->name(), "sub");
}

TEST_F(SafeFileSystemTest, FiveGenerationsOverSevenSaves) {
    auto file = fs5->File("profile");
    for (int save = 1; save <= 7; ++save) {
        file->Save(Writes("v" + std::to_string(save)));
        SCOPED_TRACE(save);
        // Generation k holds save (save - k); at most five exist.
        std::string name = "profile";
        // Runs one step past the limit to prove that the oldest version is dropped. After save 3
        // the chain is v3, v2, v1; after save 7 it is v7 down to v2, v1 is gone and k = 6 must be
        // absent.
        for (int k = 0; k <= 6; ++k, name += ".bak") {
            bool expected = k <= std::min(save - 1, 5);
            EXPECT_EQ(std::filesystem::exists(At(name)), expected) << name;
            if (expected) {
                EXPECT_EQ(PayloadOf(At(name)), "v" + std::to_string(save - k)) << name;
            }
        }
        EXPECT_FALSE(std::filesystem::exists(At("profile.temp")));
    }
    EXPECT_EQ(LoadText(*file), "v7");
}

TEST_F(SafeFileSystemTest, WithoutBackupsOnlyTheFileRemains) {
    auto file = fs->File("item");
    file->Save(Writes("one"));
    file->Save(Writes("two"));
    EXPECT_EQ(NamesInRoot(), std::vector<std::string>{"item"});
    EXPECT_EQ(LoadText(*file), "two");
}

TEST_F(SafeFileSystemTest, FailedWriteLeavesFileAndGenerationsByteIdentical) {
    auto file = fs5->File("profile");
    for (int save = 1; save <= 3; ++save)
        file->Save(Writes("v" + std::to_string(save)));
    auto beforeRoot = NamesInRoot();
    std::map<std::string, std::vector<uint8_t>> beforeBytes;
    for (const auto& n : beforeRoot)
        beforeBytes[n] = TempDir::Read(At(n));
    // The callback fails after it has already written something, so the partial data must have
    // gone somewhere other than the live file. The exception has to reach the caller unchanged in
    // type.
    EXPECT_THROW(file->Save([](Stream& s) {
        s.Write(BytesOf("partial"));
        throw IOException("disk full");
    }),
                 IOException);
    // Comparing maps of name to content catches an added, lost or renamed file as well as a
    // changed byte.
    std::map<std::string, std::vector<uint8_t>> afterBytes;
    for (const auto& n : NamesInRoot())
        afterBytes[n] = TempDir::Read(At(n));
    EXPECT_EQ(afterBytes, beforeBytes); // no temporary file either
    EXPECT_EQ(LoadText(*file), "v3");
}

TEST_F(SafeFileSystemTest, SaveClearsTemporariesLeftByAnInterruptedSave) {
    struct Case {
        const char* what;
        int32_t backups;
        bool callbackFails;
        std::vector<std::string> expected;
    };
    // Two saves come before the planted leftovers, so with five backups the folder holds item (v2)
    // and item.bak (v1). A successful third save adds item.bak.bak; a failed one leaves just those
    // two.
    const Case cases[] = {
        {"no backups, save succeeds", 0, false, {"item"}},
        {"no backups, callback fails", 0, true, {"item"}},
        {"five backups, save succeeds", 5, false, {"item", "item.bak", "item.bak.bak"}},
        {"five backups, callback fails", 5, true, {"item", "item.bak"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root);
        auto file = fs->WithBackups(c.backups)->File("item");
        file->Save(Writes("v1"));
        file->Save(Writes("v2"));
        // Leftovers are planted beside both the file and its first generation. Both must go even
        // when no backups are kept or the callback throws, so the clean-up can't depend on a
        // successful save.
        TempDir::Write(At("item.temp"), BytesOf("half a frame"));
        TempDir::Write(At("item.bak.temp"), BytesOf("old content set aside"));
        if (c.callbackFails) {
            EXPECT_THROW(file->Save([](Stream&) { throw IOException("disk full"); }), IOException);
        } else {
            file->Save(Writes("v3"));
        }
        EXPECT_EQ(NamesInRoot(), c.expected);
        EXPECT_EQ(LoadText(*file), c.callbackFails ? "v2" : "v3");
    }
}

TEST_F(SafeFileSystemTest, RevertPromotesGenerationOneAndShiftsTheRest) {
    auto file = fs5->File("profile");
    file->Save(Writes("only"));
    EXPECT_FALSE(file->Revert()); // nothing to promote, nothing changes
    EXPECT_EQ(LoadText(*file), "only");

    for (int save = 1; save <= 3; ++save)
        file->Save(Writes("v" + std::to_string(save)));
    // now: F=v3, bak=v2, bak.bak=v1, bak.bak.bak=only
    EXPECT_TRUE(file->Revert());
    // Every generation moves up one place: v2 replaces v3, v1 follows it, and the last name in the
    // chain becomes free. The reverted v3 is not kept.
    EXPECT_EQ(PayloadOf(At("profile")), "v2");
    EXPECT_EQ(PayloadOf(At("profile.bak")), "v1");
    EXPECT_EQ(PayloadOf(At("profile.bak.bak")), "only");
    EXPECT_FALSE(std::filesystem::exists(At("profile.bak.bak.bak")));

    // Delete removes the file alone and leaves its generations, which is what makes the following
    // Revert possible.
    file->Delete(); // the file missing: generation 1 still becomes the file
    EXPECT_TRUE(std::filesystem::exists(At("profile.bak")));
    EXPECT_TRUE(file->Revert());
    EXPECT_EQ(PayloadOf(At("profile")), "v1");
    EXPECT_EQ(NamesInRoot(), (std::vector<std::string>{"profile", "profile.bak"}));
}

TEST_F(SafeFileSystemTest, LoadNeverRepairsFromBackupsOrTheTemporaryFile) {
    auto file = fs5->File("profile");
    for (int save = 1; save <= 3; ++save)
        file->Save(Writes("v" + std::to_string(save)));
    // Builds a complete, valid frame in memory. Planted as a temporary file, it would load without
    // error if Load ever looked there, so the test can tell ignoring it from rejecting it.
    auto frameOf = [&](const std::string& payload) {
        MemoryStream out;
        StreamExtensions::WriteTamperProofData(&out, Writes(payload));
        return out.ToArray();
    };
    auto bytesInRoot = [&] {
        std::map<std::string, std::vector<uint8_t>> bytes;
        for (const auto& n : NamesInRoot())
            bytes[n] = TempDir::Read(At(n));
        return bytes;
    };

    // A damaged file is reported as it is; its sound generation 1 stays generation 1.
    auto damaged = TempDir::Read(At("profile"));
    // The payload runs to the end of the file, so this flips one bit of the content and leaves the
    // header intact.
    damaged.back() ^= 0x01;
    TempDir::Write(At("profile"), damaged);
    auto before = bytesInRoot();
    EXPECT_THROW(LoadText(*file), InvalidTamperProofDataException);
    EXPECT_EQ(bytesInRoot(), before) << "nothing is repaired or moved";
    EXPECT_NE(TempDir::Read(At("profile")), TempDir::Read(At("profile.bak")));

    // A missing file is missing, whatever complete temporary file lies beside it.
    std::filesystem::remove(At("profile"));
    TempDir::Write(At("profile.temp"), frameOf("pending"));
    before = bytesInRoot();
    EXPECT_THROW(LoadText(*file), FileNotFoundException);
    EXPECT_EQ(bytesInRoot(), before);

    // Going back is the caller's choice.
    EXPECT_TRUE(file->Revert());
    // Generation 1 held v2 all along; it becomes the file only now that Revert was asked for.
    EXPECT_EQ(LoadText(*file), "v2");
    EXPECT_TRUE(log->Entries().empty()) << "loading logs nothing";
}

TEST_F(SafeFileSystemTest, LoadReportsWhatCannotBeRecovered) {
    auto file = fs->File("item");
    EXPECT_THROW(LoadText(*file), FileNotFoundException);
    file->Save(Writes("data"));
    auto bytes = TempDir::Read(At("item"));
    // With the payload starting at 28, byte 30 is its third: "data" becomes "daua". Only the
    // checksum can reveal this, since the length is unchanged.
    bytes[30] ^= 0x01;
    TempDir::Write(At("item"), bytes);
    bool called = false;
    try {
        file->Load([&](Stream&) -> std::any {
            called = true;
            return {};
        });
        ADD_FAILURE();
    } catch (const InvalidTamperProofDataException& e) {
        EXPECT_STREQ(e.what(), "Incorrect tamper proof checksum.");
    }
    // The frame is verified before the callback runs, so a reader never acts on damaged content.
    EXPECT_FALSE(called);
    EXPECT_EQ(TempDir::Read(At("item")), bytes); // nothing changed
}

TEST_F(SafeFileSystemTest, RawOperations) {
    auto a = fs->File("a.bin");
    {
        auto out = a->OpenWrite(true);
        out->Write(BytesOf("raw"));
    }
    // Three bytes and no more: OpenWrite adds no frame, whereas Save would put 28 bytes in front.
    EXPECT_EQ(a->GetSize(), 3);
    EXPECT_THROW(a->OpenWrite(false), IOException);
    {
        auto in = a->OpenRead();
        EXPECT_EQ(StreamExtensions::ReadAllBytes(*in), BytesOf("raw"));
    }
    auto copy = fs->File("sub/copy.bin");
    // The folder "sub" does not exist yet, so copying has to create it. The second argument
    // permits replacing an existing file, hence the refusal when the same call is repeated with
    // false.
    a->CopyTo(*copy, false);
    EXPECT_EQ(TempDir::Read(At("sub/copy.bin")), BytesOf("raw"));
    EXPECT_THROW(a->CopyTo(*copy, false), IOException);
    a->CopyTo(*copy, true);
    auto moved = fs->File("other/moved.bin");
    a->MoveTo(*moved);
    EXPECT_FALSE(a->exists());
    EXPECT_TRUE(moved->exists());
    // Here the source is missing and the target exists; the missing source is what gets reported.
    EXPECT_THROW(a->MoveTo(*moved), FileNotFoundException);
    EXPECT_THROW(copy->MoveTo(*moved), IOException); // never replaces a file
    EXPECT_THROW(a->GetSize(), FileNotFoundException);
    a->Delete(); // missing: no error

    // An IFile that belongs to no SafeFileSystem. The store cannot derive a path on disk from it,
    // so it must refuse it as a copy target, whatever the overwrite flag says.
    struct Foreign : IFile {
        std::string name() const override { return "f"; }
        bool exists() const override { return false; }
        std::string GetPath(const IDirectory*) const override { return ""; }
        std::shared_ptr<IDirectory> GetParent() const override { return nullptr; }
        int64_t GetSize() const override { return 0; }
        void Delete() override {}
        void CopyTo(const IFile&, bool) override {}
        void MoveTo(const IFile&) override {}
        std::unique_ptr<Stream> OpenRead() override { return nullptr; }
        std::unique_ptr<Stream> OpenWrite(bool) override { return nullptr; }
        void Save(const WriteDataFunc&) override {}
        std::any Load(const ReadDataFunc&) override { return {}; }
        bool Revert() override { return false; }
    } foreign;
    EXPECT_THROW(moved->CopyTo(foreign, true), InvalidOperationException);
    EXPECT_THROW(fs->GetAbsolutePath(nullptr), InvalidOperationException);
    // Another instance over the same root is accepted, unlike a foreign or null entry.
    EXPECT_EQ(fs->GetAbsolutePath(fs5.get()), root);

    // The folder still contains moved.bin, so this covers deleting a folder that is not empty.
    fs->Subdirectory("other")->Delete(true);
    EXPECT_FALSE(std::filesystem::exists(At("other")));
}

TEST_F(SafeFileSystemTest, ATemporaryIsCreatedAfreshAndNeverThroughALink) {
    const std::filesystem::path outside = dir.path() / "outside";
    std::filesystem::create_directories(root);
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    // Each plant step runs between two saves, when profile already exists, so the second save
    // meets the planted entry while it writes and shifts generations.
    const std::vector<Case> cases = {
        {"a link to a file outside",
         [&] {
             TempDir::Write(outside, BytesOf("precious"));
             std::filesystem::create_symlink(outside, At("profile.temp"));
         }},
        {"a dangling link", [&] { std::filesystem::create_symlink(dir.path() / "nowhere", At("profile.temp")); }},
        {"a temporary left by a killed write", [&] { TempDir::Write(At("profile.temp"), BytesOf("half a frame")); }},
        {"a link at the first generation",
         [&] {
             TempDir::Write(outside, BytesOf("precious"));
             std::filesystem::create_symlink(outside, At("profile.bak"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the tree deletes a link itself and not its target, so the outside file needs
        // its own removal. That one may be absent, which is no error.
        std::filesystem::remove_all(root);
        std::filesystem::remove(outside);
        std::filesystem::create_directories(root);
        auto file = fs5->File("profile");
        file->Save(Writes("v1"));
        c.plant();
        file->Save(Writes("v2"));
        EXPECT_EQ(LoadText(*file), "v2");
        // Only the two cases that plant "precious" create this file; the others have no content to
        // compare.
        if (std::filesystem::exists(outside)) {
            EXPECT_EQ(TempDir::Read(outside), BytesOf("precious")) << "the link's target is untouched";
        }
        EXPECT_FALSE(std::filesystem::exists(At("profile.temp")));
        EXPECT_FALSE(std::filesystem::is_symlink(At("profile")));
        // The first generation is now the real v1, even where a link was planted under that name.
        EXPECT_FALSE(std::filesystem::is_symlink(At("profile.bak")));
        for (const auto& name : NamesInRoot()) {
            // The link planted as profile.bak is shifted to profile.bak.bak. Reading its status
            // would follow it and report the permissions of the outside file, which the store did
            // not create.
            if (std::filesystem::is_symlink(At(name))) continue; // a planted link moved down the generations
            const auto perms = std::filesystem::status(At(name)).permissions();
            // No group or other bit may be set: mode 0600 passes, 0640 fails.
            EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                      std::filesystem::perms::none)
                << name << " is only its owner's";
        }
    }
}

namespace {

// The durability tests mean something only while writes reach the device.
TEST(DeviceFlush, TheStorageTestsFlushForReal) {
    // If flushing were switched off for this test program, the other tests could still pass, so
    // the setting is checked on its own.
    EXPECT_TRUE(Tessal::Common::Utility::FileOps::DeviceFlush());
}

} // namespace
