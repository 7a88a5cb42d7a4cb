#pragma once
#include "CloudSaveEnvironmentFake.h"
#include "cloudsave/CloudSave.h"
#include "cloudsave/sync/CloudTestSupport.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "progression/CollectionFixture.h"
#include "progression/diagnostics/ProgressLossLog.h"
#include "storage/save/InventorySave.h"
#include "storage/save/UserSave.h"
#include "support/FileTestSupport.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cloudsavetest {

// A fresh save and a fresh cloud save over the fake environment, with the cloud
// record a file of the test's save folder. Frames run on the test clock.
class CloudSaveTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        engine::Engine::Shutdown();
        env.userData = (dir.path() / "user").string();
        env.folder = (dir.path() / "cloudsave").string();
        std::filesystem::create_directories(env.userData);
        std::filesystem::create_directories(env.folder);
        env.server->tag = env.tag;
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(&env);
        stateChanges = CloudSave::stateChanged.Subscribe([this] { ++changes; });
        WriteRecord("first");
    }
    void TearDown() override {
        stateChanges.Disconnect();
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(nullptr);
        ProgressLossLog::ResetForTests();
        engine::Engine::Shutdown();
        CollectionTest::TearDown();
    }
    void Frame() { engine::Engine::Step(clock, 1.0 / 60.0); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Cloud save as at process start, over an empty save folder holding a new record.
    void FreshCloudSave() {
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        env.server->commitCalls.clear();
        env.server->updateCalls.clear();
        WriteRecord("first");
    }
    void WriteRecord(const std::string& text) { std::ofstream(env.cloudFilePath(), std::ios::binary) << text; }
    // Cloud save switched on and in step: the working copy made, the record once
    // committed at revision "1A0000000000".
    void StartInStep() {
        UserSave::SetCloudSaveEnabled(true);
        CloudSave::Init();
        env.server->acceptCommits = true;
        env.server->nextRevision = "1A0000000000";
        ASSERT_NE(CloudSave::workingCopy(), nullptr);
        CloudSave::workingCopy()->Commit();
        env.server->acceptCommits = false;
        env.server->commitCalls.clear();
    }
    // The server's answer to an update: the record at a newer revision, from
    // another device, with the given summary.
    static std::shared_ptr<cloudtest::TestItem> TheirRecord(const std::map<std::string, std::string>& summary,
                                                            int32_t dataVersion = 5012000) {
        auto item = cloudtest::Item("cloud", "1B0000000000", "theirs", dataVersion, "install-2",
                                    Tessal::Common::Backend::Cloud::CloudUserDataExtensions::ToUserData(summary));
        item->lastModifiedAt = DateTime::UtcNow();
        return item;
    }

    FakeEnvironment env;
    Connection stateChanges;
    int changes = 0;
};

} // namespace cloudsavetest
