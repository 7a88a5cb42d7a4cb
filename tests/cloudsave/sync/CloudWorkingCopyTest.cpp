/*
 * Drives a working copy through opening, tracking, scanning, user data, resetting and clearing,
 * and checks the files and records it leaves on disk. Most tests queue an answer on the scripted
 * server, run one update and then open the folder a second time, so that what they check is what
 * was saved and not what the first object still holds. Tests that loop over cases empty the folder
 * and create it again, since the records of one case would otherwise be loaded by the next.
 * Conflicts do not come up here, so the updates pass an empty resolver.
 */
#include "cloudsave/sync/CloudWorkingCopy.h"

#include "CloudTestSupport.h"
#include "cloudsave/sync/CloudException.h"
#include "engine/native/SystemInfo.h"
#include "storage/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace cloudtest;
using Tessal::Common::Utility::ArgumentException;
using Tessal::Common::Utility::ArgumentNullException;

// A record in step with the server at revision "1A" over "v1".
class CloudWorkingCopyLocalTest : public WorkingCopyTest {
protected:
    // The folder must not hold the file yet. Add then leaves the item unmodified and the update
    // can write "v1" without a conflict, which the empty resolver could not settle.
    std::shared_ptr<CloudWorkingCopy> InStep(const std::string& name = "cloud1") {
        auto copy = Open();
        copy->Add(Path(name));
        server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item(name, "1A", "v1")}));
        copy->Update({});
        return copy;
    }
};

TEST_F(CloudWorkingCopyLocalTest, ConstructionNamesTheFirstMissingArgument) {
    struct Case {
        bool server, directory, serializer;
        const char* expected;
    };
    // Each row supplies one argument more than the row before, which pins the order of the checks:
    // with all three missing it is "cloudServer" that is named.
    const std::vector<Case> cases = {
        {false, false, false, "cloudServer"},
        {true, false, false, "directory"},
        {true, true, false, "serializer"},
    };
    for (const Case& c : cases) {
        try {
            CloudWorkingCopy copy(kDataVersion, c.server ? server : nullptr, c.directory ? directory : nullptr,
                                  c.serializer ? serializer : nullptr, std::nullopt);
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.expected);
        }
    }
}

// The file lies in the folder but was not added, so it is neither listed nor counted as a change.
// The folder listing shows that opening alone creates no ".cloudsave".
TEST_F(CloudWorkingCopyLocalTest, WithoutMetadataItStartsEmptyAndWritesNothing) {
    Write("cloud1", "local progress");
    auto copy = Open();
    EXPECT_FALSE(copy->tessalTag());
    EXPECT_TRUE(copy->GetFiles().empty());
    EXPECT_FALSE(copy->isModified());
    EXPECT_FALSE(copy->isOutOfDate());
    EXPECT_EQ(Files(), std::vector<std::string>{"cloud1"});
}

TEST_F(CloudWorkingCopyLocalTest, TheSourceDescriptionIsTheDeviceNameOrElseItsModel) {
    struct Case {
        std::string deviceName, expected;
    };
    const std::vector<Case> cases = {{"<unknown>", "Pixel 9"}, {"Anna's phone", "Anna's phone"}};
    for (const Case& c : cases) {
        engine::SystemInfo::SetDeviceName(c.deviceName);
        engine::SystemInfo::SetDeviceModel("Pixel 9");
        EXPECT_EQ(Open()->sourceDescription(), c.expected);
    }
    // The device name and model are static state, which would otherwise carry over into later
    // tests.
    engine::SystemInfo::ResetForTests();
}

TEST_F(CloudWorkingCopyLocalTest, AddTracksAFileModifiedExactlyWhenItExists) {
    Write("present", "x");
    auto copy = Open();
    copy->Add(Path("present"));
    copy->Add(Path("absent"));
    EXPECT_TRUE(copy->IsFileAdded(Path("present")));
    EXPECT_TRUE(copy->IsFileAdded("absent")); // relative paths name the same item
    EXPECT_TRUE(copy->GetItem(Path("present"))->isModified());
    EXPECT_FALSE(copy->GetItem(Path("absent"))->isModified());
    EXPECT_FALSE(copy->GetItem(Path("absent"))->GetDataStream());

    // Nothing was saved explicitly, so Add itself must have written the records. They come back in
    // the order of adding, not sorted by name.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetFiles(), (std::vector<std::string>{"present", "absent"}));
}

TEST_F(CloudWorkingCopyLocalTest, TheScanComparesFilesWithTheirPristineChecksum) {
    struct Case {
        const char* name;
        std::function<void(WorkingCopyTest&)> change;
        bool expectModified;
    };
    // "v2" has the length of "v1", so a comparison of sizes alone would miss that row. A missing
    // file counts as a change too.
    const std::vector<Case> cases = {
        {"untouched", [](WorkingCopyTest&) {}, false},
        {"changed", [](WorkingCopyTest& t) { t.Write("cloud1", "v1 and more"); }, true},
        {"same length, other bytes", [](WorkingCopyTest& t) { t.Write("cloud1", "v2"); }, true},
        {"deleted", [](WorkingCopyTest& t) { std::filesystem::remove(t.Path("cloud1")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        // The returned copy is dropped at once; the case goes on with what it left on disk.
        InStep();
        ASSERT_EQ(Read("cloud1"), "v1");
        c.change(*this);
        auto reopened = Open();
        EXPECT_EQ(reopened->isModified(), c.expectModified);
    }
}

TEST_F(CloudWorkingCopyLocalTest, AModifiedItemStaysModifiedWhenItsFileIsRestored) {
    InStep();
    Write("cloud1", "changed");
    // This opening scans the changed file and saves the mark. The next one finds "v1" again,
    // matching the checksum, yet the mark stays: a scan can set it but does not take it back.
    Open();
    Write("cloud1", "v1");
    auto reopened = Open();
    EXPECT_TRUE(reopened->isModified());
}

TEST_F(CloudWorkingCopyLocalTest, SettingUserDataTracksAndMarksTheItem) {
    auto copy = InStep();
    ASSERT_FALSE(copy->isModified());
    copy->SetUserData(Path("cloud1"), "highscore", std::string("100"));
    EXPECT_TRUE(copy->isModified());
    // Keys are compared without regard to case and keep their first spelling: "HIGHSCORE" turns
    // 100 into 250 under "highscore", and a null value for "Keys" removes "keys".
    copy->SetUserData(Path("cloud1"), "HIGHSCORE", std::string("250"));
    copy->SetUserData(Path("cloud1"), "keys", std::string("3"));
    copy->SetUserData(Path("cloud1"), "Keys", std::nullopt);
    auto userData = Open()->GetItem(Path("cloud1"))->userData();
    ASSERT_TRUE(userData);
    EXPECT_EQ((*userData)["highscore"], "250");
    std::vector<std::string> keys;
    userData->ForEach([&](const std::string& key, const std::string&) { keys.push_back(key); });
    EXPECT_EQ(keys, std::vector<std::string>{"highscore"});

    // Setting user data on an untracked name adds it, and marks it modified although it has no
    // file.
    copy->SetUserData(Path("fresh"), "board", std::string("rocket"));
    EXPECT_TRUE(copy->IsFileAdded(Path("fresh")));
    EXPECT_TRUE(copy->GetItem(Path("fresh"))->isModified());
}

TEST_F(CloudWorkingCopyLocalTest, ResetFileForgetsTheRevisionSoTheNextUpdateDoesNotNameIt) {
    auto copy = InStep();
    copy->ResetFile(Path("cloud1"));
    EXPECT_FALSE(copy->GetItem(Path("cloud1"))->revision());
    copy->ScanForLocalModifications();
    EXPECT_TRUE(copy->isModified()); // no checksum, file present
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    copy->Update({});
    // The first call came from InStep. The second carries no item, because the reset one no longer
    // has a revision to name.
    ASSERT_EQ(server->updateCalls.size(), 2u);
    EXPECT_TRUE(server->updateCalls.back().empty());
}

TEST_F(CloudWorkingCopyLocalTest, ClearForgetsTheAccountAndRecordsAndMayKeepTheFiles) {
    for (bool keepFiles : {true, false}) {
        SCOPED_TRACE(keepFiles);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        // Set before InStep, because the copy learns its account from the answer to an update.
        server->tag = "tag-1";
        auto copy = InStep();
        ASSERT_EQ(copy->tessalTag(), "tag-1");
        copy->Clear(keepFiles);
        EXPECT_FALSE(copy->tessalTag());
        EXPECT_TRUE(copy->GetFiles().empty());
        EXPECT_EQ(Exists("cloud1"), keepFiles);
        // A fresh opening finds no records either, so the clearing reached the disk and not just
        // the object in memory.
        EXPECT_TRUE(Open()->GetFiles().empty());
    }
}

TEST_F(CloudWorkingCopyLocalTest, DeleteWorkingCopyRemovesOnlyTheMetadata) {
    InStep();
    CloudWorkingCopy::DeleteWorkingCopy(*directory);
    EXPECT_EQ(Files(), std::vector<std::string>{"cloud1"});
}

TEST_F(CloudWorkingCopyLocalTest, IncompatibleOnlyWhenTheServerWroteANewerDataVersion) {
    for (int32_t version : {kDataVersion - 1, kDataVersion, kDataVersion + 1}) {
        SCOPED_TRACE(version);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        auto copy = Open();
        copy->Add(Path("cloud1"));
        // UpdateMetadata takes its answer from the lists, not from the updates, and the item
        // carries no data.
        server->lists.push_back(
            Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2B", std::nullopt, version)}));
        copy->UpdateMetadata();
        EXPECT_EQ(copy->isIncompatible(), version > kDataVersion);
    }
}

TEST_F(CloudWorkingCopyLocalTest, AnAccountMismatchNeedsBothAccountsKnown) {
    struct Case {
        std::optional<std::string> learned, serverNow;
        bool mismatch;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "tag-2", false},
        {"tag-1", std::nullopt, false},
        {"tag-1", "tag-1", false},
        {"tag-1", "tag-2", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        server->tag = c.learned;
        auto copy = Open();
        server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
        copy->Update({});
        EXPECT_EQ(copy->tessalTag(), c.learned);
        // The tag changes with no request in between, so the mismatch is judged by the server's
        // tag of the moment against the learned one: "tag-1" against "tag-2" differs, while an
        // unknown tag on either side does not count.
        server->tag = c.serverNow;
        EXPECT_EQ(copy->isAccountMismatch(), c.mismatch);
    }
}

TEST_F(CloudWorkingCopyLocalTest, OnlyPlainFileNamesOfTheFolderCanBeTracked) {
    struct Case {
        std::string file;
        bool accepted;
    };
    // Refused are paths that leave the folder or go below it, the metadata file, and the suffixes
    // used for swap, backup and temporary files.
    const std::vector<Case> cases = {
        {"cloudTAG", true},          {"sub/cloudTAG", false},    {".cloudsave", false}, {".cloudsave.cloudtemp", false},
        {"cloud1.cloudtemp", false}, {"cloud1.cloudbak", false}, {"cloud1.bak", false}, {"cloud1.temp", false},
        {"../outside", false},
    };
    auto copy = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.accepted) {
            copy->Add(Path(c.file));
            EXPECT_TRUE(copy->IsFileAdded(Path(c.file)));
        } else {
            EXPECT_THROW(copy->Add(Path(c.file)), ArgumentException);
            EXPECT_THROW(copy->SetUserData(Path(c.file), "k", std::string("v")), ArgumentException);
            EXPECT_THROW(copy->ResetFile(Path(c.file)), ArgumentException);
        }
    }
    // The refused calls left nothing tracked behind.
    EXPECT_EQ(copy->GetFiles(), std::vector<std::string>{"cloudTAG"});
}

TEST_F(CloudWorkingCopyLocalTest, UnreadableMetadataIsACloudException) {
    Write(".cloudsave", "not a framed record");
    try {
        Open();
        FAIL() << "no error";
    } catch (const CloudException& e) {
        EXPECT_STREQ(e.what(), "Error loading working copy metadata");
        // The general message hides the cause, which stays reachable as the inner exception.
        EXPECT_TRUE(e.innerException());
    }
}

} // namespace
