/*
 * Runs updates against scripted server answers and checks how items are classified, how conflicts
 * are resolved, and how files and records are swapped together. Faults come in through a directory
 * that wraps the real one: the files it hands out report each move, deletion, opening for writing
 * and save to it, and it decides whether the call may go on. A failed or stopped update is then
 * judged by opening the real folder again, where files and records must belong to one revision.
 * Blocking tests resolve their conflicts inside the resolver, while the routine ones step frames
 * until the outcome is in.
 */
#include "cloudsave/sync/CloudWorkingCopy.h"

#include "CloudTestSupport.h"
#include "cloudsave/sync/CloudException.h"
#include "storage/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace cloudtest;
using Tessal::Common::Utility::IDirectory;
using Tessal::Common::Utility::IFile;
using Tessal::Common::Utility::IFileSystemEntry;
using Tessal::Common::Utility::IOException;
using Tessal::Common::Utility::ReadDataFunc;
using Tessal::Common::Utility::Stream;
using Tessal::Common::Utility::WriteDataFunc;

// The folder as the working copy sees it, with one move or save made to fail, or
// every change refused after a number of them, as if the process had stopped there.
class FaultyDirectory;

// Wraps one real file. Moving, deleting, opening for writing and saving are announced to the
// owning directory before they reach the real file, so a refused call has changed nothing; the
// other calls go straight through.
class FaultyFile : public IFile {
public:
    FaultyFile(std::shared_ptr<IFile> inner, const FaultyDirectory* owner)
        : m_inner(std::move(inner)), m_owner(owner) {}
    // The working copy passes the wrappers it was given as destinations too. The real file must
    // get a real file, so the wrapper is taken off here; a file that is not wrapped is returned as
    // it is.
    static const IFile& Unwrap(const IFile& file) {
        const auto* faulty = dynamic_cast<const FaultyFile*>(&file);
        return faulty ? *faulty->m_inner : file;
    }
    std::string name() const override { return m_inner->name(); }
    bool exists() const override { return m_inner->exists(); }
    std::string GetPath(const IDirectory* relativeTo) const override { return m_inner->GetPath(relativeTo); }
    std::shared_ptr<IDirectory> GetParent() const override { return m_inner->GetParent(); }
    int64_t GetSize() const override { return m_inner->GetSize(); }
    void Delete() override;
    void CopyTo(const IFile& destination, bool overwrite) override { m_inner->CopyTo(Unwrap(destination), overwrite); }
    void MoveTo(const IFile& destination) override;
    std::unique_ptr<Stream> OpenRead() override { return m_inner->OpenRead(); }
    std::unique_ptr<Stream> OpenWrite(bool replaceExisting) override;
    void Save(const WriteDataFunc& write) override;
    std::any Load(const ReadDataFunc& read) override { return m_inner->Load(read); }
    bool Revert() override { return m_inner->Revert(); }

private:
    std::shared_ptr<IFile> m_inner;
    // Not owned: the directory must outlive the files it hands out. It is const because File and
    // GetFiles are const and pass their own this, which is why the counters they reach are
    // mutable.
    const FaultyDirectory* m_owner;
};

// Makes a new wrapper at each request, so faults and counters are kept here and not in the files,
// and hold for whichever wrapper of a name is used. Subdirectories and the parent are handed out
// unwrapped.
class FaultyDirectory : public IDirectory {
public:
    explicit FaultyDirectory(std::shared_ptr<IDirectory> inner) : m_inner(std::move(inner)) {}
    std::string name() const override { return m_inner->name(); }
    bool exists() const override { return m_inner->exists(); }
    std::string GetPath(const IDirectory* relativeTo) const override { return m_inner->GetPath(relativeTo); }
    std::shared_ptr<IDirectory> GetParent() const override { return m_inner->GetParent(); }
    std::vector<std::shared_ptr<IDirectory>> GetSubdirectories() const override { return m_inner->GetSubdirectories(); }
    std::vector<std::shared_ptr<IFile>> GetFiles() const override {
        std::vector<std::shared_ptr<IFile>> files;
        for (auto& file : m_inner->GetFiles())
            files.push_back(std::make_shared<FaultyFile>(file, this));
        return files;
    }
    std::shared_ptr<IFile> File(const std::string& path) const override {
        return std::make_shared<FaultyFile>(m_inner->File(path), this);
    }
    std::shared_ptr<IDirectory> Subdirectory(const std::string& path) const override {
        return m_inner->Subdirectory(path);
    }
    std::string ToRelativePath(const std::string& path) const override { return m_inner->ToRelativePath(path); }
    void Delete(bool recursive) override { m_inner->Delete(recursive); }

    std::string failMovingFrom; // a file name; empty: no fault
    std::string failSavingTo;
    // With 1, the first save to that name goes through and the second fails. The count then runs
    // below zero, so later saves to it fail as well until the name is cleared.
    mutable int savesBeforeFailing = 0; // of `failSavingTo`
    mutable int changesLeft = -1;       // changes allowed before all are refused; -1: no limit
    // Counts the refused changes too, so a value above the limit tells that something was refused.
    mutable int changes = 0;

    // Counts first and then decides. With a limit of 2, two changes pass and bring it to 0; the
    // third is counted, refused, and so is each one after it. A countdown stops at 0 and cannot
    // slip to -1, which would lift the limit.
    void Change(const std::string& what) const {
        ++changes;
        if (changesLeft == 0) throw IOException("stopped before " + what);
        if (changesLeft > 0) --changesLeft;
    }

private:
    std::shared_ptr<IDirectory> m_inner;
};

// Both faults come before the real move, so the file is still under its old name when the
// exception arrives. The name compared is that of the source, not of the destination.
void FaultyFile::MoveTo(const IFile& destination) {
    m_owner->Change("moving " + name());
    if (!m_owner->failMovingFrom.empty() && name() == m_owner->failMovingFrom)
        throw IOException("injected failure moving " + name());
    m_inner->MoveTo(Unwrap(destination));
}
void FaultyFile::Delete() {
    m_owner->Change("deleting " + name());
    m_inner->Delete();
}
std::unique_ptr<Stream> FaultyFile::OpenWrite(bool replaceExisting) {
    m_owner->Change("writing " + name());
    return m_inner->OpenWrite(replaceExisting);
}
void FaultyFile::Save(const WriteDataFunc& write) {
    m_owner->Change("saving " + name());
    // The countdown stands last in the condition on purpose: saves to other names end the test
    // earlier and do not use it up.
    if (!m_owner->failSavingTo.empty() && name() == m_owner->failSavingTo && m_owner->savesBeforeFailing-- <= 0)
        throw IOException("injected failure saving " + name());
    m_inner->Save(write);
}

class CloudWorkingCopyUpdateTest : public WorkingCopyTest {
protected:
    // "a" and "b" in step at revision "1A" over "a1" and "b1".
    std::shared_ptr<CloudWorkingCopy> TwoInStep(const std::shared_ptr<IDirectory>& dir) {
        // Built by hand so that a test can pass a FaultyDirectory. The folder must be empty of "a"
        // and "b", or Add would mark them modified and the first answer would raise conflicts that
        // the empty resolver leaves open.
        auto copy = std::make_shared<CloudWorkingCopy>(kDataVersion, server, dir, serializer, kInstallation);
        copy->Add(Path("a"));
        copy->Add(Path("b"));
        server->updates.push_back(
            Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("a", "1A", "a1"), Item("b", "1A", "b1")}));
        copy->Update({});
        return copy;
    }
    static std::vector<std::string> SwapLeftovers(const std::vector<std::string>& files) {
        std::vector<std::string> left;
        // ".cloudtemp" does not end in ".temp", so both are needed; the latter finds a half-saved
        // file such as ".cloudsave.cloudtemp.temp". ".cloudsave" itself matches none of them.
        for (const std::string& f : files)
            if (f.ends_with(".cloudtemp") || f.ends_with(".cloudbak") || f.ends_with(".temp")) left.push_back(f);
        return left;
    }
};

// One tracked item "cloud1" meets one server item; how it is classified.
TEST_F(CloudWorkingCopyUpdateTest, ServerItemsAreClassifiedAgainstTheRecord) {
    // TrackedWithFile has a file but no revision, as it was never in step. InStep holds "v1" at
    // revision "1A", and InStepChanged has "local" written over that.
    enum class Local { TrackedNoFile, TrackedWithFile, InStep, InStepChanged };
    struct Case {
        const char* name;
        Local local;
        std::shared_ptr<TestItem> theirs;
        std::optional<std::string> error; // of the blocking update
        size_t conflicts;
        std::string fileAfter; // "" for no file
        std::optional<std::string> revisionAfter;
        bool modifiedAfter, outOfDateAfter;
    };
    // A conflict needs a local change and a server item that did not come from this installation.
    // An item of this installation lets the local file stand and moves the record to "2B", still
    // modified. That exemption needs a revision in the record: without one, the installation's own
    // item is a conflict as well. An item missing on the server loses its revision and becomes
    // modified, but keeps its file. A newer data version stops the update before the file or its
    // revision changes, and leaves the item out of date.
    const std::vector<Case> cases = {
        {"new on the server, no local file", Local::TrackedNoFile, Item("cloud1", "2B", "server"), std::nullopt, 0,
         "server", "2B", false, false},
        {"new on the server beside a local file", Local::TrackedWithFile, Item("cloud1", "2B", "server"), std::nullopt,
         1, "local", "2B", true, false},
        {"newer on the server, unchanged here", Local::InStep, Item("cloud1", "2B", "server"), std::nullopt, 0,
         "server", "2B", false, false},
        {"changed on both sides", Local::InStepChanged, Item("cloud1", "2B", "server", 1, "install-2"), std::nullopt, 1,
         "local", "2B", true, false},
        {"committed from this installation", Local::InStepChanged, Item("cloud1", "2B", "server", 1, kInstallation),
         std::nullopt, 0, "local", "2B", true, false},
        {"never committed here, the server's copy from here", Local::TrackedWithFile,
         Item("cloud1", "2B", "server", 1, kInstallation), std::nullopt, 1, "local", "2B", true, false},
        {"the build's own data version", Local::InStep, Item("cloud1", "2B", "server", kDataVersion), std::nullopt, 0,
         "server", "2B", false, false},
        {"missing on the server", Local::InStep, Item("cloud1", std::nullopt, std::nullopt), std::nullopt, 0, "v1",
         std::nullopt, true, false},
        {"a newer data version", Local::InStep, Item("cloud1", "2B", "server", kDataVersion + 1),
         "Incompatible data version.", 0, "v1", "1A", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        // Written before Add, which marks an item modified when it finds its file.
        if (c.local == Local::TrackedWithFile) Write("cloud1", "local");
        auto copy = Open();
        copy->Add(Path("cloud1"));
        if (c.local == Local::InStep || c.local == Local::InStepChanged) {
            server->updates.push_back(
                Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "1A", "v1")}));
            copy->Update({});
        }
        // Changed after the copy was opened and with no scan requested, so the conflict expected
        // in these rows depends on Update looking at the files itself.
        if (c.local == Local::InStepChanged) Write("cloud1", "local");
        server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{c.theirs}));
        size_t seen = 0;
        // Settles each conflict in favour of the local side, hence "local" and a modified item in
        // the conflict rows. The count is kept to tell a conflict from an item that was settled
        // without asking.
        auto keepMine = [&](const std::vector<CloudConflictPtr>& conflicts) {
            seen = conflicts.size();
            for (const auto& conflict : conflicts)
                conflict->ResolveUsingMine();
        };
        try {
            copy->Update(keepMine);
            EXPECT_FALSE(c.error);
        } catch (const CloudException& e) {
            // Stops here if no error was expected, before the empty optional would be read below.
            ASSERT_TRUE(c.error) << e.what();
            EXPECT_EQ(e.what(), *c.error);
        }
        EXPECT_EQ(seen, c.conflicts);
        EXPECT_EQ(Exists("cloud1") ? Read("cloud1") : "", c.fileAfter);
        auto item = Open()->GetItem(Path("cloud1")); // as saved
        EXPECT_EQ(item->revision(), c.revisionAfter);
        EXPECT_EQ(item->isModified(), c.modifiedAfter);
        EXPECT_EQ(item->isOutOfDate(), c.outOfDateAfter);
        EXPECT_FALSE(copy->operationInProcess());
    }
}

TEST_F(CloudWorkingCopyUpdateTest, TheUpdateNamesTheRevisionsItHoldsForItsAccount) {
    server->tag = "tag-1";
    auto copy = Open();
    copy->Add(Path("a"));
    copy->Add(Path("b"));
    // The answer leaves "b" out, so "b" stays tracked without a revision. The second request
    // therefore names "a" alone, at "1A", and carries the tag learned from this answer.
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("a", "1A", "a1")}));
    copy->Update({});
    EXPECT_EQ(server->tagsSent.back(), std::nullopt); // the account is learned from the answer
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    copy->Update({});
    ASSERT_EQ(server->updateCalls.back().size(), 1u);
    EXPECT_EQ(server->updateCalls.back()[0]->name(), "a");
    EXPECT_EQ(server->updateCalls.back()[0]->revision(), "1A");
    EXPECT_EQ(server->tagsSent.back(), "tag-1");
}

TEST_F(CloudWorkingCopyUpdateTest, ResolutionsDecideWhatIsWrittenAndReported) {
    struct Case {
        const char* name;
        std::function<void(ICloudConflict&)> resolve;
        std::string fileAfter;
        bool modifiedAfter;
        size_t events;
        std::optional<std::string> highscore;
    };
    auto custom = std::make_shared<CloudUserData>();
    custom->Add("highscore", "900");
    // An event is raised when the file is written, so "mine" raises none. "Custom" is both written
    // and modified, since its merged bytes differ from what the server holds. User data follows
    // the chosen side: 10, 20 or 900. The last row shows that a resolution can be changed as long
    // as the resolver has not returned.
    const std::vector<Case> cases = {
        {"mine", [](ICloudConflict& c) { c.ResolveUsingMine(); }, "local", true, 0, "10"},
        {"theirs", [](ICloudConflict& c) { c.ResolveUsingTheirs(); }, "server", false, 1, "20"},
        {"custom", [&](ICloudConflict& c) { c.ResolveWith(Bytes("merged"), custom); }, "merged", true, 1, "900"},
        {"the last call wins",
         [](ICloudConflict& c) {
             c.ResolveUsingTheirs();
             c.ResolveUsingMine();
         },
         "local", true, 0, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        Write("cloud1", "local");
        auto copy = Open();
        // Tracks the file and marks it modified in one call, so the server item meets a local
        // change and becomes a conflict.
        copy->SetUserData(Path("cloud1"), "highscore", std::string("10"));
        auto theirsData = std::make_shared<CloudUserData>();
        theirsData->Add("highscore", "20");
        server->updates.push_back(
            Result(CloudServerStatus::OK,
                   std::vector<CloudItemPtr>{Item("cloud1", "2B", "server", 1, "install-2", theirsData)}));
        std::vector<std::string> written;
        auto subscription = copy->itemUpdated.Subscribe(
            [&](CloudWorkingCopy&, const CloudItemUpdatedArgs& args) { written.push_back(args.file()); });
        copy->Update([&](const std::vector<CloudConflictPtr>& conflicts) {
            // A failed assertion leaves just this lambda, not the test. The conflict then stays
            // unresolved and Update reports that as an error.
            ASSERT_EQ(conflicts.size(), 1u);
            EXPECT_EQ(conflicts[0]->name(), "cloud1");
            EXPECT_EQ(conflicts[0]->theirs()->revision(), "2B");
            c.resolve(*conflicts[0]);
            // Whichever side wins, the resolution takes the server's revision. That is how "mine"
            // ends at "2B" and modified instead of staying at an older revision.
            EXPECT_EQ(conflicts[0]->resolution()->revision(), "2B");
        });
        EXPECT_EQ(Read("cloud1"), c.fileAfter);
        EXPECT_EQ(written.size(), c.events);
        auto reopened = Open();
        auto item = reopened->GetItem(Path("cloud1"));
        EXPECT_EQ(item->revision(), "2B");
        EXPECT_EQ(item->isModified(), c.modifiedAfter);
        EXPECT_FALSE(item->isOutOfDate());
        ASSERT_TRUE(item->userData());
        EXPECT_EQ((*item->userData())["highscore"], c.highscore);
    }
}

TEST_F(CloudWorkingCopyUpdateTest, TheRoutineWaitsUntilEveryConflictIsResolved) {
    Write("cloud1", "local");
    auto copy = Open();
    copy->Add(Path("cloud1"));
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2B", "server")}));
    std::vector<CloudConflictPtr> held;
    auto outcome = std::make_shared<Outcome>();
    // The resolver returns without resolving and merely keeps the conflicts. They are shared
    // objects and may be resolved later, from outside the resolver.
    copy->UpdateAsync([&](const std::vector<CloudConflictPtr>& conflicts) { held = conflicts; }, Into(outcome));
    Frames(30);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_FALSE(outcome->done);
    // The copy stays busy for as long as a conflict is open, here through 30 frames.
    EXPECT_TRUE(copy->operationInProcess());
    held[0]->ResolveUsingTheirs();
    FramesUntil(*outcome);
    EXPECT_TRUE(outcome->success);
    // The completion callback must come once, even though the routine passed many frames before it
    // ended.
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_EQ(Read("cloud1"), "server");
    EXPECT_FALSE(copy->operationInProcess());
}

TEST_F(CloudWorkingCopyUpdateTest, AbortingWhileConflictsWaitChangesNoFile) {
    Write("cloud1", "local");
    auto copy = Open();
    copy->Add(Path("cloud1"));
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2B", "server")}));
    auto outcome = std::make_shared<Outcome>();
    copy->UpdateAsync([](const std::vector<CloudConflictPtr>&) {}, Into(outcome));
    Frames(5);
    copy->Abort();
    // The abort has to end the routine within three frames, although its conflict is still
    // unresolved.
    FramesUntil(*outcome, 3);
    EXPECT_TRUE(outcome->done);
    EXPECT_FALSE(outcome->success);
    EXPECT_EQ(outcome->error, "Update was aborted.");
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[CloudWorkingCopy] Update failed: Update was aborted."));
    EXPECT_EQ(Read("cloud1"), "local");
    EXPECT_FALSE(copy->operationInProcess());
    // The answer's records were saved: the item waits out of date for the next update.
    EXPECT_TRUE(copy->isOutOfDate());
}

TEST_F(CloudWorkingCopyUpdateTest, TheBlockingFormNeedsTheConflictsResolvedDuringTheCall) {
    Write("cloud1", "local");
    auto copy = Open();
    copy->Add(Path("cloud1"));
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2B", "server")}));
    try {
        // The blocking form has no later frame in which a resolution could arrive, so a conflict
        // still open when the resolver returns is an error. The file is untouched and the copy is
        // free for another operation.
        copy->Update([](const std::vector<CloudConflictPtr>&) {});
        FAIL() << "no error";
    } catch (const CloudException& e) {
        EXPECT_STREQ(e.what(), "Update has unresolved conflicts");
    }
    EXPECT_EQ(Read("cloud1"), "local");
    EXPECT_FALSE(copy->operationInProcess());
}

TEST_F(CloudWorkingCopyUpdateTest, RefusalsAndFailedAnswersEndTheRoutineWithTheirMessage) {
    struct Case {
        const char* name;
        CloudServerResult answer;
        std::string error;
    };
    // Both statuses give the same message, and the server's own text, "offline", does not appear
    // in it. The callback still comes exactly once.
    const std::vector<Case> cases = {
        {"an error answer", Result(CloudServerStatus::Error, std::nullopt, "offline"), "Update request failed."},
        {"out of date", Result(CloudServerStatus::OutOfDate, std::nullopt), "Update request failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto copy = Open();
        server->updates.push_back(c.answer);
        Outcome outcome = UpdateNow(*copy);
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.calls, 1);
    }
    // A resolver that throws.
    Write("cloud1", "local");
    auto copy = Open();
    copy->Add(Path("cloud1"));
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("cloud1", "2B", "server")}));
    // The routine does not let the resolver's exception escape: it ends with a message of its own,
    // in which "oops" does not appear.
    Outcome thrown = UpdateNow(*copy, [](const std::vector<CloudConflictPtr>&) { throw std::runtime_error("oops"); });
    EXPECT_EQ(thrown.error, "Conflict resolver exception.");
}

TEST_F(CloudWorkingCopyUpdateTest, ServerItemsThatAreNoTrackedPlainFileAreRefused) {
    Write("local", "the player's local save");
    auto copy = Open();
    copy->Add(Path("cloud1"));
    // The escaping name is the folder's own, so nothing else beside the folder can match it.
    const std::string escaped = folder.path().filename().string() + "-escaped";
    // The list covers an existing file that is not tracked, a path out of the folder, one into a
    // subfolder, the metadata file and a swap file's name. Each is skipped and logged, while the
    // valid "cloud1" in the same answer is still applied and the update succeeds.
    const std::vector<std::string> names = {"local", "../" + escaped, "sub/x", ".cloudsave", "cloud1.cloudbak", ""};
    std::vector<CloudItemPtr> items;
    for (const std::string& name : names)
        items.push_back(Item(name, "2B", "overwritten"));
    items.push_back(Item("cloud1", "2B", "server"));
    server->updates.push_back(Result(CloudServerStatus::OK, items));
    EXPECT_TRUE(UpdateNow(*copy).success);
    EXPECT_EQ(Read("local"), "the player's local save");
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / escaped));
    EXPECT_EQ(Read("cloud1"), "server");
    // The complete listing shows that no refused item left a file in the folder, not even a
    // temporary one.
    EXPECT_EQ(Files(), (std::vector<std::string>{".cloudsave", "cloud1", "local"}));
    EXPECT_EQ(copy->GetFiles(), std::vector<std::string>{"cloud1"});
    for (const std::string& name : names)
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "Refused the server item \"" + name + "\"")) << name;
}

// A reply naming one file twice would swap it twice, the second move aside
// dropping the only copy the first one kept.
TEST_F(CloudWorkingCopyUpdateTest, AnAnswerNamingAFileTwiceIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        bool changedHere; // "a" changed on this phone since it was in step
        std::vector<CloudItemPtr> items;
    };
    // The repeat is refused whether the two entries are neighbours or apart, equal or different,
    // with data or without. One repeated name refuses the whole answer, so "b" in the second row
    // stays at "b1" too.
    const std::vector<Case> cases = {
        {"twice in a row", false, {Item("a", "2B", "a2"), Item("a", "3C", "a3")}},
        {"apart", false, {Item("a", "2B", "a2"), Item("b", "2B", "b2"), Item("a", "3C", "a3")}},
        {"the same revision twice", false, {Item("a", "2B", "a2"), Item("a", "2B", "a2")}},
        {"once without data", false, {Item("a", "2B", "a2"), Item("a", "3C", std::nullopt)}},
        {"twice against a change here", true, {Item("a", "2B", "a2", 1, "install-2"), Item("a", "3C", "a3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        auto copy = TwoInStep(directory);
        if (c.changedHere) Write("a", "mine");
        server->updates.push_back(Result(CloudServerStatus::OK, c.items));
        int resolverCalls = 0;
        Outcome outcome = UpdateNow(*copy, [&](const std::vector<CloudConflictPtr>& conflicts) {
            ++resolverCalls;
            for (const auto& conflict : conflicts)
                conflict->ResolveUsingTheirs();
        });
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.error, "Update answer names \"a\" more than once.");
        // The check comes before conflicts are handed out, so the player is not asked about an
        // answer that will be refused.
        EXPECT_EQ(resolverCalls, 0);
        EXPECT_EQ(Read("a"), c.changedHere ? "mine" : "a1");
        EXPECT_EQ(Read("b"), "b1");
        EXPECT_EQ(Files(), (std::vector<std::string>{".cloudsave", "a", "b"}));
        auto reopened = Open();
        EXPECT_EQ(reopened->GetItem(Path("a"))->revision(), "1A");
        EXPECT_EQ(reopened->GetItem(Path("b"))->revision(), "1A");
        // Not even the out-of-date marks of this answer were saved, unlike after a failed swap,
        // where they are.
        EXPECT_FALSE(reopened->isOutOfDate());
        EXPECT_EQ(reopened->isModified(), c.changedHere);
        // Nothing is sent as a removal afterwards.
        server->acceptCommits = true;
        // A commit item without bytes would tell the server to remove the file. Each item sent
        // must therefore carry its data.
        EXPECT_TRUE(CommitNow(*reopened).success);
        for (const auto& sent : server->commitCalls)
            for (const CloudItemPtr& item : sent)
                EXPECT_TRUE(CloudItemExtensions::GetBytes(*item)) << item->name();
        // The server is shared by the cases, so its recorded calls and its setting are put back
        // for the next one.
        server->commitCalls.clear();
        server->acceptCommits = false;
    }
}

// Progress made here that the player chose to replace stays on disk, the newest
// three times, and is never taken for a file the server may name.
TEST_F(CloudWorkingCopyUpdateTest, ALocalChangeThatIsReplacedIsKeptAsAGeneration) {
    auto copy = TwoInStep(directory);
    const auto theirs = [](const std::vector<CloudConflictPtr>& conflicts) {
        for (const auto& conflict : conflicts)
            conflict->ResolveUsingTheirs();
    };
    // Replacing a file without changes of its own keeps nothing.
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("b", "2B", "b2")}));
    ASSERT_TRUE(UpdateNow(*copy, theirs).success);
    const std::vector<std::string> revisions = {"3C", "4D", "5E", "6F"};
    // Each round moves the older generations up by one. After round 0, ".replaced1" holds "mine
    // 0"; after round 2 that has reached ".replaced3"; round 3 drops it and leaves "mine 3", "mine
    // 2" and "mine 1".
    for (size_t i = 0; i < revisions.size(); ++i) {
        Write("a", "mine " + std::to_string(i));
        server->updates.push_back(
            Result(CloudServerStatus::OK,
                   std::vector<CloudItemPtr>{Item("a", revisions[i], "theirs " + std::to_string(i), 1, "install-2")}));
        ASSERT_TRUE(UpdateNow(*copy, theirs).success) << i;
        EXPECT_EQ(Read("a"), "theirs " + std::to_string(i));
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{".cloudsave", "a", "a.replaced1", "a.replaced2", "a.replaced3", "b"}));
    EXPECT_EQ(Read("a.replaced1"), "mine 3");
    EXPECT_EQ(Read("a.replaced2"), "mine 2");
    EXPECT_EQ(Read("a.replaced3"), "mine 1");
    // Kept mine: nothing replaced, nothing rotated.
    Write("a", "mine 4");
    // The item comes from another installation and so conflicts with "mine 4", but the local side
    // wins. The file is not replaced, so "mine 3" must stay the newest generation.
    server->updates.push_back(
        Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("a", "7G", "theirs 4", 1, "install-2")}));
    ASSERT_TRUE(UpdateNow(*copy, [](const std::vector<CloudConflictPtr>& conflicts) {
                    for (const auto& conflict : conflicts)
                        conflict->ResolveUsingMine();
                }).success);
    EXPECT_EQ(Read("a"), "mine 4");
    EXPECT_EQ(Read("a.replaced1"), "mine 3");
    // The generations survive a restart and cannot be tracked or named by the server.
    auto reopened = Open();
    EXPECT_TRUE(Exists("a.replaced1"));
    EXPECT_THROW(reopened->Add(Path("a.replaced1")), std::exception);
}

TEST_F(CloudWorkingCopyUpdateTest, AFailedSwapRollsBackFilesAndRecords) {
    struct Case {
        const char* name;
        std::string failMovingFrom, failSavingTo;
        int savesBeforeFailing;
    };
    // The rows fail at different depths of the swap. When a move of "b" fails, "a" may already be
    // replaced and has to be put back. The intent is saved as ".cloudsave.cloudtemp", under its
    // own name, so its failure is told apart from that of the records.
    const std::vector<Case> cases = {
        {"moving the second new file in", "b.cloudtemp", "", 0},
        {"moving the second old file aside", "b", "", 0},
        {"saving the intent", "", ".cloudsave.cloudtemp", 0},
        {"saving the new records", "", ".cloudsave", 1}, // the first saves the answer's marks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        auto faulty = std::make_shared<FaultyDirectory>(directory);
        auto copy = TwoInStep(faulty);
        server->updates.push_back(
            Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("a", "2B", "a2"), Item("b", "2B", "b2")}));
        // Set after TwoInStep, whose own update makes the same moves and saves and would fail if
        // the faults were already in place.
        faulty->failMovingFrom = c.failMovingFrom;
        faulty->failSavingTo = c.failSavingTo;
        faulty->savesBeforeFailing = c.savesBeforeFailing;
        std::vector<std::string> written;
        auto subscription = copy->itemUpdated.Subscribe(
            [&](CloudWorkingCopy&, const CloudItemUpdatedArgs& args) { written.push_back(args.file()); });
        try {
            copy->Update({});
            FAIL() << "no error";
        } catch (const CloudException& e) {
            EXPECT_STREQ(e.what(), "Failed to apply update.");
            EXPECT_TRUE(e.innerException());
        }
        // No handler may hear of a file whose new content was rolled back.
        EXPECT_TRUE(written.empty());
        EXPECT_EQ(Read("a"), "a1");
        EXPECT_EQ(Read("b"), "b1");
        EXPECT_TRUE(SwapLeftovers(Files()).empty()) << ::testing::PrintToString(Files());
        // The record in memory must go back as well as the one on disk, or the next request of
        // this object would name a revision it does not hold.
        EXPECT_EQ(copy->GetItem(Path("a"))->revision(), "1A");
        faulty->failMovingFrom.clear();
        faulty->failSavingTo.clear();
        auto reopened = Open();
        EXPECT_EQ(reopened->GetItem(Path("a"))->revision(), "1A");
        EXPECT_EQ(reopened->GetItem(Path("b"))->revision(), "1A");
        EXPECT_TRUE(reopened->isOutOfDate()); // the answer's marks were saved before the swap
        EXPECT_FALSE(reopened->isModified());
        EXPECT_FALSE(copy->operationInProcess());
    }
}

// The process stops after each change of the swap in turn ("a" is replaced, "b"
// removed, "c" made); the next construction finds one revision of files and records.
TEST_F(CloudWorkingCopyUpdateTest, AnUpdateStoppedAfterAnyChangeIsPutRightAtTheNextStart) {
    bool finished = false;
    // Each pass allows one change more than the last. The loop ends with the first pass in which
    // nothing was refused, so the completed update is checked as well.
    for (int stopAfter = 0; !finished; ++stopAfter) {
        SCOPED_TRACE(stopAfter);
        // Ends the test if the update never gets through, where the loop would otherwise go on for
        // good.
        ASSERT_LT(stopAfter, 200);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        auto faulty = std::make_shared<FaultyDirectory>(directory);
        auto copy = TwoInStep(faulty);
        copy->Add(Path("c"));
        server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{
                                                                    Item("a", "2B", "a2"),
                                                                    Item("b", "2B", std::nullopt),
                                                                    Item("c", "2B", "c2"),
                                                                }));
        // The setup went through the same directory and was counted, so the count starts again
        // here. With a limit of 0 the very first change of the update is refused.
        faulty->changes = 0;
        faulty->changesLeft = stopAfter;
        try {
            // Once the limit is reached, the changes of a rollback are refused too, so the folder
            // stays as a stopped process would leave it. Whether the call throws does not matter;
            // the folder is what is checked.
            copy->Update({});
        } catch (const CloudException&) {
        }
        // If an update needs 12 changes, a limit of 11 gives a count of at least 12 and the loop
        // goes on, while a limit of 12 gives exactly 12 and ends it.
        finished = faulty->changes <= stopAfter;

        // Opens the real folder without the faulty wrapper, so the recovery is free to move,
        // delete and save.
        auto next = Open();
        const auto revision = next->GetItem(Path("a"))->revision();
        ASSERT_TRUE(revision == "1A" || revision == "2B") << revision.value_or("<none>");
        // The revision of "a" decides what the rest must look like. Before the update "b" has a
        // file at "1A" and "c" has neither file nor revision; after it "b" has no file but is
        // recorded at "2B", and "c" has both.
        const bool updated = revision == "2B";
        EXPECT_EQ(next->GetItem(Path("b"))->revision(), revision);
        EXPECT_EQ(next->GetItem(Path("c"))->revision(), updated ? revision : std::nullopt);
        EXPECT_EQ(Read("a"), updated ? "a2" : "a1");
        EXPECT_EQ(Exists("b"), !updated);
        if (!updated) {
            EXPECT_EQ(Read("b"), "b1");
        }
        EXPECT_EQ(Exists("c"), updated);
        if (updated) {
            EXPECT_EQ(Read("c"), "c2");
        }
        EXPECT_FALSE(next->isModified());
        EXPECT_TRUE(SwapLeftovers(Files()).empty()) << ::testing::PrintToString(Files());
        // And the next swap of the same files goes through.
        server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("a", "3C", "a3")}));
        EXPECT_TRUE(UpdateNow(*next).success);
        EXPECT_EQ(Read("a"), "a3");
    }
}

TEST_F(CloudWorkingCopyUpdateTest, StaleSwapFilesWithoutAnIntentAreRemovedAtConstruction) {
    TwoInStep(directory);
    Write("a.cloudtemp", "half written");
    Write("a.cloudbak", "an old copy");
    // This is the intent under its temporary name, so its save was not completed and it does not
    // count as an intent.
    Write(".cloudsave.cloudtemp.temp", "a half-saved intent");
    auto copy = Open();
    EXPECT_EQ(Files(), (std::vector<std::string>{".cloudsave", "a", "b"}));
    // Without an intent the swap had not begun, so the backup must not be put back over "a"; it is
    // removed like the other leftovers.
    EXPECT_EQ(Read("a"), "a1");
    EXPECT_FALSE(copy->isModified());
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "leftover files of an interrupted update"));
}

TEST_F(CloudWorkingCopyUpdateTest, AnItemWithoutDataRemovesItsFile) {
    auto copy = TwoInStep(directory);
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("a", "2B", std::nullopt)}));
    copy->Update({});
    EXPECT_FALSE(Exists("a"));
    // The missing file is what the record now expects. It must not be taken for a local deletion,
    // which a scan would report as a change.
    EXPECT_FALSE(Open()->isModified());
}

TEST_F(CloudWorkingCopyUpdateTest, AnUpdateWorksBeforeTheRecordsWereEverSaved) {
    // Opening writes nothing, so this update finds no ".cloudsave" of an earlier state and has to
    // create the first one, even though the answer holds no items.
    auto copy = Open();
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    EXPECT_TRUE(UpdateNow(*copy).success);
    EXPECT_EQ(Files(), std::vector<std::string>{".cloudsave"});
}

TEST_F(CloudWorkingCopyUpdateTest, AThrowingItemUpdatedHandlerDoesNotSilenceTheOthers) {
    auto copy = Open();
    copy->Add(Path("a"));
    server->updates.push_back(Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{Item("a", "1A", "a1")}));
    int heard = 0;
    // Subscribed before the counting handler, so that its exception comes while the second is
    // still waiting for the event.
    auto first = copy->itemUpdated.Subscribe(
        [](CloudWorkingCopy&, const CloudItemUpdatedArgs&) { throw std::runtime_error("handler broke"); });
    auto second = copy->itemUpdated.Subscribe([&](CloudWorkingCopy& sender, const CloudItemUpdatedArgs& args) {
        EXPECT_EQ(&sender, copy.get());
        EXPECT_EQ(args.item()->revision(), "1A");
        ++heard;
    });
    // The exception is logged and does not fail the update, whose file has been written by the
    // time the handlers are called.
    EXPECT_TRUE(UpdateNow(*copy).success);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "[CloudWorkingCopy] Exception in itemUpdated handler: handler broke"));
}

} // namespace
