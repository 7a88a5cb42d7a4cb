/*
 * Gives the save tests a fixture that starts each test as a new installation, together with
 * doubles that record what the save tells its neighbours. SetUp points the global services at
 * members of the fixture and TearDown takes them out again before those members are destroyed.
 * Tests steer the doubles through their public fields, such as busy, and read the recorded calls
 * from them afterwards. Paths are handed out by SavePath, which first waits for the background
 * writer.
 */
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "startup/records/Globals.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/files/TempDir.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/Settings.h"
#include "storage/save/files/SaveWriter.h"
#include "storage/save/hooks/SaveAccount.h"
#include "storage/save/hooks/SaveAnalytics.h"
#include "storage/save/hooks/SaveCloudSync.h"
#include "storage/save/hooks/SaveNotifications.h"

// Doubles of the neighbouring services the save talks to.
struct RecordedEvent {
    std::string name;
    OrderedMap<std::string, std::string> parameters;
};

// Both log methods end in the same list with their parameters as a map, so a test finds an event
// the same way whichever of them was called.
class RecordingFlurry : public ISaveAnalytics {
public:
    void LogEventWithAParameter(std::string_view eventName, std::string_view argKey,
                                std::string_view argValue) override {
        OrderedMap<std::string, std::string> parameters;
        parameters[std::string(argKey)] = std::string(argValue);
        events.push_back({std::string(eventName), std::move(parameters)});
    }
    void LogEventWithSeveralParameters(std::string_view eventName,
                                       const OrderedMap<std::string, std::string>& parameters) override {
        events.push_back({std::string(eventName), parameters});
    }
    size_t Count(std::string_view name) const {
        size_t n = 0;
        for (const auto& e : events)
            n += e.name == name;
        return n;
    }
    // Collects only the "Exception Type" parameter. Events of that name without it are skipped, so
    // the result can be shorter than Count gives.
    std::vector<std::string> ParametersOf(std::string_view name) const {
        std::vector<std::string> values;
        for (const auto& e : events)
            if (e.name == name && e.parameters.contains("Exception Type"))
                values.push_back(e.parameters.at("Exception Type"));
        return values;
    }
    std::vector<RecordedEvent> events;
};

class FakeCloudSave : public ISaveCloudSync {
public:
    bool operationInProgress() const override { return busy; }
    void OnSaveGameReadFailed(DataFileType type) override { readFailures.push_back(type); }
    bool busy = false;
    std::vector<DataFileType> readFailures;
};

class FakeAppRefresh : public IAppRefreshHandler {
public:
    // The callback is dropped, so whatever a caller wants done after a refresh does not happen in
    // these tests.
    void StartRefresh(RefreshType type, std::function<void()>) override { started.push_back(type); }
    void QueueAppRefresh() override { ++queued; }
    // Stays true after the first queued refresh, because nothing in this double takes one off the
    // queue.
    bool pendingAppRefresh() const override { return queued > 0; }
    bool refreshInProgress() const override { return false; }
    std::vector<RefreshType> started;
    int queued = 0;
};

class FakeNotifications : public ISaveNotifications {
public:
    bool areNotificationsEnabled() const override { return allowed; }
    bool allowed = false;
};

// A fresh installation per test: its own user-data folder and preference store,
// the save manager, facades and options forgotten, the neighbouring services
// replaced by doubles, the clock manual, the log captured.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::Set(&clock);
        engine::Application::SetPersistentDataPath(dir.path().string());
        // The storage folder has to be set before DeleteAll, so that the wipe hits this test's own
        // preferences.
        engine::PlayerPrefs::SetStorageFolder(dir.path().string());
        engine::PlayerPrefs::DeleteAll();
        // A test may have turned this off, and the value outlives the fixture.
        Globals::DEBUG = true;
        SaveAccount::SetTessalTagForTests("");
        SaveAnalytics::Install(&flurry);
        SaveCloudSync::Install(&cloudSave);
        AppRefresh::Install(&refresh);
        SaveNotifications::Install(&notifications);
        // Runs after the folder and the doubles are in place, so the manager is not left with
        // state from the previous test.
        SaveManager::ResetForTests();
        Info::Settings::ResetForTests();
    }
    void TearDown() override {
        Info::Settings::ResetForTests();
        // The manager is reset while the doubles are still installed, and only then are they
        // removed, in the reverse order of SetUp. They are members of the fixture, so no service
        // may keep a pointer to them.
        SaveManager::ResetForTests();
        SaveNotifications::Remove(SaveNotifications::instance());
        AppRefresh::Remove(AppRefresh::instance());
        SaveCloudSync::Remove(SaveCloudSync::instance());
        SaveAnalytics::Remove(SaveAnalytics::instance());
        SaveAccount::SetTessalTagForTests("");
        engine::PlayerPrefs::SetStorageFolder("");
        engine::Application::ResetForTests();
        engine::Clock::Set(nullptr);
    }

    // A path of the save folder, handed out once the save writer is idle: what the
    // test reads there is what the saves it asked for (directly or not) wrote.
    std::filesystem::path SavePath(const std::string& name = {}) const {
        SaveWriter::Instance().WaitAll();
        return name.empty() ? dir.path() / "Save" : dir.path() / "Save" / name;
    }
    bool SaveFileExists(const std::string& name) const { return std::filesystem::exists(SavePath(name)); }
    // A file's inode: a framed save replaces the file, so it changes with every write.
    static ino_t InodeOf(const std::filesystem::path& path) {
        SaveWriter::Instance().WaitAll();
        struct stat info {};
        // 0 stands for a file that is missing or cannot be examined, so a test comparing two
        // results should know that the file exists.
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // Goes through SavePath, so the writer is idle before the folder is opened.
    std::shared_ptr<Tessal::Common::Utility::SafeFileSystem> SaveFolder(int32_t backups = 5) const {
        return Tessal::Common::Utility::SafeFileSystem::Create(SavePath().string(), std::nullopt, backups);
    }

    // Declared first and so destroyed last, after the members that follow.
    TempDir dir;
    engine::ManualClock clock;
    engine::ScopedLogCapture log;
    RecordingFlurry flurry;
    FakeCloudSave cloudSave;
    FakeAppRefresh refresh;
    FakeNotifications notifications;
};
