/*
 * Exercises a cloud save server that keeps its items in a local folder, both by direct calls and
 * through the working copies that a game would use. Each test starts with a server on a temporary
 * folder; data is committed to it or planted by its simulation calls, then read back from the
 * server, from a working copy or from disk. Several working copies can share the one server, which
 * is how a second device is played out. Revisions decide the outcome throughout: a commit must be
 * based on the stored revision, and an update returns what differs from the revisions the caller
 * names.
 */
#include "cloudsave/sync/SimulatedCloudServer.h"

#include "CloudTestSupport.h"
#include "cloudsave/sync/CloudServer2.h"
#include "cloudsave/sync/CloudWorkingCopy.h"
#include "engine/loop/Application.h"
#include "engine/native/SystemInfo.h"
#include "platform/deviceutility/DeviceUtility.h"

#include <gtest/gtest.h>

namespace {

using namespace cloudtest;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

class SimulatedCloudServerTest : public WorkingCopyTest {
protected:
    void SetUp() override {
        WorkingCopyTest::SetUp();
        simulated = std::make_shared<SimulatedCloudServer>(userData.path().string());
    }
    // Copies opened here talk to the same server, so a different directory and installation id are
    // enough to act as another device.
    std::shared_ptr<CloudWorkingCopy> OpenOn(const std::shared_ptr<Tessal::Common::Utility::SafeFileSystem>& dir,
                                             const std::string& installation) {
        return std::make_shared<CloudWorkingCopy>(kDataVersion, simulated, dir, serializer, installation);
    }
    std::string Repository(const std::string& relative) const {
        return (userData.path() / SimulatedCloudServer::REPOSITORY_DIR / relative).string();
    }
    std::string DataOf(const std::string& name) {
        auto bytes = CloudItemExtensions::GetBytes(*simulated->GetItem(name));
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }

    // Declared before the server because members are destroyed in reverse order: the fixture lets
    // go of the server before the folder object goes away.
    TempFolder userData;
    std::shared_ptr<SimulatedCloudServer> simulated;
};

TEST_F(SimulatedCloudServerTest, CommitsFollowTheRevisionTheyAreBasedOn) {
    Write("cloud1", "v1");
    auto copy = OpenOn(directory, "install-1");
    copy->Add(Path("cloud1"));
    ASSERT_TRUE(CommitNow(*copy).success);
    auto first = simulated->GetItem("cloud1");
    ASSERT_TRUE(first);
    // The revision is derived from the modification time, so two commits get different revisions
    // only if their times differ enough for ToRevision to tell them apart.
    EXPECT_EQ(first->revision(), CloudServer2::ToRevision(first->lastModified()));
    EXPECT_EQ(first->sourceInstallationId(), "install-1");
    EXPECT_EQ(DataOf("cloud1"), "v1");
    EXPECT_TRUE(std::filesystem::exists(Repository(std::string(SimulatedCloudServer::METADATA_DIR) + "/cloud1")));
    // After a commit the working copy holds the revision the server assigned. Its next commit is
    // based on that one, which is why "v2" is accepted below.
    EXPECT_EQ(copy->GetItem(Path("cloud1"))->revision(), first->revision());

    Frame(0.25);
    Write("cloud1", "v2");
    ASSERT_TRUE(CommitNow(*copy).success);
    EXPECT_NE(simulated->GetItem("cloud1")->revision(), first->revision());
    EXPECT_EQ(DataOf("cloud1"), "v2");

    // Another device that never saw a revision of it.
    TempFolder other;
    // The second device has its own directory and adds the file with no known revision. The server
    // already has one for that name, so the commit is refused and "v2" stays.
    auto otherDir = Tessal::Common::Utility::SafeFileSystem::Create(other.path().string());
    other.Write("cloud1", "tablet");
    auto tablet = OpenOn(otherDir, "install-2");
    tablet->Add(other / "cloud1");
    Outcome refused = CommitNow(*tablet);
    EXPECT_EQ(refused.error, "CommitAsync failed because local data is out of date.");
    EXPECT_TRUE(tablet->isOutOfDate());
    EXPECT_EQ(DataOf("cloud1"), "v2");

    // A commit based on the first revision, now stale.
    auto stale = Item("cloud1", first->revision(), "stale");
    // Sent straight to the server, so the refusal is shown to come from its own revision check and
    // not from the working copy.
    CloudServerCommitResult answer = simulated->CommitItems(std::nullopt, {stale});
    EXPECT_EQ(answer.status, CloudServerStatus::OutOfDate);
    EXPECT_EQ(DataOf("cloud1"), "v2");
    ASSERT_TRUE(answer.commitInfo);
    // A refused commit still carries commit info. The size is that of the data sent, 5 bytes for
    // "stale", not the 2 bytes of the stored "v2".
    EXPECT_EQ(answer.commitInfo->at("cloud1").size, 5);
}

TEST_F(SimulatedCloudServerTest, ANewRevisionFromElsewhereReachesTheNextUpdate) {
    Write("cloud1", "v1");
    auto copy = OpenOn(directory, "install-1");
    copy->Add(Path("cloud1"));
    ASSERT_TRUE(CommitNow(*copy).success);
    const auto oldRevision = copy->GetItem(Path("cloud1"))->revision();

    Frame(1);
    auto summary = std::make_shared<CloudUserData>();
    summary->Add("highscore", "5000");
    // Changes the server behind the working copy's back, as a commit from another device would.
    simulated->SimulateNewRevision("cloud1", Bytes("from the tablet"), "Tablet", "install-9", kDataVersion, summary);
    ASSERT_TRUE(UpdateNow(*copy).success);
    EXPECT_EQ(Read("cloud1"), "from the tablet");
    auto item = copy->GetItem(Path("cloud1"));
    EXPECT_NE(item->revision(), oldRevision);
    EXPECT_EQ((*item->userData())["highscore"], "5000");
    // Downloaded content must not count as a local change, even though the update rewrote the
    // file.
    EXPECT_FALSE(item->isModified());

    // Another revision that this device has not seen: its next commit is refused.
    Frame(1);
    // With the name alone, the item gets a new revision but keeps its data, so the server still
    // holds "from the tablet" at the end.
    simulated->SimulateNewRevision("cloud1");
    Write("cloud1", "changed here");
    Outcome refused = CommitNow(*copy);
    EXPECT_EQ(refused.error, "CommitAsync failed because local data is out of date.");
    EXPECT_TRUE(copy->isOutOfDate());
    EXPECT_EQ(DataOf("cloud1"), "from the tablet");
}

TEST_F(SimulatedCloudServerTest, SimulatedErrorsAnswerEveryOperationAndStoreNothing) {
    simulated->simulateError = true;
    auto item = Item("cloud1", std::nullopt, "v1");
    struct Case {
        const char* name;
        std::function<CloudServerResult()> call;
    };
    // The commit returns a richer result type, so it is cast to the type that the list and update
    // calls return and one loop can check them. The lambdas capture by reference and must run
    // while the item is in scope.
    const std::vector<Case> cases = {
        {"list", [&] { return simulated->ListItems(std::nullopt); }},
        {"update", [&] { return simulated->UpdateItems(std::nullopt, {item}); }},
        {"commit", [&] { return static_cast<CloudServerResult>(simulated->CommitItems(std::nullopt, {item})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudServerResult result = c.call();
        EXPECT_EQ(result.status, CloudServerStatus::Error);
        EXPECT_FALSE(result.items);
        EXPECT_FALSE(result.errorMessage);
    }
    // The commit case has run by now, so an empty item list and a missing file show that the error
    // is answered before anything is kept in memory or on disk.
    EXPECT_TRUE(simulated->GetItems().empty());
    EXPECT_FALSE(std::filesystem::exists(Repository("cloud1")));
    // Through the working copy, as the game meets it.
    auto copy = OpenOn(directory, "install-1");
    // The server supplies no message with a simulated error; this text comes from the working
    // copy.
    EXPECT_EQ(UpdateNow(*copy).error, "Update request failed.");
}

TEST_F(SimulatedCloudServerTest, ListsCarryNoDataAndUpdatesAnswerForUnknownNames) {
    ASSERT_EQ(
        simulated->CommitItems(std::nullopt, {Item("b", std::nullopt, "b1"), Item("d", std::nullopt, "d1")}).status,
        CloudServerStatus::OK);
    CloudServerResult list = simulated->ListItems(std::nullopt);
    ASSERT_TRUE(list.items);
    ASSERT_EQ(list.items->size(), 2u);
    for (const auto& listed : *list.items)
        EXPECT_FALSE(listed->GetDataStream());

    engine::SystemInfo::SetDeviceName("Dev box");
    const auto revision = simulated->GetItem("b")->revision();
    // The server holds "b" and "d". "b" is named with its current revision and is left out; "d" is
    // not named, so it is returned with its data; "a" and "c" are unknown and come back as
    // placeholders. The answer is sorted by name, not in request order.
    CloudServerResult update =
        simulated->UpdateItems(std::nullopt, {Item("c", "1A", std::nullopt), Item("b", revision, std::nullopt),
                                              Item("a", "1A", std::nullopt)});
    ASSERT_TRUE(update.items);
    std::vector<std::string> names;
    for (const auto& returned : *update.items)
        names.push_back(returned->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d"}));
    // Index 0 is "a". Having no revision marks it as absent from the server, and its source
    // description is the current device name, which is why that name is set before the update.
    const CloudItemPtr& placeholder = (*update.items)[0];
    EXPECT_FALSE(placeholder->revision());
    EXPECT_FALSE(placeholder->GetDataStream());
    EXPECT_EQ(placeholder->sourceDescription(), "Dev box");
    EXPECT_EQ(CloudItemExtensions::GetBytes(*(*update.items)[2]), Bytes("d1"));
    engine::SystemInfo::ResetForTests();
}

TEST_F(SimulatedCloudServerTest, AnItemCommittedWithoutDataReadsBackWithout) {
    ASSERT_EQ(simulated->CommitItems(std::nullopt, {Item("empty", std::nullopt, std::nullopt)}).status,
              CloudServerStatus::OK);
    EXPECT_FALSE(simulated->GetItem("empty")->GetDataStream());
    // An empty request means the caller knows of no items, so the stored one is returned, here
    // still without a data stream.
    CloudServerResult update = simulated->UpdateItems(std::nullopt, {});
    ASSERT_EQ(update.items->size(), 1u);
    EXPECT_FALSE((*update.items)[0]->GetDataStream());
}

TEST_F(SimulatedCloudServerTest, TheRepositoryIsReadBackAndToolsChangeOneMember) {
    auto summary = std::make_shared<CloudUserData>();
    summary->Add("multiplier", "3");
    summary->Add("keys", "7");
    summary->Add("highscore", "1200");
    simulated->SimulateNewRevision("cloud1", Bytes("v1"), "Phone", "install-1", 2, summary);
    simulated->SetItemRevision("cloud1", "ABC");
    simulated->SetItemSourceDescription("cloud1", "Renamed phone");
    simulated->SetItemSourceInstallationId("cloud1", "install-7");
    simulated->SetItemDataVersion("cloud1", 9);
    // A tick is 100 nanoseconds, so 4567 ticks add 0.4567 ms. The time read back lacks them: the
    // metadata keeps whole milliseconds.
    simulated->SetItemLastModified("cloud1", DateTime(2024, 5, 6, 7, 8, 9, 123, DateTimeKind::Utc).AddTicks(4567));
    userData.Write(std::string(SimulatedCloudServer::REPOSITORY_DIR) + "/" + SimulatedCloudServer::METADATA_DIR +
                       "/broken",
                   "not json");

    // A second server on the same folder has nothing but the files to go by, so the checks below
    // prove what each setter wrote to disk. The unreadable metadata file is logged and skipped
    // without losing "cloud1".
    SimulatedCloudServer reloaded(userData.path().string());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[SimulatedCloudServer] LoadMetadata: Error loading \"broken\""));
    ASSERT_EQ(reloaded.GetItems().size(), 1u);
    auto item = reloaded.GetItem("cloud1");
    EXPECT_EQ(item->revision(), "ABC");
    EXPECT_EQ(item->sourceDescription(), "Renamed phone");
    EXPECT_EQ(item->sourceInstallationId(), "install-7");
    EXPECT_EQ(item->dataVersion(), 9);
    EXPECT_EQ(item->lastModified(), DateTime(2024, 5, 6, 7, 8, 9, 123, DateTimeKind::Utc));
    // The key was added as "keys"; the lookup ignores case.
    EXPECT_EQ((*item->userData())["KEYS"], "7");
    // The game compares progress summaries value by value, so the order comes back too.
    std::vector<std::string> keys;
    item->userData()->ForEach([&](const std::string& key, const std::string&) { keys.push_back(key); });
    // This is the order of insertion; sorted by name, "highscore" would come first.
    EXPECT_EQ(keys, (std::vector<std::string>{"multiplier", "keys", "highscore"}));
    EXPECT_EQ(CloudItemExtensions::GetBytes(*item), Bytes("v1"));
}

TEST_F(SimulatedCloudServerTest, ToolsOnAnUnknownNameLogAndChangeNothing) {
    struct Case {
        const char* label;
        std::function<void()> call;
    };
    // The labels are the names used in the log, which differ from the method in two cases:
    // SetItemLastModified logs SetItemTimestamp, and SimulateNewRevision with a name alone logs
    // SimulateCommitExisting. That short form needs an existing item, while the form with data can
    // create one.
    const std::vector<Case> cases = {
        {"SetItemTimestamp", [&] { simulated->SetItemLastModified("nope", DateTime::UtcNow()); }},
        {"SetItemRevision", [&] { simulated->SetItemRevision("nope", "1"); }},
        {"SetItemSourceDescription", [&] { simulated->SetItemSourceDescription("nope", "x"); }},
        {"SetItemSourceInstallationId", [&] { simulated->SetItemSourceInstallationId("nope", "x"); }},
        {"SetItemDataVersion", [&] { simulated->SetItemDataVersion("nope", 1); }},
        {"SimulateCommitExisting", [&] { simulated->SimulateNewRevision("nope"); }},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_TRUE(log->Contains(engine::LogType::Error,
                                  std::string("[SimulatedCloudServer] ") + c.label + ": Item \"nope\" not found"))
            << c.label;
    }
    EXPECT_TRUE(simulated->GetItems().empty());
}

TEST_F(SimulatedCloudServerTest, TheLatencyHoldsTheAnswerForThatMuchGameTime) {
    simulated->simulatedLatency = 0.5f;
    bool answered = false;
    simulated->ListItemsAsync(std::nullopt, [&](const CloudServerResult&) { answered = true; });
    // Twenty frames are about 0.33 s, short of the 0.5 s latency; the next twenty bring the total
    // to about 0.67 s, past it.
    Frames(20); // a third of a second
    EXPECT_FALSE(answered);
    Frames(20);
    EXPECT_TRUE(answered);
}

TEST_F(SimulatedCloudServerTest, TheInstanceLivesUnderTheUserDataFolderUntilDeleted) {
    engine::Application::SetPersistentDataPath(userData.path().string());
    DeviceUtility::ResetForTests();
    DeviceUtility::SetSimulatedDevice(true);
    DeviceUtility::Init();
    // The device paths are set up first and the shared server is reset before it is asked for,
    // since its repository is expected under the user data path in force here.
    SimulatedCloudServer::ResetForTests();
    auto instance = SimulatedCloudServer::instance();
    EXPECT_EQ(SimulatedCloudServer::instance(), instance);
    instance->CommitItems(std::nullopt, {Item("cloud1", std::nullopt, "v1")});
    const std::string repository =
        (std::filesystem::path(DeviceUtility::GetUserDataPath()) / SimulatedCloudServer::REPOSITORY_DIR).string();
    EXPECT_TRUE(std::filesystem::exists(repository + "/cloud1"));
    // Removes the repository from disk while the instance held here keeps its items. Reload reads
    // the folder again and, finding it gone, ends up without the item.
    SimulatedCloudServer::DeleteServerDebug();
    EXPECT_FALSE(std::filesystem::exists(repository));
    EXPECT_TRUE(instance->GetItem("cloud1")); // kept in memory until reloaded
    instance->Reload();
    EXPECT_FALSE(instance->GetItem("cloud1"));
    SimulatedCloudServer::ResetForTests();
    DeviceUtility::ResetForTests();
}

} // namespace
