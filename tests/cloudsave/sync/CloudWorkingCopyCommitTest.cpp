/*
 * Checks what a CloudWorkingCopy sends on a commit, a metadata refresh and a synchronisation, and
 * what its records hold afterwards. Most tests start from Changed(), which leaves one tracked file
 * with a local edit on top of a known revision, then script the server and run one operation.
 * Results are read from three places: the reported outcome, the calls the server recorded, and
 * often a second copy opened over the same folder, which shows what was saved. Tables call Reset()
 * before each case, and it must come before Open(), because a copy keeps the server it was given.
 */
#include "cloudsave/sync/CloudWorkingCopy.h"

#include "CloudTestSupport.h"
#include "cloudsave/sync/CloudException.h"

#include <gtest/gtest.h>

namespace {

using namespace cloudtest;

// The commit info is present but empty, even for an error, so a listed item has a revision and no
// checksum or size. Compare ScriptedCloudServer::Accepted, which fills them in.
CloudServerCommitResult CommitAnswer(CloudServerStatus status, std::optional<std::vector<CloudItemPtr>> items,
                                     std::optional<std::string> error = std::nullopt) {
    CloudServerCommitResult result;
    result.status = status;
    result.items = std::move(items);
    result.errorMessage = std::move(error);
    result.commitInfo.emplace();
    return result;
}

class CloudWorkingCopyCommitTest : public WorkingCopyTest {
protected:
    // "cloud1" in step at "1A" over "v1", then changed to "v2" here.
    std::shared_ptr<CloudWorkingCopy> Changed() {
        // The blocking Update downloads "v1" and records revision "1A"; writing after it makes the
        // file differ from that record. In the other order, the edit would not be a change on top
        // of a known revision.
        auto copy = Open();
        copy->Add(Path("cloud1"));
        server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "1A", "v1")}));
        copy->Update({});
        Write("cloud1", "v2");
        return copy;
    }
    void Reset() {
        // The folder is emptied and made again under the same path, so the fixture's directory
        // object, created once for that path, serves the next case too.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        server = std::make_shared<ScriptedCloudServer>(); // routines of the last case keep theirs
        abortOnWrite.Disconnect();
    }

public:
    // Kept in the fixture so that the subscription outlasts the lambda that makes it and Reset can
    // end it.
    engine::Connection abortOnWrite;
};

// Failures leave the item at "1A" and modified, so the edit can be sent again; OutOfDate marks it
// as such too. A successful status is not enough to settle an item. If the answer repeats "1A",
// the item stays modified, and if the answer omits the item, its revision is dropped as well.
// Neither is reported as an error.
TEST_F(CloudWorkingCopyCommitTest, CommitOutcomesDecideTheRecords) {
    struct Case {
        const char* name;
        std::function<void(ScriptedCloudServer&)> answer;
        std::optional<std::string> error;
        std::optional<std::string> revisionAfter;
        bool modifiedAfter, outOfDateAfter;
    };
    const std::vector<Case> cases = {
        {"stored", [](ScriptedCloudServer& s) { s.acceptCommits = true; }, std::nullopt, "1B0000000000", false, false},
        {"out of date",
         [](ScriptedCloudServer& s) {
             s.commits.push_back(CommitAnswer(CloudServerStatus::OutOfDate,
                                              std::vector<CloudItemPtr>{Item("cloud1", "2C", std::nullopt, 2)}));
         },
         "CommitAsync failed because local data is out of date.", "1A", true, true},
        {"an error with a message",
         [](ScriptedCloudServer& s) {
             s.commits.push_back(CommitAnswer(CloudServerStatus::Error, std::nullopt, "quota exceeded"));
         },
         "CommitAsync failed with error: quota exceeded", "1A", true, false},
        {"an error without one",
         [](ScriptedCloudServer& s) { s.commits.push_back(CommitAnswer(CloudServerStatus::Error, std::nullopt)); },
         "CommitAsync failed with status: Error", "1A", true, false},
        {"stored, the revision unchanged",
         [](ScriptedCloudServer& s) {
             s.commits.push_back(
                 CommitAnswer(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "1A", std::nullopt)}));
         },
         std::nullopt, "1A", true, false},
        {"stored, but not listed",
         [](ScriptedCloudServer& s) {
             s.commits.push_back(CommitAnswer(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
         },
         std::nullopt, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        auto copy = Changed();
        c.answer(*server);
        Outcome outcome = CommitNow(*copy);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.success, !c.error);
        EXPECT_EQ(outcome.error, c.error);
        if (c.error) {
            EXPECT_TRUE(log->Contains(engine::LogType::Error, "[CloudWorkingCopy] Commit failed: " + *c.error));
        }
        // Exactly one request may go out. The ASSERT also protects the indexing below, which would
        // be undefined on an empty list.
        ASSERT_EQ(server->commitCalls.size(), 1u);
        const CloudItemPtr& sent = server->commitCalls[0].at(0);
        // The item goes out with the revision the edit is based on, not a new one, so the server
        // can tell whether its own copy has moved on.
        EXPECT_EQ(sent->revision(), "1A");
        EXPECT_TRUE(sent->isModified());
        EXPECT_EQ(sent->sourceInstallationId(), kInstallation);
        EXPECT_EQ(sent->dataVersion(), kDataVersion);
        EXPECT_EQ(CloudItemExtensions::GetBytes(*sent), Bytes("v2"));
        // Read through a newly opened copy, so these checks cover the records on disk and not the
        // first copy's memory.
        auto item = Open()->GetItem(Path("cloud1"));
        EXPECT_EQ(item->revision(), c.revisionAfter);
        EXPECT_EQ(item->isModified(), c.modifiedAfter);
        EXPECT_EQ(item->isOutOfDate(), c.outOfDateAfter);
        EXPECT_FALSE(copy->operationInProcess());
    }
}

TEST_F(CloudWorkingCopyCommitTest, ACommittedFileIsFoundAgainWhenItChanges) {
    auto copy = Changed();
    server->acceptCommits = true;
    copy->Commit();
    // The new copy compares the file with the saved record. A commit that failed to save what it
    // had sent would show up here as a modified item.
    EXPECT_FALSE(Open()->isModified());
    // The new text is as long as "v2", so file size alone cannot reveal the change.
    Write("cloud1", "v3");
    EXPECT_TRUE(Open()->isModified());
}

// The files' owner writes them off the frame: a write still on its way lands when the
// copy settles the files, before a scan reads them or an update replaces them. Without
// that, a commit sends the file as it was before the owner's last save, and an update
// overwrites the player's latest progress without a conflict.
TEST_F(CloudWorkingCopyCommitTest, AWriteStillOnItsWayLandsBeforeTheFilesAreReadOrReplaced) {
    struct Case {
        const char* name;
        bool commit; // else an update with a newer copy on the server
    };
    for (const Case c : {Case{"commit", true}, Case{"update", false}}) {
        SCOPED_TRACE(c.name);
        Reset();
        auto copy = Open();
        copy->Add(Path("cloud1"));
        server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "1A", "v1")}));
        copy->Update({});
        // Confirms that the copy is in step before the hook is installed, so the edit seen later
        // can come only from the hook.
        ASSERT_FALSE(copy->isModified());
        bool pending = true;
        copy->SetBeforeFileAccess([&] {
            // Writes once. If the hook wrote on each file access, it would put "v2" back after an
            // update had replaced the file, and the last check would pass wrongly.
            if (pending) Write("cloud1", "v2");
            pending = false;
        });
        if (c.commit) {
            server->acceptCommits = true;
            copy->Commit();
            ASSERT_EQ(server->commitCalls.size(), 1u);
            EXPECT_EQ(CloudItemExtensions::GetBytes(*server->commitCalls[0].at(0)), Bytes("v2"));
            // The record matches the text that was sent. Had the late write landed after the scan,
            // the file would differ from the record and count as modified.
            EXPECT_FALSE(copy->isModified());
        } else {
            // "2B" is newer than the recorded "1A". With the file still at "v1" this would be a
            // plain download; the late "v2" makes it a conflict, so the resolver must be called
            // with one entry.
            server->updates.push_back(
                Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2B", "server")}));
            size_t conflicts = 0;
            copy->Update([&](const std::vector<CloudConflictPtr>& raised) {
                conflicts = raised.size();
                for (const CloudConflictPtr& conflict : raised)
                    conflict->ResolveUsingMine();
            });
            EXPECT_EQ(conflicts, 1u);
            EXPECT_EQ(Read("cloud1"), "v2");
        }
    }
}

// No commit answer is scripted, so a request sent by mistake would bring back an error as well as
// a recorded call. The blocking form must return without throwing.
TEST_F(CloudWorkingCopyCommitTest, NothingModifiedSendsNothing) {
    auto copy = Open();
    Outcome outcome = CommitNow(*copy);
    EXPECT_TRUE(outcome.success);
    EXPECT_TRUE(server->commitCalls.empty());
    copy->Commit();
    EXPECT_TRUE(server->commitCalls.empty());
}

// An empty expected string means that the operation is allowed. Being out of date bars only the
// commit, since a refresh or an update is the way out of that state; a running operation or a
// foreign account bars all three.
TEST_F(CloudWorkingCopyCommitTest, OperationsAreRefusedWhileAnotherRunsOrTheStateForbidsThem) {
    struct Case {
        const char* name;
        std::function<void(CloudWorkingCopy&)> arrange;
        std::string commitError, metadataError, updateError;
    };
    const std::vector<Case> cases = {
        {"an update runs",
         [this](CloudWorkingCopy& copy) {
             // The held server keeps the update unanswered, so it is still running when the other
             // operations are tried.
             server->hold = true;
             copy.UpdateAsync({}, {});
             Frames(2);
         },
         "CommitAsync: Cannot commit while another update or commit operation is running.",
         "UpdateMetadataAsync: Cannot update metadata while another update or commit operation is running.",
         "UpdateAsync: Cannot update while another update or commit operation is running."},
        {"out of date",
         [this](CloudWorkingCopy& copy) {
             server->lists.push_back(
                 Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2C", std::nullopt)}));
             // Uses the first list to learn that the server has "2C" while the record says "1A".
             // The second list and the empty update answer are for the refresh and the update
             // tried in the loop below.
             copy.UpdateMetadata();
             server->lists.push_back(
                 Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2C", std::nullopt)}));
             server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
         },
         "CommitAsync: Cannot commit when working copy is out of date. Update first.", "", ""},
        {"another account",
         [this](CloudWorkingCopy& copy) {
             server->tag = "tag-1";
             server->lists.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
             // Even an empty list teaches the copy its account, "tag-1". The change to "tag-2"
             // then makes it belong to another one.
             copy.UpdateMetadata();
             server->tag = "tag-2";
         },
         "CommitAsync: Working copy belongs to another account.",
         "UpdateMetadataAsync: Working copy belongs to another account.",
         "UpdateAsync: Working copy belongs to another account."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        auto copy = Changed();
        c.arrange(*copy);
        // Counted after arrange, so the comparison below shows that the refused commit sent no
        // request.
        const size_t commits = server->commitCalls.size();
        Outcome commit = CommitNow(*copy);
        EXPECT_EQ(commit.error, c.commitError);
        EXPECT_EQ(server->commitCalls.size(), commits);
        Outcome metadata = UpdateMetadataNow(*copy);
        // A successful operation has no error text, which becomes the empty string used in the
        // table.
        EXPECT_EQ(metadata.error.value_or(""), c.metadataError);
        Outcome update = UpdateNow(*copy);
        EXPECT_EQ(update.error.value_or(""), c.updateError);
        // The blocking form has no handler to report to, so its failure arrives as an exception.
        EXPECT_THROW(copy->Commit(), CloudException);
        // Releases the update held by the first case; its routine would otherwise yield on every
        // frame.
        server->hold = false;
    }
}

TEST_F(CloudWorkingCopyCommitTest, ARefusalLeavesTheRunningOperationAlone) {
    auto copy = Changed();
    server->hold = true;
    auto running = std::make_shared<Outcome>();
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    copy->UpdateAsync({}, Into(running));
    // Lets the update reach the held server, so the commit below meets an operation that is really
    // under way.
    Frames(2);
    EXPECT_FALSE(CommitNow(*copy).success);
    // The refused commit must not clear the busy flag on its way out, as that would let a second
    // operation start beside the update.
    EXPECT_TRUE(copy->operationInProcess());
    server->hold = false;
    FramesUntil(*running);
    EXPECT_TRUE(running->success);
    EXPECT_FALSE(copy->operationInProcess());
}

// The copy starts in step and unedited, so a change in the flags comes from the refresh. A list
// names what the server has, so an item absent from it is treated as gone: it loses its revision
// and counts as modified, although its file is untouched. The failed case reports the status and
// not the server's message, unlike a commit, which passes the message on.
TEST_F(CloudWorkingCopyCommitTest, AMetadataRefreshOnlyMarksItems) {
    struct Case {
        const char* name;
        CloudServerResult answer;
        std::optional<std::string> error;
        std::optional<std::string> revisionAfter;
        bool modifiedAfter, outOfDateAfter, incompatibleAfter;
    };
    const std::vector<Case> cases = {
        {"newer on the server",
         Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2C", std::nullopt)}), std::nullopt,
         "1A", false, true, false},
        {"a newer data version",
         Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2C", std::nullopt, kDataVersion + 1)}),
         std::nullopt, "1A", false, true, true},
        {"gone from the server", Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}), std::nullopt, std::nullopt,
         true, false, false},
        {"the same revision",
         Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "1A", std::nullopt)}), std::nullopt,
         "1A", false, false, false},
        {"a failed list", Result(CloudServerStatus::Error, std::nullopt, "the server's own words"),
         "UpdateMetadataAsync failed with status: Error", "1A", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        auto copy = Open();
        copy->Add(Path("cloud1"));
        server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "1A", "v1")}));
        copy->Update({});
        server->lists.push_back(c.answer);
        Outcome outcome = UpdateMetadataNow(*copy);
        EXPECT_EQ(outcome.error, c.error);
        if (c.error) {
            EXPECT_TRUE(log->Contains("[CloudWorkingCopy] Update metadata failed: " + *c.error));
        }
        // A refresh neither downloads nor uploads: the file keeps its text although the server has
        // a newer revision.
        EXPECT_EQ(Read("cloud1"), "v1");
        EXPECT_TRUE(server->commitCalls.empty());
        auto item = Open()->GetItem(Path("cloud1"));
        EXPECT_EQ(item->revision(), c.revisionAfter);
        EXPECT_EQ(item->isModified(), c.modifiedAfter);
        EXPECT_EQ(item->isOutOfDate(), c.outOfDateAfter);
        // Asked of the copy that did the refresh, while the checks above read the saved records
        // through a new one.
        EXPECT_EQ(copy->isIncompatible(), c.incompatibleAfter);
    }
}

// The list names one tracked item and one that was not added. The second is refused with a logged
// error instead of being tracked, so a server answer cannot widen the set of files.
TEST_F(CloudWorkingCopyCommitTest, ListedItemsThatAreNotTrackedStayUntracked) {
    auto copy = Open();
    copy->Add(Path("cloud1"));
    server->lists.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{
                                                              Item("cloud1", "1A", std::nullopt),
                                                              Item("local", "1A", std::nullopt),
                                                          }));
    copy->UpdateMetadata();
    EXPECT_EQ(copy->GetFiles(), std::vector<std::string>{"cloud1"});
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "UpdateMetadata: Refused the server item \"local\""));
}

TEST_F(CloudWorkingCopyCommitTest, TheAccountIsLearnedFromTheFirstAnswerWithItemsAndKept) {
    auto copy = Open();
    server->tag = "tag-1";
    // An error without a list must not set the account, although the server already has a tag at
    // that point. The empty but successful list further down does set it.
    server->lists.push_back(Result(CloudServerStatus::Error, std::nullopt));
    EXPECT_THROW(copy->UpdateMetadata(), CloudException);
    EXPECT_FALSE(copy->tessalTag());
    server->lists.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    copy->UpdateMetadata();
    EXPECT_EQ(copy->tessalTag(), "tag-1");
    // The tag is saved with the records, so a newly opened copy knows its account before it
    // contacts the server.
    EXPECT_EQ(Open()->tessalTag(), "tag-1");
    server->tag = "tag-2";
    // The mismatch compares the saved tag with the server's current one, so it shows without
    // another request.
    EXPECT_TRUE(copy->isAccountMismatch());
}

// Each case gives the two success flags separately, because an update can succeed and the commit
// after it fail or not be sent. The number of recorded commits tells those two apart: a commit
// that failed was sent once, an aborted synchronisation sent none.
TEST_F(CloudWorkingCopyCommitTest, SynchronisationRunsAnUpdateThenACommit) {
    struct Case {
        const char* name;
        std::function<void(CloudWorkingCopy&)> arrange;
        bool updateSuccess, commitSuccess;
        std::optional<std::string> error;
        size_t commits;
    };
    const std::vector<Case> cases = {
        {"both succeed",
         [this](CloudWorkingCopy&) {
             // An empty update answer means nothing newer, not that items are gone, so the local
             // edit remains and is committed.
             server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
             server->acceptCommits = true;
         },
         true, true, std::nullopt, 1},
        {"the update fails",
         [this](CloudWorkingCopy&) { server->updates.push_back(Result(CloudServerStatus::Error, std::nullopt)); },
         false, false, "Update request failed.", 0},
        {"aborted as its update writes",
         [this](CloudWorkingCopy& copy) {
             // A second tracked item gives the update something to write, which raises itemUpdated
             // while the synchronisation is running. The handler aborts there: the update still
             // counts as successful, but the commit must not follow. Commits are accepted, so one
             // sent by mistake would be recorded.
             copy.Add(Path("b"));
             server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("b", "1A", "b1")}));
             server->acceptCommits = true;
             abortOnWrite = copy.itemUpdated.Subscribe(
                 [](CloudWorkingCopy& sender, const CloudItemUpdatedArgs&) { sender.Abort(); });
         },
         true, false, "Synchronize was aborted.", 0},
        {"the commit fails",
         [this](CloudWorkingCopy&) {
             server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
             server->commits.push_back(CommitAnswer(CloudServerStatus::Error, std::nullopt, "offline"));
         },
         true, false, "CommitAsync failed with error: offline", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        auto copy = Changed();
        c.arrange(*copy);
        // Two success flags do not fit Outcome, so this test has its own record and repeats the
        // frame loop of FramesUntil below.
        struct Sync {
            bool done = false, update = false, commit = false;
            std::optional<std::string> error;
            int calls = 0;
        };
        auto sync = std::make_shared<Sync>();
        copy->SynchronizeAsync({}, [sync](bool update, bool commit, const std::optional<std::string>& error) {
            sync->done = true;
            sync->update = update;
            sync->commit = commit;
            sync->error = error;
            ++sync->calls;
        });
        for (int i = 0; i < 600 && !sync->done; ++i)
            Frame();
        Frames(2);
        EXPECT_EQ(sync->calls, 1);
        EXPECT_EQ(sync->update, c.updateSuccess);
        EXPECT_EQ(sync->commit, c.commitSuccess);
        EXPECT_EQ(sync->error, c.error);
        EXPECT_EQ(server->commitCalls.size(), c.commits);
        if (c.error) {
            EXPECT_TRUE(log->Contains("[CloudWorkingCopy] Synchronize failed: " + *c.error));
        }
        EXPECT_FALSE(copy->operationInProcess());
    }
}

TEST_F(CloudWorkingCopyCommitTest, OneSynchronisationAtATime) {
    auto copy = Changed();
    server->hold = true;
    copy->SynchronizeAsync({}, {});
    std::optional<std::string> second;
    copy->SynchronizeAsync({}, [&](bool, bool, const std::optional<std::string>& error) { second = error; });
    // No frame has been stepped since the call, so the refusal must be reported before
    // SynchronizeAsync returns. That is also why the handler can capture a local by reference.
    EXPECT_EQ(second, "Cannot synchronize while another update or commit operation is running.");
    try {
        copy->Synchronize({});
        FAIL() << "no error";
    } catch (const CloudException& e) {
        // The blocking form puts its own name in front of the text that the handler received
        // above.
        EXPECT_STREQ(e.what(), "Synchronize: Cannot synchronize while another update or commit operation is running.");
    }
    // Lets the first synchronisation get its answer on later frames instead of waiting on.
    server->hold = false;
}

// No frames are stepped here: the blocking calls get their answers directly from the server,
// without its routines, so the work is complete when Synchronize returns.
TEST_F(CloudWorkingCopyCommitTest, TheBlockingSynchronisationUpdatesAndCommits) {
    auto copy = Changed();
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    server->acceptCommits = true;
    copy->Synchronize({});
    EXPECT_EQ(server->commitCalls.size(), 1u);
    EXPECT_FALSE(copy->isModified());
    EXPECT_FALSE(copy->operationInProcess());
}

} // namespace
